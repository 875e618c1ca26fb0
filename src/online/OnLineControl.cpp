#include "online/OnLineControl.h"

TControlForm* ControlForm = nullptr;

TControlForm::TControlForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ControlForm");
  setWindowTitle(QString::fromUtf8("On-line control"));
}

TControlForm::~TControlForm() {
  if (ControlForm == this) ControlForm = nullptr;
}

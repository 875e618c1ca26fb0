#include "shell/ParamSet.h"

TPSetForm* PSetForm = nullptr;

TPSetForm::TPSetForm(QWidget* parent) : QDialog(parent) {
  setObjectName("PSetForm");
  setWindowTitle(QString::fromUtf8("Parameters"));
}

TPSetForm::~TPSetForm() {
  if (PSetForm == this) PSetForm = nullptr;
}

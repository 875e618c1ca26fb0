#include "online/ShowProgress.h"

TProgressForm* ProgressForm = nullptr;

TProgressForm::TProgressForm(QWidget* parent) : QWidget(parent) {
  setObjectName("ProgressForm");
  setWindowTitle(QString::fromUtf8("Progress..."));
}

TProgressForm::~TProgressForm() {
  if (ProgressForm == this) ProgressForm = nullptr;
}

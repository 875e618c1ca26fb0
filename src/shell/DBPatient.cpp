#include "shell/DBPatient.h"

TDBForm* DBForm = nullptr;

TDBForm::TDBForm(QWidget* parent) : QWidget(parent) {
  setObjectName("DBForm");
  setWindowTitle(QString::fromUtf8("Patient DB"));
}

TDBForm::~TDBForm() {
  if (DBForm == this) DBForm = nullptr;
}

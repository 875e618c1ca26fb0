#include "ecganalysis/PrintReport.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent) : QWidget(parent) {
  setObjectName("Form6");
  setWindowTitle(QString::fromUtf8("Print"));
}

TForm6::~TForm6() {
  if (Form6 == this) Form6 = nullptr;
}

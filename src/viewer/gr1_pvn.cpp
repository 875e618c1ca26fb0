#include "viewer/gr1_pvn.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
  setObjectName("Form2");
  setWindowTitle(QString::fromUtf8("GR1"));
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

#include "viewer/gr3_pvn.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QWidget(parent) {
  setObjectName("Form4");
  setWindowTitle(QString::fromUtf8("GR3"));
}

TForm4::~TForm4() {
  if (Form4 == this) Form4 = nullptr;
}

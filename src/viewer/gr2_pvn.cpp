#include "viewer/gr2_pvn.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
  setObjectName("Form3");
  setWindowTitle(QString::fromUtf8("GR2"));
}

TForm3::~TForm3() {
  if (Form3 == this) Form3 = nullptr;
}

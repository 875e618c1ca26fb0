#include "viewer/gr4_pvn.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : QWidget(parent) {
  setObjectName("Form5");
  setWindowTitle(QString::fromUtf8("GR4"));
}

TForm5::~TForm5() {
  if (Form5 == this) Form5 = nullptr;
}

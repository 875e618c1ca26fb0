#include "recorder/TestForm.h"

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent) : QWidget(parent) {
  setObjectName("Form7");
  setWindowTitle(QString::fromUtf8("Test"));
}

TForm7::~TForm7() {
  if (Form7 == this) Form7 = nullptr;
}

#include "recorder/RS232.h"

TRS232SET* RS232SET = nullptr;

TRS232SET::TRS232SET(QWidget* parent) : QDialog(parent) {
  setObjectName("RS232SET");
  setWindowTitle(QString::fromUtf8("RS 232 Parameters"));
}

TRS232SET::~TRS232SET() {
  if (RS232SET == this) RS232SET = nullptr;
}

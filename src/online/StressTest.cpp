#include "online/StressTest.h"

TStressTestForm* StressTestForm = nullptr;

TStressTestForm::TStressTestForm(QWidget* parent) : QWidget(parent) {
  setObjectName("StressTestForm");
  setWindowTitle(QString::fromUtf8("Stress Test"));
}

TStressTestForm::~TStressTestForm() {
  if (StressTestForm == this) StressTestForm = nullptr;
}

#include "diagrams/ChartForm.h"

TCharts* Charts = nullptr;

TCharts::TCharts(QWidget* parent) : QWidget(parent) {
  setObjectName("Charts");
  setWindowTitle(QString::fromUtf8("Charts"));
}

TCharts::~TCharts() {
  if (Charts == this) Charts = nullptr;
}

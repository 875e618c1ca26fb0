/*
 * Keeps the four quantity histograms passed to SetHistograms and paints them as one grid, and
 * clears the global Charts pointer when that window is destroyed.
 */
#include "diagrams/ChartForm.h"

#include <QPainter>

TCharts* Charts = nullptr;

TCharts::TCharts(QWidget* parent) : QWidget(parent) {
  setObjectName("Charts");
  setWindowTitle(QString::fromUtf8("Charts"));
}

TCharts::~TCharts() {
  if (Charts == this) Charts = nullptr;
}

void TCharts::SetHistograms(const std::array<zeph::diagrams::BpQuantityHistograms, 4>& histograms) {
  histograms_ = histograms;
  update();
}

void TCharts::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  zeph::diagrams::DrawBpHistogramGrid(painter, rect(), histograms_);
}

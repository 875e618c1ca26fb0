/*
 * A widget that holds a ChartModel and repaints it whenever setChart replaces it. A mouse press is
 * turned into the axis value under the pressed column, using the same rect and font that the paint
 * uses.
 */
#include "online/StressChartView.h"

#include <QMouseEvent>
#include <QPainter>

TStressChart::TStressChart(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  setMinimumSize(120, 80);
}

void TStressChart::setChart(zeph::online::ChartModel chart) {
  chart_ = std::move(chart);
  update();
}

double TStressChart::valueAt(int x) const { return zeph::online::chartValueAt(QRectF(rect()), chart_, font(), x); }

void TStressChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(font());
  zeph::online::drawChart(painter, QRectF(rect()), chart_);
}

void TStressChart::mousePressEvent(QMouseEvent* event) {
  // The press's x position is cut to a whole pixel column, and the handler is optional.
  if (OnMouseDown) OnMouseDown(valueAt(static_cast<int>(event->position().x())));
  QWidget::mousePressEvent(event);
}

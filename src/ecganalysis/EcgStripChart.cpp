#include "ecganalysis/EcgStripChart.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// Room for the letters above the plot, the channel names left of it and the scale under it.
constexpr int kLeftMargin = 34, kTopMargin = 20, kRightMargin = 8, kBottomMargin = 6;
// Both channels keep bands of about 40 pixels between their letters, the lines of the record texts
// and the RR row (LayOutStripBands); the window with its rows and charts at their least heights
// still fits a 1280 x 720 desktop (a 1920 x 1080 screen at 1.5x).
constexpr int kMinimumHeight = 240;
}  // namespace

EcgStripChart::EcgStripChart(QWidget* parent) : QWidget(parent) {
  setObjectName("Chart2");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumHeight(kMinimumHeight);
}

QRect EcgStripChart::PlotRect() const {
  const int top = static_cast<int>(std::lround(kTopMargin * textScale_));
  const int bottom = static_cast<int>(std::lround(kBottomMargin * textScale_));
  return QRect(kLeftMargin, top, std::max(width() - kLeftMargin - kRightMargin, 1),
               std::max(height() - top - bottom, 1));
}

void EcgStripChart::SetTextScale(double scale) {
  if (scale == textScale_) return;
  textScale_ = scale;
  if (OnResize) OnResize();
}

void EcgStripChart::Render(const std::function<void(QImage&)>& draw) {
  // In the screen's pixels, so that a scaled desktop shows the traces and texts sharp.
  const qreal ratio = devicePixelRatioF();
  picture_ = QImage(size().expandedTo(QSize(1, 1)) * ratio, QImage::Format_RGB32);
  picture_.setDevicePixelRatio(ratio);
  picture_.fill(palette().color(QPalette::Window));
  draw(picture_);
  update();
}

void EcgStripChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.drawImage(0, 0, picture_);
  if (OnOverlay) OnOverlay(painter);
}

void EcgStripChart::resizeEvent(QResizeEvent*) {
  if (OnResize) OnResize();
}

void EcgStripChart::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void EcgStripChart::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void EcgStripChart::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
}

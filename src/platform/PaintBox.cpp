/*
 * The canvas starts at one pixel and follows the widget's size. Each mouse event goes to its
 * callback when one is set, and to nothing else.
 */
#include "platform/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace zeph::platform {

PaintBox::PaintBox(QWidget* parent, const QString& name) : QWidget(parent), Canvas(QSize(1, 1)) {
  if (!name.isEmpty()) setObjectName(name);
  // The canvas image covers the whole widget, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Canvas.image());
}

void PaintBox::resizeEvent(QResizeEvent*) {
  Canvas.resize(size());
  if (OnPaint) OnPaint();
  update();
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent*) {
  if (OnDblClick) OnDblClick();
}

}  // namespace zeph::platform

#pragma once
// A paint box: a widget whose picture lives in a persistent Canvas. Code draws on `Canvas` whenever it
// likes; the widget's paint event only copies the picture. `OnPaint`, when set, runs after a resize so
// the owner can redraw what it shows.
#include "platform/core/Canvas.h"

#include <QWidget>

#include <functional>

namespace zeph::platform {

class PaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit PaintBox(QWidget* parent = nullptr, const QString& objectName = QString());

  ::zeph::platform::Canvas Canvas;
  std::function<void()> OnPaint;
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseUp, OnMouseMove;
  std::function<void()> OnDblClick;

  int Width() const { return width(); }
  int Height() const { return height(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace zeph::platform

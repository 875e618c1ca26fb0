#pragma once
// Chart2 of the analysis window: the two-channel ECG strip on its paper, the annotations over it and
// the clicks that pick beats. The picture is rendered once per redraw and only copied by paint events,
// so a repaint never runs the annotation pass (whose one-shot flags belong to the redraw).
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;

class EcgStripChart : public QWidget {
  Q_OBJECT
 public:
  explicit EcgStripChart(QWidget* parent = nullptr);

  // The plot rectangle inside the chart's margins (StripRect).
  QRect PlotRect() const;
  // The strip's texts are drawn at `scale` times their point size: the rows of the beat letters above
  // the plot and the room under it follow them.
  void SetTextScale(double scale);
  double TextScale() const { return textScale_; }
  // Replaces the picture; `draw` paints onto a cleared chart of the widget's size, in the widget's units
  // on an image of the screen's pixels (devicePixelRatio).
  void Render(const std::function<void(QImage&)>& draw);
  const QImage& Picture() const { return picture_; }

  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
  std::function<void()> OnResize;
  // Drawn over the picture at every paint (the caliper being dragged).
  std::function<void(QPainter&)> OnOverlay;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  double textScale_ = 1;
};

#pragma once
// Small widgets of the analysis window: the density strip of an overview row with the strip's
// position cursor over it, and the bar chart of the selected row's histogram.
#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

// An overview row's paint box: the row's picture, and the cursor line drawn over it where the strip
// stands (an overlay, so moving it never touches the picture).
class DensityRow : public QWidget {
  Q_OBJECT
 public:
  DensityRow(QWidget* parent, const QString& objectName);
  QImage& Picture() { return picture_; }
  void SetCursor(int x);  // -1 hides it
  int CursorX() const { return cursorX_; }

  std::function<void()> OnPaint;        // repaint the picture after a resize
  std::function<void(int x)> OnMouseDown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  int cursorX_ = -1;
};

// Chart1: one bar per column in the histogram colour, the left axis from 0 to its maximum; or a
// picture drawn elsewhere (the heart-rate trend).
class BarChart : public QWidget {
  Q_OBJECT
 public:
  explicit BarChart(QWidget* parent = nullptr);
  void SetBars(std::vector<unsigned> bars, unsigned axisMaximum, QColor colour);
  void ShowPicture(QImage picture);
  const QImage& Picture() const { return picture_; }
  void Clear();
  std::function<void(QPoint at)> OnMouseDown;
  const std::vector<unsigned>& Bars() const { return bars_; }
  unsigned AxisMaximum() const { return axisMaximum_; }
  QRect PlotRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  std::vector<unsigned> bars_;
  unsigned axisMaximum_ = 0;
  QColor colour_;
};

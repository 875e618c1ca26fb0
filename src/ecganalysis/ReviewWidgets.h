#pragma once
// Small widgets of the analysis window: the density strip of an overview row with the strip's
// position cursor over it, the bar chart of the selected row's histogram, and the tool bar's rows.
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;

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

// Panel1, the window's tool bar: the tool buttons and, at their right, the state of the review (the
// progress, the event box, the playback and the status). Where the window is narrower than both
// together, the state takes a second row under the buttons: the window then needs only the wider of
// the two, and fits a screen of a larger scale.
class ToolRows : public QFrame {
  Q_OBJECT
 public:
  ToolRows(QWidget* parent, int rowHeight);
  QHBoxLayout* Buttons() const { return buttons_; }
  QHBoxLayout* State() const { return state_; }
  bool Wrapped() const { return wrapped_; }
  int RowHeight() const { return rowHeight_; }
  QSize minimumSizeHint() const override;
  std::function<void()> OnWrapChange;  // the rows went to two lines or back to one

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One row where the window's width holds both, two rows where it does not.
  void Arrange();
  int OneRowWidth() const;

  int rowHeight_;
  bool wrapped_ = false;
  QBoxLayout* rows_;
  QHBoxLayout* buttons_;
  QHBoxLayout* state_;
};

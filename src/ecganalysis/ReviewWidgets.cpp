/*
 * Provides three small Qt widgets. DensityRow keeps an RGB image that its owner draws into through
 * Picture() whenever OnPaint fires after a resize, and paints a cursor line over that image.
 * BarChart paints either a histogram scaled to an axis maximum or a ready-made picture, and
 * setting one of the two discards the other. ToolRows places two horizontal layouts in an outer
 * box layout and switches it between one row and two rows whenever its width falls below the two
 * rows' combined minimum width.
 */
#include "ecganalysis/ReviewWidgets.h"

#include "ecganalysis/review/OverviewRows.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

DensityRow::DensityRow(QWidget* parent, const QString& objectName) : QWidget(parent) {
  setObjectName(objectName);
  // Every resize remakes picture_ at the widget's size and paintEvent draws it at the origin, so
  // the image covers the whole widget and Qt can skip erasing the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DensityRow::SetCursor(int x) {
  // An unchanged x causes no repaint; -1 stops the line from being drawn, because paintEvent only
  // draws for x >= 0.
  if (x == cursorX_) return;
  cursorX_ = x;
  update();
}

void DensityRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The cursor is painted over the image on each paint, so moving it never alters picture_ and the
  // owner need not redraw the row.
  painter.drawImage(0, 0, picture_);
  if (cursorX_ >= 0) {
    painter.setPen(zeph::ecganalysis::kRowCursorColour);
    painter.drawLine(cursorX_, 0, cursorX_, height() - 1);
  }
}

void DensityRow::resizeEvent(QResizeEvent*) {
  // expandedTo keeps the image at least 1x1, so it stays non-null when the widget has zero size.
  // The old picture is discarded, so the row shows white until OnPaint draws it again.
  picture_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture_.fill(Qt::white);
  if (OnPaint) OnPaint();
}

void DensityRow::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event->position().toPoint().x());
}

BarChart::BarChart(QWidget* parent) : QWidget(parent) { setObjectName("Chart1"); }

// Nulling the picture sends paintEvent down the bar path.
void BarChart::SetBars(std::vector<unsigned> bars, unsigned axisMaximum, QColor colour) {
  picture_ = QImage();
  bars_ = std::move(bars);
  axisMaximum_ = axisMaximum;
  colour_ = colour;
  update();
}

void BarChart::ShowPicture(QImage picture) {
  // Clearing the bars means Bars() and AxisMaximum() no longer report the previous histogram while
  // the picture is shown.
  bars_.clear();
  axisMaximum_ = 0;
  picture_ = std::move(picture);
  update();
}

void BarChart::Clear() {
  picture_ = QImage();
  bars_.clear();
  axisMaximum_ = 0;
  update();
}

// This leaves 34 px on the left for the axis numbers, 6 px at the top and bottom, and 8 px on the
// right.
QRect BarChart::PlotRect() const { return rect().adjusted(34, 6, -8, -6); }

void BarChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.isNull()) {
    painter.drawImage(0, 0, picture_);
    return;
  }
  painter.fillRect(rect(), QColor(223, 239, 253));
  const QRect plot = PlotRect();
  painter.setPen(Qt::gray);
  painter.drawRect(plot.adjusted(0, 0, -1, -1));
  // With a zero maximum only the frame is drawn, which also keeps the bar heights below from
  // dividing by zero.
  if (axisMaximum_ == 0) return;
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, plot.top(), plot.left() - 4, 14), Qt::AlignRight, QString::number(axisMaximum_));
  painter.drawText(QRect(0, plot.bottom() - 14, plot.left() - 4, 14), Qt::AlignRight, "0");
  painter.setPen(colour_);
  // Each bar takes one pixel column, so bars beyond the plot's width are not drawn.
  const int columns = std::min<int>(static_cast<int>(bars_.size()), plot.width());
  for (int j = 0; j < columns; ++j) {
    if (bars_[j] == 0) continue;
    // A bar above the maximum is clipped to it. The product is taken in long long so it cannot
    // overflow. For example, with a plot 101 px high, a bar of 300 against a maximum of 600 gives
    // 300*100/600 = 50 px.
    const int height = static_cast<int>(static_cast<long long>(std::min(bars_[j], axisMaximum_)) * (plot.height() - 1) / axisMaximum_);
    painter.drawLine(plot.left() + j, plot.bottom(), plot.left() + j, plot.bottom() - height);
  }
}

void BarChart::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event->position().toPoint());
}

// The widget starts one row high. The buttons' row has no stretch and the state row has stretch 1,
// so the state row takes any surplus width.
ToolRows::ToolRows(QWidget* parent, int rowHeight) : QFrame(parent), rowHeight_(rowHeight) {
  setObjectName("Panel1");
  setFixedHeight(rowHeight_);
  rows_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  rows_->setContentsMargins(2, 0, 2, 0);
  rows_->setSpacing(1);
  const auto row = [this](int stretch) {
    auto* widget = new QWidget(this);
    widget->setFixedHeight(rowHeight_);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    rows_->addWidget(widget, stretch);
    return layout;
  };
  buttons_ = row(0);
  state_ = row(1);
}

// This is the width both rows need side by side: the margins, both minimum widths and the spacing
// between them.
int ToolRows::OneRowWidth() const {
  const QMargins margins = rows_->contentsMargins();
  return margins.left() + buttons_->parentWidget()->minimumSizeHint().width() + rows_->spacing() +
         state_->parentWidget()->minimumSizeHint().width() + margins.right();
}

QSize ToolRows::minimumSizeHint() const {
  const QMargins margins = rows_->contentsMargins();
  // Only the wider row counts, since the rows can wrap onto two lines; the height is whatever the
  // current one- or two-row height is.
  const int wider = std::max(buttons_->parentWidget()->minimumSizeHint().width(), state_->parentWidget()->minimumSizeHint().width());
  return {margins.left() + wider + margins.right(), height()};
}

bool ToolRows::event(QEvent* event) {
  // The base class handles the event first; a layout request means a row's minimum width may have
  // changed, so the arrangement is checked again.
  const bool handled = QFrame::event(event);
  // A caption or a status text changed the rows' widths.
  if (event->type() == QEvent::LayoutRequest) Arrange();
  return handled;
}

void ToolRows::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Arrange();
}

void ToolRows::Arrange() {
  const bool wrap = width() < OneRowWidth();
  // Returning early when nothing changed keeps setFixedHeight and OnWrapChange from running again
  // on every resize or layout request.
  if (wrap == wrapped_) return;
  wrapped_ = wrap;
  rows_->setDirection(wrap ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  rows_->setSpacing(wrap ? 0 : 1);
  setFixedHeight(rowHeight_ * (wrap ? 2 : 1));
  // The analysis window uses this callback to refit its lower panels to the changed tool bar
  // height.
  if (OnWrapChange) OnWrapChange();
}

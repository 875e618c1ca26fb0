#include "platform/core/Canvas.h"

#include <gtest/gtest.h>

using zeph::platform::Canvas;
using zeph::platform::PenMode;

TEST(Canvas, LineToLeavesOutItsEndPoint) {
  Canvas canvas(QSize(20, 20));
  canvas.MoveTo(2, 5);
  canvas.LineTo(10, 5);
  EXPECT_EQ(canvas.Pixel(2, 5), QColor(Qt::black));
  EXPECT_EQ(canvas.Pixel(9, 5), QColor(Qt::black));
  EXPECT_EQ(canvas.Pixel(10, 5), QColor(Qt::white));
  EXPECT_EQ(canvas.penPos(), QPoint(10, 5));
}

TEST(Canvas, NotXorTraceDrawnTwiceLeavesThePictureUnchanged) {
  Canvas canvas(QSize(64, 48));
  canvas.brush.color = QColor(250, 220, 220);
  canvas.FillRect(QRect(0, 0, 64, 48));
  canvas.pen.color = QColor(255, 0, 0);
  canvas.MoveTo(0, 40);
  canvas.LineTo(30, 40);
  const QImage before = canvas.image().copy();
  canvas.pen.mode = PenMode::NotXor;
  canvas.pen.color = Qt::blue;
  auto trace = [&] {
    canvas.MoveTo(0, 0);
    for (int x = 1; x < 64; ++x) canvas.LineTo(x, (x * 7) % 48);
  };
  trace();
  EXPECT_NE(canvas.image(), before);
  trace();
  EXPECT_EQ(canvas.image(), before);
}

TEST(Canvas, TextIsPlacedByItsTopLeftCorner) {
  Canvas canvas(QSize(100, 40));
  canvas.brush.style = zeph::platform::BrushStyle::Clear;
  canvas.TextOut(10, 10, "W");
  int top = 40, left = 100;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x)
      if (canvas.Pixel(x, y) != QColor(Qt::white)) {
        top = std::min(top, y);
        left = std::min(left, x);
      }
  EXPECT_GE(top, 10);
  EXPECT_LT(top, 10 + canvas.TextHeight("W"));
  EXPECT_GE(left, 10);
}

TEST(Canvas, LinesLeaveOutTheirEndPixelInEveryDirection) {
  const struct {
    QPoint from, to;
  } cases[] = {
      {{2, 2}, {12, 2}}, {{12, 2}, {2, 2}}, {{5, 1}, {5, 9}}, {{1, 1}, {9, 9}}, {{9, 9}, {1, 1}}, {{1, 9}, {9, 1}},
  };
  for (const auto& c : cases) {
    Canvas canvas(QSize(16, 16));
    canvas.MoveTo(c.from.x(), c.from.y());
    canvas.LineTo(c.to.x(), c.to.y());
    EXPECT_EQ(canvas.Pixel(c.from.x(), c.from.y()), QColor(Qt::black));
    EXPECT_EQ(canvas.Pixel(c.to.x(), c.to.y()), QColor(Qt::white));
    // The pixel one step before the end, on these straight and diagonal lines.
    const QPoint before = c.to - QPoint((c.to.x() > c.from.x()) - (c.to.x() < c.from.x()),
                                        (c.to.y() > c.from.y()) - (c.to.y() < c.from.y()));
    EXPECT_EQ(canvas.Pixel(before.x(), before.y()), QColor(Qt::black));
  }
}

TEST(Canvas, WhitePenModeDrawsWhiteWhateverThePenColour) {
  Canvas canvas(QSize(10, 10), Qt::black);
  canvas.pen.color = Qt::red;
  canvas.pen.mode = PenMode::White;
  canvas.MoveTo(0, 5);
  canvas.LineTo(10, 5);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(canvas.Pixel(x, 5), QColor(Qt::white));
  EXPECT_EQ(canvas.Pixel(5, 4), QColor(Qt::black));
  EXPECT_EQ(canvas.penPos(), QPoint(10, 5));
}

TEST(Canvas, WildCoordinatesNeitherHangNorDrawOutsideThePicture) {
  Canvas canvas(QSize(20, 20));
  canvas.MoveTo(-2147483647 - 1, 10);
  canvas.LineTo(2147483647, 10);
  EXPECT_EQ(canvas.Pixel(0, 10), QColor(Qt::black));
  EXPECT_EQ(canvas.Pixel(19, 10), QColor(Qt::black));
  EXPECT_EQ(canvas.Pixel(10, 9), QColor(Qt::white));
  canvas.MoveTo(2147483647, 2147483647);
  canvas.LineTo(-2147483647, 2147483647);
  EXPECT_EQ(canvas.penPos(), QPoint(-2147483647, 2147483647));
}

namespace {

// The pixels a polyline covers, painted in copy mode: what a stroke of it is to flip.
QImage coveredPixels(QSize size, const std::vector<QPoint>& points) {
  Canvas canvas(size);
  canvas.MoveTo(points[0].x(), points[0].y());
  for (std::size_t i = 1; i < points.size(); ++i) canvas.LineTo(points[i].x(), points[i].y());
  return canvas.image();
}

}  // namespace

// Lines drawn between BeginStroke and EndStroke flip the union of their pixels once: a narrow peak's
// up- and down-strokes, a line drawn back over itself and a vertical run met by a slope keep every
// pixel they share.
TEST(Canvas, AStrokeFlipsEveryPixelItCoversOnce) {
  const std::vector<std::vector<QPoint>> polylines = {
      {{2, 30}, {3, 2}, {5, 30}},            // a narrow peak
      {{2, 10}, {20, 10}, {4, 10}},          // back over itself
      {{6, 2}, {6, 25}, {7, 2}, {9, 28}},    // vertical runs and slopes meeting
      {{1, 1}, {20, 30}, {1, 30}, {20, 1}},  // crossing lines
  };
  for (const auto& points : polylines) {
    const QImage expected = coveredPixels(QSize(24, 32), points);
    Canvas canvas(QSize(24, 32));
    canvas.pen.mode = PenMode::NotXor;
    canvas.BeginStroke();
    canvas.MoveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i) canvas.LineTo(points[i].x(), points[i].y());
    canvas.EndStroke();
    EXPECT_EQ(canvas.image(), expected) << points.size() << " points from " << points[0].x() << "," << points[0].y();
    EXPECT_EQ(canvas.penPos(), points.back());
  }
}

// A stroke of several pens and styles on coloured paper, drawn twice, leaves the paper as it was; lines
// outside the picture and a second EndStroke change nothing.
TEST(Canvas, AStrokeDrawnTwiceLeavesThePictureUnchanged) {
  Canvas canvas(QSize(40, 40));
  canvas.brush.color = QColor(250, 220, 220);
  canvas.FillRect(QRect(0, 0, 40, 40));
  const QImage before = canvas.image().copy();
  auto stroke = [&] {
    canvas.BeginStroke();
    canvas.pen = {Qt::red, 1, zeph::platform::PenStyle::Solid, PenMode::NotXor};
    canvas.MoveTo(-5, 35);
    for (int x = 1; x < 60; x += 3) canvas.LineTo(x, (x * 11) % 45 - 2);
    canvas.pen = {Qt::darkGreen, 1, zeph::platform::PenStyle::Dot, PenMode::NotXor};
    canvas.MoveTo(0, 20);
    canvas.LineTo(40, 20);
    canvas.pen.mode = PenMode::Xor;
    canvas.LineTo(0, 3);
    canvas.EndStroke();
    canvas.EndStroke();
  };
  stroke();
  EXPECT_NE(canvas.image(), before);
  stroke();
  EXPECT_EQ(canvas.image(), before);
}

// A picture resized in the middle of a stroke keeps the pixels drawn before; the stroke goes on.
TEST(Canvas, AStrokeSurvivesAResize) {
  Canvas canvas(QSize(20, 20));
  canvas.pen.mode = PenMode::NotXor;
  canvas.BeginStroke();
  canvas.MoveTo(2, 2);
  canvas.LineTo(2, 15);
  canvas.resize(QSize(10, 30));
  canvas.LineTo(8, 25);
  canvas.EndStroke();
  EXPECT_EQ(canvas.Pixel(2, 2), QColor(Qt::black));
  EXPECT_EQ(canvas.Pixel(2, 14), QColor(Qt::black));
  EXPECT_EQ(canvas.Pixel(2, 15), QColor(Qt::black));
  EXPECT_EQ(canvas.Pixel(7, 24), QColor(Qt::black));
}

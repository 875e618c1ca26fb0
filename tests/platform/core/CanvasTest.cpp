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

// The strip's paper: a grid line every 19 pixels at 96 dots per inch.
#include "ecganalysis/review/PaperGrid.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace zeph::ecganalysis;

TEST(PaperGrid, FiveMillimetreLinesFallEveryNineteenPixelsAtNinetySixDotsPerInch) {
  // Five millimetres at 96 dots per inch is 5 × 96 / 25.4 = 18.9 pixels.
  EXPECT_NEAR(PaperGridStep(96), 18.9, 0.01);
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawPaperGrid(painter, QRect(0, 0, 200, 100), 96);
  painter.end();
  const QColor line(0xDF, 0xDF, 0xDF), paper(0xDF, 0xEF, 0xFD);
  std::vector<int> columns;
  // A vertical line shows as the line colour on two rows at the same x, and the columns found step
  // by 19 from 18.
  for (int x = 2; x < 198; ++x)
    if (image.pixelColor(x, 50) == line && image.pixelColor(x, 51) == line) columns.push_back(x);
  ASSERT_GE(columns.size(), 5u);
  for (std::size_t k = 0; k < columns.size(); ++k) EXPECT_EQ(columns[k], 18 + 19 * static_cast<int>(k));
  EXPECT_EQ(image.pixelColor(10, 10), paper);
  EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::black)) << "the frame";
}

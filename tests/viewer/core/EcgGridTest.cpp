#include "viewer/core/EcgGrid.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace zeph::viewer;
using zeph::platform::Canvas;
using zeph::platform::PenMode;

namespace {

const float Screen96 = static_cast<float>(96.0 / 25.4);

GridSurface screen() {
  GridSurface surface;
  surface.pixelsPerMm = Screen96;
  return surface;
}

// Rows of column x holding `color`, as [first, last]; {-1, -1} when none.
std::pair<int, int> rowsOf(const Canvas& c, int x, QColor color) {
  int first = -1, last = -1;
  for (int y = 0; y < c.height(); ++y)
    if (c.Pixel(x, y) == color) {
      if (first < 0) first = y;
      last = y;
    }
  return {first, last};
}

int pixelsOf(const Canvas& c, QColor color, QRect where) {
  int n = 0;
  for (int y = where.top(); y <= where.bottom(); ++y)
    for (int x = where.left(); x <= where.right(); ++x) n += c.Pixel(x, y) == color;
  return n;
}

}  // namespace

TEST(EcgGrid, LinesLieOnTheMillimetresOfA96DpiScreen) {
  Canvas c(QSize(200, 300));
  DrawGrid(c, GridArea{0, 200, 255}, 2, screen());
  const QColor paper = PaperColor, line = GridLineColor;
  struct Probe {
    int x, y;
    QColor color;
  };
  const Probe probes[] = {
      {1, 1, paper},    {0, 100, Qt::black},  // paper and frame
      {3, 252, line},   {3, 251, paper}, {3, 250, paper}, {3, 249, line},  // dots every third pixel
      {7, 252, line},   {11, 252, line}, {15, 252, line}, {4, 252, paper},  // millimetre columns 3, 7, 11, 15
      {18, 100, line},  {18, 101, line}, {36, 140, paper}, {37, 140, line},  // strong lines at 18 and 37
      {1, 236, line},   {1, 235, paper}, {1, 217, line},  // strong rows, counted from the bottom edge
  };
  for (const Probe& p : probes) EXPECT_EQ(c.Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(EcgGrid, CalibrationStepIsOneMillivoltOfTheBand) {
  struct Case {
    int height;
    int step;
  };
  // 53.5 sample units of a band 255 units high, the units per pixel taken as a whole number.
  for (const Case& k : {Case{255, 53}, Case{510, 107}, Case{100, 20}}) {
    Canvas c(QSize(200, k.height + 10));
    DrawGrid(c, GridArea{0, 200, k.height}, 1, screen());
    const auto [top, bottom] = rowsOf(c, 28, Qt::blue);  // the riser at the first strong line + 10
    EXPECT_EQ(top, 20) << k.height;
    EXPECT_EQ(bottom - top, k.step) << k.height;
    EXPECT_GT(pixelsOf(c, Qt::blue, QRect(53, 20, 40, k.step + 10)), 10) << "1mV label, " << k.height;
  }
}

TEST(EcgGrid, CalibrationStepAndLabelLieOverTheGridLines) {
  Canvas c(QSize(200, 265));
  DrawGrid(c, GridArea{0, 200, 255}, 1, screen());
  // Strong rows cross the riser, yet it stays whole.
  const auto [top, bottom] = rowsOf(c, 28, Qt::blue);
  EXPECT_EQ(pixelsOf(c, Qt::blue, QRect(28, top, 1, bottom - top + 1)), bottom - top + 1);
  // The label stands from x 53 at half the step: the strong line at x 56 and the strong row at
  // y 47 pass under its "1mV" and leave it readable.
  EXPECT_EQ(pixelsOf(c, GridLineColor, QRect(53, 47, 16, 8)), 0);
  EXPECT_GT(pixelsOf(c, Qt::blue, QRect(56, 47, 1, 8)), 4);
}

TEST(EcgGrid, OnLineMonitorPaperIsBlackAtThreePixelsPerMillimetre) {
  Canvas c(QSize(200, 200));
  GridSurface surface = screen();
  DrawGrid(c, GridArea{0, 200, 200}, OnLineGridMode, surface);
  EXPECT_EQ(c.Pixel(1, 1), QColor(Qt::black));
  EXPECT_EQ(c.Pixel(15, 100), ClGray);  // fifth line at 5 x 3 pixels
  EXPECT_EQ(c.Pixel(18, 100), QColor(Qt::black));
  EXPECT_EQ(rowsOf(c, 25, Qt::white).first, 20);  // white calibration riser

  // While the monitor runs the step stands at the right; the legend comes once a complex is measured.
  surface.onLineDisplay = true;
  surface.onLineBoxWidth = 200;
  surface.measures = ComplexMeasures{96, 380, 160, 0.5f, 1.25f};
  DrawGrid(c, GridArea{0, 200, 200}, OnLineGridMode, surface);
  EXPECT_EQ(pixelsOf(c, Qt::yellow, QRect(0, 0, 200, 200)), 0);
  EXPECT_GT(pixelsOf(c, Qt::white, QRect(160, 150, 31, 45)), 20);
  surface.complexMeasured = true;
  DrawGrid(c, GridArea{0, 200, 200}, OnLineGridMode, surface);
  EXPECT_GT(pixelsOf(c, Qt::yellow, QRect(110, 0, 90, 120)), 50);
  EXPECT_EQ(pixelsOf(c, Qt::yellow, QRect(0, 0, 105, 200)), 0);
}

TEST(EcgGrid, PrinterPassFramesInAquaAndLeavesThePenAsItWas) {
  Canvas c(QSize(200, 120));
  c.pen.color = Qt::red;
  c.pen.mode = PenMode::NotXor;
  GridSurface surface = screen();
  surface.printerPass = true;
  DrawGrid(c, GridArea{0, 200, 120}, 1, surface);
  EXPECT_EQ(c.Pixel(2, 60), QColor(Qt::cyan));  // frame 7 dots wide
  EXPECT_EQ(c.Pixel(5, 60), PaperColor);
  EXPECT_EQ(c.Pixel(11, 117), QColor(Qt::cyan));  // millimetre dots in aqua
  EXPECT_EQ(c.pen.color, QColor(Qt::red));
  EXPECT_EQ(c.pen.width, 1);
  EXPECT_EQ(c.pen.mode, PenMode::NotXor);
}

TEST(EcgGrid, PrintedLabelsKeepTheScreensSizeOnPaper) {
  Canvas c(QSize(400, 200));
  GridSurface surface = screen();
  DrawGrid(c, GridArea{0, 400, 200}, 1, surface);
  EXPECT_EQ(c.font.pixelSize(), 11);
  surface.printerPass = true;
  for (const auto& [dpi, dots] : {std::pair{150, 17}, {300, 34}, {600, 69}}) {
    surface.pixelsPerMm = float(dpi * 0.0393700787);
    DrawGrid(c, GridArea{0, 400, 200}, 1, surface);
    EXPECT_EQ(c.font.pixelSize(), dots) << dpi << " dpi";
  }
}

TEST(EcgGrid, NothingIsDrawnWithoutAnAreaOrAScale) {
  for (const auto& [area, ppm] : {std::pair{GridArea{0, 0, 100}, Screen96}, std::pair{GridArea{0, 100, 0}, Screen96},
                                  std::pair{GridArea{0, 100, 100}, 0.0f}, std::pair{GridArea{0, 100, 100}, 0.5f}}) {
    Canvas c(QSize(100, 100));
    const QImage before = c.image().copy();
    GridSurface surface;
    surface.pixelsPerMm = ppm;
    DrawGrid(c, area, 1, surface);
    EXPECT_EQ(c.image(), before);
  }
  Canvas tall(QSize(10, 10));  // a band taller than 255000 pixels has no whole units per pixel
  DrawGrid(tall, GridArea{0, 10, 300000}, 1, screen());
}

TEST(EcgGrid, LegendNumbersAreRoundedToOneDecimal) {
  const std::pair<double, const char*> cases[] = {{0.23, "0.2"},  {1.7, "1.7"},   {-1.46, "-1.5"}, {0.7477, "0.7"},
                                                  {-0.04, "0.0"}, {12.0, "12.0"}, {-0.46, "-0.5"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(OneDecimalNumber(value), text) << value;
  EXPECT_EQ(OneDecimalNumber(std::nan("")), "-");
  EXPECT_EQ(OneDecimalNumber(-1.46, QLocale(QLocale::Bulgarian)), "-1,5");
}

// The complex box's legend: an ST level of -1.46 mm reads as one of -1.54 mm ("-1.5"), not as one
// of -1.44 mm ("-1.4").
TEST(EcgGrid, TheLegendShowsTheStLevelToOneDecimal) {
  const auto legend = [](float stLevelMm) {
    Canvas c(QSize(200, 200));
    GridSurface surface = screen();
    surface.onLineDisplay = surface.complexMeasured = true;
    surface.onLineBoxWidth = 200;
    surface.measures = ComplexMeasures{96, 380, 160, stLevelMm, 1.25f};
    DrawGrid(c, GridArea{0, 200, 200}, OnLineGridMode, surface);
    return c.image();
  };
  EXPECT_EQ(legend(-1.46f), legend(-1.54f));
  EXPECT_NE(legend(-1.46f), legend(-1.44f));
}

namespace {

// The complex box's legend drawn for a box `boxWidth` wide on a canvas `canvasWidth` wide.
Canvas legendIn(int boxWidth, int canvasWidth) {
  Canvas c(QSize(canvasWidth, 200));
  GridSurface surface = screen();
  surface.onLineDisplay = surface.complexMeasured = true;
  surface.onLineBoxWidth = boxWidth;
  surface.measures = ComplexMeasures{96, 380, 160, -1.5f, -0.25f};
  DrawGrid(c, GridArea{0, canvasWidth, 200}, OnLineGridMode, surface);
  return c;
}

// The first column holding legend text, and the legend's text columns from there as a mask.
QImage legendNames(const Canvas& c, int width) {
  int left = c.width();
  for (int x = 0; x < c.width() && left == c.width(); ++x)
    if (rowsOf(c, x, Qt::yellow).first >= 0) left = x;
  QImage mask(width, c.height(), QImage::Format_Mono);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < width; ++x) mask.setPixel(x, y, c.Pixel(left + x, y) == QColor(Qt::yellow) ? 1 : 0);
  return mask;
}

}  // namespace

// The legend is laid out by its font: a box as wide as OnLineLegendWidth holds it whole, and a box
// narrower than that (the monitor's on a small or magnified screen) still shows every name, whole,
// at its left.
TEST(EcgGrid, TheLegendKeepsItsNamesInANarrowBox) {
  const int whole = OnLineLegendWidth();
  const Canvas fits = legendIn(whole, whole + 100);
  EXPECT_EQ(pixelsOf(fits, Qt::yellow, QRect(whole, 0, 100, 200)), 0) << "nothing beyond the box";
  EXPECT_GT(pixelsOf(fits, Qt::yellow, QRect(0, 0, whole, 200)), 100);
  const int nameWidth = QFontMetrics([] { QFont f; f.setPixelSize(11); return f; }()).horizontalAdvance("QRS");
  const QImage names = legendNames(legendIn(300, 300), nameWidth);
  for (int narrow : {whole - 1, 72, 60}) {
    EXPECT_EQ(legendNames(legendIn(narrow, narrow), nameWidth), names) << narrow << " pixels wide";
  }
}

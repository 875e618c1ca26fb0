// The printed millimetre grid, its preview, the grey test page and "grid_set.dat".
#include "ReportFixtures.h"

#include "ecganalysis/report/ReportGrid.h"
#include "platform/core/RecordingPageCanvas.h"
#include "support/core/ProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace zeph::ecganalysis;
using zeph::platform::ImagePageSink;
using zeph::platform::RecordingPageCanvas;
using zeph::test::A4At;
using zeph::test::ProgramFolder;

namespace {

// GridLines holds pointers into a canvas's lines. They stay valid only while that canvas lives and
// its lines are not added to.
struct GridLines {
  std::vector<const zeph::platform::PageLine*> vertical, horizontal;
};

// A line whose ends share an x is vertical; every other line, slanted ones included, counts as
// horizontal. Drawing order is kept in both lists.
GridLines Split(const RecordingPageCanvas& canvas) {
  GridLines lines;
  for (const auto& line : canvas.lines) {
    if (line.from.x() == line.to.x()) lines.vertical.push_back(&line);
    else lines.horizontal.push_back(&line);
  }
  return lines;
}

}  // namespace

TEST(ReportGrid, LineKindsCountedFromTheEdge) {
  const std::map<int, GridLineKind> kinds = {{0, GridLineKind::Mm1},  {1, GridLineKind::Mm1},  {5, GridLineKind::Mm5},
                                             {9, GridLineKind::Mm1},  {10, GridLineKind::Mm10}, {15, GridLineKind::Mm5},
                                             {20, GridLineKind::Mm10}, {21, GridLineKind::Mm1}};
  for (const auto& [n, kind] : kinds) EXPECT_EQ(GridLineKindOf(n), kind) << n;
}

TEST(ReportGrid, PrintedLinesAt300DpiWithTheirGreysAndWidths) {
  const ReportGeometry g = SetupPrinterMetrics(A4At(300));
  GridGreyLevels levels;
  // The levels are ordered 1 mm, 5 mm, 10 mm: the fifth vertical line takes grey 200.
  levels.level = {96, 200, 0};
  RecordingPageCanvas canvas(300);
  DrawPrintedGrid(canvas, g, levels, true, 100, 1000, 1300, 1600);

  // The frame is one rectangle with a 5-dot pen. Its far corner is one dot short of the given
  // right and bottom (1299, 1599).
  ASSERT_EQ(canvas.rectangles.size(), 1u);
  EXPECT_EQ(canvas.rectangles[0].penWidth, 5);
  EXPECT_EQ(canvas.rectangles[0].bounds, QRect(QPoint(100, 1000), QPoint(1299, 1599)));
  const GridLines lines = Split(canvas);
  ASSERT_GE(lines.vertical.size(), 101u);
  // Every 10 mm line lies 118 or 119 dots after the previous one, as the float accumulator decides.
  int previous10 = lines.vertical[0]->from.x();
  for (std::size_t n = 1; n < lines.vertical.size(); ++n) {
    const auto& line = *lines.vertical[n];
    // Vertical lines run from the bottom (1600) up to the top (1000).
    EXPECT_EQ(line.from.y(), 1600);
    EXPECT_EQ(line.to.y(), 1000);
    const GridLineKind kind = GridLineKindOf(static_cast<int>(n));
    EXPECT_EQ(line.color, levels.Colour(kind)) << n;
    EXPECT_EQ(line.width, kind == GridLineKind::Mm10 ? 2 : 1) << n;
    if (kind == GridLineKind::Mm10) {
      EXPECT_TRUE(line.from.x() - previous10 == 118 || line.from.x() - previous10 == 119) << line.from.x();
      previous10 = line.from.x();
    }
  }
  EXPECT_EQ(lines.vertical[1]->from.x(), 111) << "trunc(11.81)";
  EXPECT_EQ(lines.vertical[5]->color, QColor(200, 200, 200)) << "5 mm lines take their own grey";
  // Horizontal lines are counted from the bottom edge upward.
  EXPECT_EQ(lines.horizontal[0]->from, QPoint(100, 1600));
  // The tenth horizontal line lies one 10 mm step (118 dots) above the bottom and is 2 dots wide.
  EXPECT_EQ(lines.horizontal[10]->from.y(), 1600 - 118);
  EXPECT_EQ(lines.horizontal[10]->width, 2);
  EXPECT_EQ(canvas.pen.color, QColor(Qt::black)) << "the pen ends black";
}

// The same grid is drawn into a page image with the default greys. 300 dpi gives 11811 dots per
// metre. The 1 mm, 5 mm and 10 mm lines fall at trunc(11.81) = 11, trunc(59.05) = 59 and
// trunc(118.1) = 118 dots from the left edge, in greys 96, 32 and black.
TEST(ReportGrid, PrintedGridOnAPageImage) {
  zeph::platform::PageMetrics page = A4At(300);
  ImagePageSink sink(page);
  auto* canvas = sink.BeginPage();
  const ReportGeometry g = SetupPrinterMetrics(page);
  DrawPrintedGrid(*canvas, g, GridGreyLevels{}, false, 100, 1000, 1300, 1600);
  ASSERT_TRUE(sink.EndPage());
  const QImage& image = sink.Pages().at(0);
  EXPECT_EQ(image.dotsPerMeterX(), 11811);
  EXPECT_EQ(QColor(image.pixel(100 + 11, 1300)), QColor(96, 96, 96)) << "1 mm line";
  EXPECT_EQ(QColor(image.pixel(100 + 59, 1300)), QColor(32, 32, 32)) << "5 mm line";
  EXPECT_EQ(QColor(image.pixel(100 + 118, 1301)), QColor(Qt::black)) << "10 mm line";
  EXPECT_EQ(QColor(image.pixel(100 + 5, 1310)), QColor(Qt::white)) << "paper between the lines";
}

// At 96 dpi a millimetre is 3.78 pixels. The line columns are trunc(n × 3.78), giving 0, 3, 7, 11,
// 15, 18 and 22, sampled along row 60.
TEST(ReportGrid, PreviewLinesOnA96DpiScreen) {
  zeph::platform::Canvas canvas(QSize(200, 120));
  GridGreyLevels levels;
  levels.level = {150, 80, 10};
  DrawGridPreview(canvas, levels, 96 / 25.4f, false, 10, 10, 190, 110);
  std::vector<int> columns;
  for (int x = 10; x < 190; ++x)
    if (canvas.Pixel(x, 60) != QColor(Qt::white)) columns.push_back(x - 10);
  ASSERT_GE(columns.size(), 12u);
  EXPECT_EQ(std::vector<int>(columns.begin(), columns.begin() + 7), (std::vector<int>{0, 3, 7, 11, 15, 18, 22}));
  EXPECT_EQ(canvas.Pixel(10 + 18, 40), QColor(80, 80, 80)) << "the sixth line is a 5 mm line";
  EXPECT_EQ(canvas.Pixel(10 + columns[10], 40), QColor(10, 10, 10)) << "the eleventh a 10 mm line";

  zeph::platform::Canvas untouched(QSize(50, 50));
  // An area of zero size draws nothing.
  DrawGridPreview(untouched, levels, 3.78f, true, 0, 0, 0, 0);
  EXPECT_EQ(untouched.Pixel(0, 0), QColor(Qt::white)) << "no area yet: nothing drawn";
}

TEST(ReportGrid, GreyTestPageShowsTheLevelsInFiveColumns) {
  const ReportGeometry g = SetupPrinterMetrics(A4At(300));
  RecordingPageCanvas canvas(300);
  PrintGreyTestPage(canvas, g);
  ASSERT_EQ(canvas.texts.size(), 250u);
  EXPECT_EQ(canvas.texts.front().text, "0");
  EXPECT_EQ(canvas.texts[49].text, "49");
  EXPECT_EQ(canvas.texts[200].text, "200");
  EXPECT_EQ(canvas.texts.back().text, "249");
  const int len = g.PrintPageWidth / 10;
  EXPECT_EQ(canvas.lines[200].from.x(), 2 * len * 4);
  EXPECT_EQ(canvas.lines[200].color, QColor(200, 200, 200));
  EXPECT_LT(canvas.texts[49].y, g.PrintPageHeight) << "fifty rows fit the page";
}

TEST(ReportGrid, SettingsFileMissingShortAndWritten) {
  ProgramFolder folder;
  const QString archive = folder.file("Archive");
  QDir().mkpath(archive);
  GridGreyLevels levels;
  levels.level = {1, 2, 3};
  // A missing grid_set.dat still loads successfully and resets the levels to the defaults.
  ASSERT_TRUE(LoadGridSettings(archive, levels));
  EXPECT_EQ(levels, GridGreyLevels{}) << "no file: 96, 32, 0";

  folder.write("Archive/grid_set.dat", QByteArray("\x0A", 1));
  levels.level = {1, 2, 3};
  // A one-byte file sets only the 1 mm level to 10 and keeps the other two levels.
  ASSERT_TRUE(LoadGridSettings(archive, levels));
  EXPECT_EQ(levels.level, (std::array<std::uint8_t, 3>{10, 2, 3})) << "a short file sets only what it holds";

  levels.level = {96, 200, 0};
  ASSERT_TRUE(SaveGridSettings(archive, levels));
  // The file holds the three levels in order, one byte each: 96, 200 and 0.
  EXPECT_EQ(folder.read("Archive/grid_set.dat"), QByteArray("\x60\xC8\x00", 3));
  GridGreyLevels read;
  ASSERT_TRUE(LoadGridSettings(archive, read));
  EXPECT_EQ(read, levels);

  // Saving into a folder that does not exist returns false.
  EXPECT_FALSE(SaveGridSettings(folder.file("missing/folder"), levels)) << "a failed write is reported";
}

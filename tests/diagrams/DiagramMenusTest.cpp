#include "DiagramsFixture.h"

#include "diagrams/ChartForm.h"
#include "shell/ParamSet.h"
#include "support/core/PageMeasures.h"
#include "viewer/gr1_pvn.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace zeph::test {
namespace {

using DiagramMenus = DiagramsFixture;

TEST_F(DiagramMenus, EcgDiagramsInTheApnoeaViewTakeGr4AndAnEmptyGr4IsNoWindow) {
  press("APNOEAReportSummary1");
  for (const char* menu : {"RRHistogram1", "PulseDiagram1", "RRIntervalAnalysis1"}) {
    press("APNOEAReportSummary1");
    f().ClearMainPaintBox(1);
    press(menu);
    EXPECT_GT(drawnPixels(), 1000) << menu;
    EXPECT_EQ(f().GrActive[4], 1);
    EXPECT_EQ(f().WorkWindow, 4);
  }
  EXPECT_EQ(f().DiagramKind, 3);
  QFile::remove(forms.folder.file("data/watch/ECG11.dat"));
  press("APNOEAReportSummary1");
  press("RRHistogram1");
  EXPECT_EQ(notice(), "Please open  ECG11...15 FILE or Activate it !");
  EXPECT_EQ(f().DiagramKind, 0);
}

// The ECG diagrams of the apnoea view run the event review's R-peak pass over GR4; the breath
// detection starts the accumulated heart-rate extremes again, and a scatter of a channel without
// beats shows no points rather than the beats of the pass before.
TEST_F(DiagramMenus, EcgDiagramsReadThePassOfGr4AndTheBreathDetectionResetsItsExtremes) {
  press("APNOEAReportSummary1");
  press("PulseDiagram1");
  const auto& pass = f().rPeak();
  ASSERT_GT(pass.HrMax, 0);
  EXPECT_EQ(f().EcgData.HrMax, pass.HrMax);
  EXPECT_EQ(pass.MaxHeartRate, pass.HrMax) << "the summary's breath detection reset the extremes";
  EXPECT_EQ(pass.MinHeartRate, pass.HrMin);
  press("BreathFrequencyDiagram1");
  EXPECT_EQ(pass.MaxHeartRate, 0);
  EXPECT_EQ(pass.MinHeartRate, 300);

  press("APNOEAReportSummary1");
  press("RRIntervalAnalysis1");
  ASSERT_GT(f().EcgData.RrSeries.size(), 2u);
  f().SpeedButton5->setEnabled(true);  // as after an extraction
  QTest::mouseClick(f().SpeedButton5, Qt::LeftButton);  // "Arrange" leaves the apnoea view
  f().SelectGraphWindow(3);
  press("RRIntervalAnalysis1");
  EXPECT_EQ(f().WorkWindow, 3);
  EXPECT_EQ(f().DiagramKind, 3);
  EXPECT_EQ(f().EcgData.RrSeries, std::vector<std::int32_t>{});
  EXPECT_EQ(f().EcgData.details.beatCount, 0u);
}

// "RR Interval Analysis" draws its title whole over its chart in both languages, on a 1920 x 1080 screen
// at 1x and at 1.5x (ctest runs this at both): no red pixel of it lies right of the chart's frame, before
// the details' heading 20 pixels further.
TEST_F(DiagramMenus, TheRrScatterTitleStandsOverItsChartInBothLanguages) {
  for (const int language : {0, 1}) {
    SCOPED_TRACE(language);
    forms.language.set(language);
    press("APNOEAReportSummary1");
    zeph::diagrams::DrawLog log;
    f().ScreenLog = &log;
    press("RRIntervalAnalysis1");
    f().ScreenLog = nullptr;
    const auto* title = log.findTextStarting(language == 0 ? QString::fromUtf8("Анализ на") : QString("RR Successive"));
    ASSERT_NE(title, nullptr);
    const int left = f().Frame.DiagramLeft, right = left + f().Frame.ScatterWidth;
    const QRect line(QPoint(left, title->from.y()), QPoint(right + 19, title->to.y() - 1));
    const InkSpread ink = InkIn(f().PaintBox1->Canvas.image(), line, IsRed);
    EXPECT_GT(ink.pixels, 10 * title->text.size());
    EXPECT_LE(ink.rightmost, right) << "the frame ends at " << right;
  }
}

TEST_F(DiagramMenus, So2DiagramsDrawAndAChannelOutsideTheirRangeSaysSo) {
  press("APNOEAReportSummary1");
  f().ClearMainPaintBox(1);
  press("SO2Histogram1");
  EXPECT_EQ(f().DiagramKind, 1);
  EXPECT_EQ(f().WorkWindow, 3);
  EXPECT_GT(drawnPixels(), 1000);
  press("APNOEAReportSummary1");
  f().ClearMainPaintBox(1);
  press("SO2TrendDiagram1");
  EXPECT_EQ(f().TrendKind, zeph::diagrams::TrendKind::So2);
  EXPECT_GT(drawnPixels(), 1000);

  // Above the range: the multi-channel study's SO2 channel is raised to 60 where it lies below.
  std::vector<std::uint8_t> outside = {'S', 3, 7, 5, 0x22, 0x30};
  outside.resize(5000, 120);
  forms.folder.write("data/watch/SAT1.dat", bytesOf(outside));
  press("APNOEAReportSummary1");
  press("SO2Histogram1");
  EXPECT_EQ(notice(), QString::fromUtf8("Няма стойности на SO2 между 60 и 100 % !"));
}

TEST_F(DiagramMenus, TheDiagramComesBackAfterSetParametersAndAResize) {
  press("APNOEAReportSummary1");
  press("SO2TrendDiagram1");
  const QImage drawn = f().PaintBox1->Canvas.image().copy();
  f().ClearMainPaintBox(1);
  f().DiagramKind = 0;
  f().DiagramPaintEnabled = 1;
  PSetForm->BitBtn4Click();
  EXPECT_EQ(f().DiagramKind, 2);
  EXPECT_EQ(f().PaintBox1->Canvas.image(), drawn);
  f().ClearMainPaintBox(1);
  f().PaintBox1->resize(f().PaintBox1->width() - 1, f().PaintBox1->height());
  EXPECT_GT(drawnPixels(), 1000);
  f().DiagramPaintEnabled = 0;
  f().ClearMainPaintBox(1);
  f().PaintBox1Paint();
  EXPECT_EQ(drawnPixels(), 0);
}

TEST_F(DiagramMenus, BloodPressureTrendListClickAndHistograms) {
  const synthetic::StudyStart start{7, 5, 22, 30};
  forms.folder.write("data/watch/BPR1.dat", bytesOf(synthetic::BpFile(synthetic::BpSchedule(start, 24, 30), start)));
  press("BPTrendDiagram2");
  EXPECT_EQ(f().DiagramKind, 4);
  EXPECT_TRUE(f().ListBox2->isVisible());
  EXPECT_TRUE(f().Label11->isVisible());
  EXPECT_EQ(f().ListBox2->count(), int(zeph::diagrams::BpListLines(f().BpFile).size()));
  // A click just right of the fourth measurement selects its line.
  const QPoint at(f().BpMeasurementX[4] + 1, f().Frame.DiagramTop + 10);
  QMouseEvent click(QEvent::MouseButtonPress, at, f().PaintBox1->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(f().PaintBox1, &click);
  EXPECT_EQ(f().ListBox2->currentRow(), 4);

  press("BPHistogram2");
  ASSERT_NE(Charts, nullptr);
  EXPECT_TRUE(Charts->isVisible());
  int measured = 0;
  for (const auto& q : Charts->histograms().front().active.bins) measured += q;
  EXPECT_GT(measured, 0);

  forms.folder.write("data/watch/BPR1.dat", bytesOf(study.bp).left(29));  // two records and a part
  press("BPTrendDiagram2");
  EXPECT_EQ(notice(), "NO DATA IN BLOOD PRESSURE FILE...!");
  QFile::remove(forms.folder.file("data/watch/BPR1.dat"));
  press("BPHistogram2");
  EXPECT_EQ(notice(), "BPressure not present in the report!");
}

// The left edges of the runs of ink in `row` of `image` (pixels darker than the ground), runs closer
// than `gap` pixels counting as one: the words of a heading, the columns of a list line (a blank between
// two words is wider than three quarters of a character of a fixed-pitch font).
std::vector<int> inkRuns(const QImage& image, QRect row, int gap) {
  std::vector<int> starts;
  int last = -gap - 1;
  for (int x = row.left(); x <= row.right(); ++x) {
    bool ink = false;
    for (int y = row.top(); y <= row.bottom() && !ink; ++y) ink = qGray(image.pixel(x, y)) < 160;
    if (!ink) continue;
    if (x - last > gap) starts.push_back(x);
    last = x;
  }
  return starts;
}

// The heading " Sys    Dia      Mbp      Puls    Time" stands over the list's columns: each word starts
// where its column's values start (within half a character), its text as it is; the list's times keep
// their form ("23:0").
TEST_F(DiagramMenus, TheBloodPressureListsHeadingStandsOverItsColumns) {
  press("BPTrendDiagram2");
  QLabel* heading = f().Label11;
  QListWidget* list = f().ListBox2;
  ASSERT_TRUE(heading->isVisible() && list->isVisible());
  EXPECT_EQ(heading->text(), " Sys    Dia      Mbp      Puls    Time");
  ASSERT_GT(list->count(), 2);
  EXPECT_EQ(list->item(1)->text().section(' ', -1), "23:0");
  const int character = QFontMetrics(list->font()).horizontalAdvance(QLatin1Char('0'));
  const QImage words = heading->grab().toImage();
  const QImage lines = list->viewport()->grab().toImage();
  const qreal ratio = words.devicePixelRatio();
  // Both in the client's pixels: the heading's and the list's viewport's left edges apart.
  const int viewportLeft = list->viewport()->mapTo(f().Client, QPoint(0, 0)).x() - heading->x();
  const auto scaled = [&](std::vector<int> runs, int offset) {
    for (int& x : runs) x = int(x / ratio) + offset;
    return runs;
  };
  const std::vector<int> wordStarts =
      scaled(inkRuns(words, QRect(QPoint(0, 0), words.size()), int(ratio * character * 3 / 4)), 0);
  const QRect firstLine = list->visualItemRect(list->item(0));
  const QRect pixels(QPoint(int(firstLine.left() * ratio), int(firstLine.top() * ratio)),
                     QPoint(int(firstLine.right() * ratio), int(firstLine.bottom() * ratio)));
  const std::vector<int> columnStarts = scaled(inkRuns(lines, pixels, int(ratio * character * 3 / 4)), viewportLeft);
  ASSERT_EQ(wordStarts.size(), 5u);
  ASSERT_EQ(columnStarts.size(), 5u) << list->item(0)->text().toStdString();
  for (std::size_t k = 0; k < 5; ++k)
    EXPECT_LE(std::abs(wordStarts[k] - columnStarts[k]), character / 2 + 1)
        << "word " << k << " at " << wordStarts[k] << ", its column at " << columnStarts[k];
}

}  // namespace
}  // namespace zeph::test

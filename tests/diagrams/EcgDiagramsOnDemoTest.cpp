// The ECG diagrams of "&Sleep Apnoea Holter" and the ECG page of the analysis printout on the study of
// record 100's card (MIT-BIH record 100 in GR1): each draws the R-peak pass of the event review over the ECG
// channel, and what it draws is checked against the pass's own results.
#include "diagrams/core/PrintJobs.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "eventreview/core/RPeakPass.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "support/core/PdfFiles.h"
#include "viewer/GraphicSelect.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace zeph::test {
namespace {

using eventreview::RPeakState;

constexpr QRgb kNavy = 0xff000080;  // the RR histogram's bars
constexpr QRgb kBlue = 0xff0000ff;  // the smoothed trend
constexpr QRgb kRed = 0xffff0000;   // the scatter's points

class EcgDiagramsOnDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    f().resize(1200, 800);
    f().show();
    window.ExtractRecord100Study();
    window.dialogs.openAnswers.push_back(window.folder.file("data/watch/ECG11.dat"));
    QTest::mouseClick(f().BitBtn1, Qt::LeftButton);
    GSelect->SpeedButton1->click();
    ASSERT_EQ(f().GrActive[1], 1);
    ASSERT_EQ(f().GrSamples[1].at(0), 'E');
  }

  TForm1& f() const { return window.form(); }
  const RPeakState& pass() const { return f().rPeak(); }
  // "H&R-Deviation Index" is disabled whenever its menu opens: the item is pressed as it stands.
  void press(const char* item) {
    QAction* action = f().MenuItem(item);
    ASSERT_NE(action, nullptr) << item;
    action->setEnabled(true);
    action->trigger();
  }
  std::size_t beats() const {
    std::size_t n = 0;
    while (n < pass().RrSeries.size() && pass().RrSeries[n] != 0) ++n;
    return n;
  }
  const QImage& screen() const { return f().PaintBox1->Canvas.image(); }
  // The pass's intervals (from the second beat: the first beat's entry is its position) in the
  // histogram's bands of 50 ms, as the bars' heights at `cell` pixels a step.
  std::array<std::int32_t, 100> expectedBars(int cell) const {
    std::array<std::int64_t, 40> counts{};
    for (std::size_t k = 1; k < beats(); ++k) {
      const double ms = double(float(pass().RrSeries[k]) * pass().MsPerSample);
      if (ms > 0 && ms < 2000) ++counts[std::size_t(ms / 50)];
    }
    std::array<std::int32_t, 100> bars{};
    for (std::size_t b = 0; b < counts.size(); ++b) bars[b] = eventreview::HistogramBarHeight(counts[b], cell);
    return bars;
  }
  static int countPixels(const QImage& image, QRgb colour, QRect inside) {
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  void expectDetailsOfTheDelineation() const {
    const auto& d = pass().Delineation;
    const auto& shown = f().EcgData.details;
    EXPECT_GT(d.BeatCount, 0);
    EXPECT_EQ(shown.beatCount, std::uint32_t(d.BeatCount));
    EXPECT_EQ(shown.heartRate, std::uint32_t(d.MeanHr));
    EXPECT_EQ(shown.rr, std::uint32_t(d.MeanRr));
    EXPECT_EQ(shown.qrs, std::uint32_t(d.MeanQrs));
    EXPECT_EQ(shown.qt, std::uint32_t(d.MeanQt));
    EXPECT_EQ(shown.pq, std::uint32_t(d.MeanPq));
  }

  ImportWindow window;
};

TEST_F(EcgDiagramsOnDemo, RrHistogramDrawsTheBarsOfThePassOverGr1) {
  press("RRHistogram1");
  ASSERT_EQ(f().DiagramKind, 1);
  EXPECT_EQ(f().WorkWindow, 1);
  // Record 100 beats at about 75 a minute for almost 30 minutes.
  EXPECT_GT(beats(), 2000u);
  EXPECT_LT(beats(), 2400u);
  EXPECT_EQ(pass().HistogramBars, expectedBars(25));
  EXPECT_EQ(f().EcgData.HistogramBars, pass().HistogramBars);
  expectDetailsOfTheDelineation();

  // Each bar stands at its slot, as high as the pass made it.
  const auto& frame = f().Frame;
  const int slot = 20 * frame.DiagramCell / 40, base = frame.DiagramTop + 7 * frame.DiagramCell;
  int drawn = 0;
  for (int k = 0; k < 40; ++k) {
    const int x = frame.DiagramLeft + (k + 1) * slot - 1;
    int height = 0;
    while (height < 7 * frame.DiagramCell && screen().pixel(x, base - 2 - height) == kNavy) ++height;
    const int bar = pass().HistogramBars[std::size_t(k)];
    if (bar > 3) {
      EXPECT_NEAR(height, bar, 3) << "band " << k;
    }
    if (bar == 0) {
      EXPECT_EQ(height, 0) << "band " << k;
    }
    drawn += bar > 3;
  }
  EXPECT_GE(drawn, 3);
}

TEST_F(EcgDiagramsOnDemo, PulseAndDeviationTrendsRunBetweenThePassExtremes) {
  press("PulseDiagram1");
  ASSERT_EQ(f().DiagramKind, 2);
  const std::size_t n = beats();
  ASSERT_EQ(f().EcgData.HeartRates.size(), n + 1);
  EXPECT_TRUE(std::equal(pass().TrendSeries.begin(), pass().TrendSeries.begin() + std::ptrdiff_t(n),
                         f().EcgData.HeartRates.begin()));
  EXPECT_EQ(f().EcgData.HeartRates.back(), 0.0f);
  EXPECT_EQ(f().EcgData.HrMax, pass().HrMax);
  EXPECT_EQ(f().EcgData.HrMin, pass().HrMin);
  EXPECT_GT(pass().HrMax, pass().HrMin);
  expectDetailsOfTheDelineation();

  const auto curveBetween = [&](int high, int low) {
    const auto& frame = f().Frame;
    const QRect plot(frame.DiagramLeft + 1, frame.DiagramTop + 1, 10 * frame.DiagramSpan - 2, frame.DiagramHeight - 2);
    const int top = frame.valueY(high) - 2, bottom = frame.valueY(low) + 2;
    EXPECT_GT(countPixels(screen(), kBlue, plot.adjusted(0, top - plot.top(), 0, bottom - plot.bottom())), 100);
    EXPECT_EQ(countPixels(screen(), kBlue, plot.adjusted(0, 0, 0, top - 1 - plot.bottom())), 0);
    EXPECT_EQ(countPixels(screen(), kBlue, plot.adjusted(0, bottom + 1 - plot.top(), 0, 0)), 0);
  };
  curveBetween(pass().HrMax, pass().HrMin);

  press("HRVarIndex1");
  ASSERT_EQ(f().TrendKind, diagrams::TrendKind::HrDeviation);
  ASSERT_GT(beats(), 301u);
  EXPECT_EQ(f().EcgData.HrDevIndex, pass().HrDevIndex);
  EXPECT_GT(pass().HrDevMax, 100);
  EXPECT_LT(pass().HrDevMin, 100);
  curveBetween(pass().HrDevMax, pass().HrDevMin);
}

TEST_F(EcgDiagramsOnDemo, ScatterPlotsEveryPairOfSuccessiveIntervals) {
  press("RRIntervalAnalysis1");
  ASSERT_EQ(f().DiagramKind, 3);
  const std::size_t n = beats() - 1;  // intervals: from the second beat on
  const auto& rr = f().EcgData.RrSeries;
  ASSERT_EQ(rr.size(), n + 1);
  EXPECT_EQ(rr[0], pass().RrSeries[1]);
  expectDetailsOfTheDelineation();

  const auto& frame = f().Frame;
  const int L = frame.DiagramLeft, T = frame.DiagramTop, W = frame.ScatterWidth, H = frame.ScatterHeight;
  const double msPerSample = pass().MsPerSample;
  int missing = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    EXPECT_LE(rr[i] * msPerSample, 2000.0);
    const int x = int(std::trunc(L + rr[i] * msPerSample * W * 0.0005));
    const int y = int(std::trunc(T + H - rr[i + 1] * msPerSample * W * 0.0005));
    missing += screen().pixel(x, y) != kRed;
  }
  EXPECT_EQ(missing, 0);
  EXPECT_GT(countPixels(screen(), kRed, QRect(L + 1, T + 1, W - 2, H - 2)), 20);
}

TEST_F(EcgDiagramsOnDemo, TheEcgPagePrintsTheDiagramsAndTheScreenHistogramKeepsItsOwnCell) {
  diagrams::RecordingPrintJobs jobs(300, 2480, 3508);
  diagrams::PrintoutRequest ecg;
  ecg.ecg = true;
  f().PrintAnalysisPages(jobs, ecg, "Dr. Petrova");
  ASSERT_EQ(jobs.titles(), std::vector<QString>{"ECG Analysis..."});
  const QImage& page = jobs.jobs().front().page;
  const QRect all = page.rect();
  EXPECT_GT(countPixels(page, kNavy, all), 1000) << "histogram bars";
  EXPECT_GT(countPixels(page, kBlue, all), 200) << "heart-rate curve";
  EXPECT_GT(beats(), 2000u);
  expectDetailsOfTheDelineation();

  // The bars of the screen's histogram are scaled by the screen's cell, whatever the page left.
  press("RRHistogram1");
  EXPECT_EQ(pass().HistogramBars, expectedBars(25));
}

TEST_F(EcgDiagramsOnDemo, TheReportFormsEcgAnalysisBoxPrintsItsPortraitPageThroughSetUp) {
  Form6->show();
  ASSERT_TRUE(Form6->CheckBox1->isVisible());
  ASSERT_TRUE(Form6->CheckBox1->isEnabled()) << "GR1 holds the ECG channel";
  for (QCheckBox* box : {Form6->CheckBox2, Form6->CheckBox3, Form6->CheckBox4}) {
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isEnabled()) << "only the apnoea summary offers " << box->text().toStdString();
  }
  QTest::mouseClick(Form6->CheckBox1, Qt::LeftButton);
  ASSERT_TRUE(Form6->CheckBox1->isChecked());
  window.dialogs.printerAnswers = {true};
  window.dialogs.printToFile = window.folder.file("ecg.pdf");
  QTest::mouseClick(Form6->SpeedButton3, Qt::LeftButton);

  const QStringList files = QDir(window.folder.path()).entryList({"ecg-*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files, QStringList{"ecg-01.pdf"});
  const QString pdf = window.folder.file(files.front());
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const QSizeF page = PdfPageSize(pdf);
  EXPECT_LT(page.width(), page.height()) << "portrait";
  PdfPagesToPng(pdf, window.folder.file("ecg"), 100);
  const QImage picture(window.folder.file("ecg-1.png"));
  ASSERT_FALSE(picture.isNull());
  int bars = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      bars += c.red() < 40 && c.green() < 40 && c.blue() > 100 && c.blue() < 160;
    }
  EXPECT_GT(bars, 1000) << "the RR histogram's navy bars";
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form6->CheckBox1->isChecked());
  EXPECT_FALSE(Form6->CheckBox1->isEnabled());
  EXPECT_GT(beats(), 2000u) << "the page drew the R-peak pass of the demo's ECG";
}

// "Arrow" runs the R-peak pass over GR1, the ECG Analysis page of the report form runs it again and
// the RR histogram a third time: GR1 keeps the recorded samples, and each pass measures the recorded
// ECG, so the printed "ECG details" are those of the record.
TEST_F(EcgDiagramsOnDemo, EveryPassAfterTheArrowMeasuresTheRecordedEcg) {
  const QByteArray recorded = window.folder.read("data/watch/ECG11.dat");
  eventreview::EcgDelineation expected;
  eventreview::DelineateBeats(expected, std::span(reinterpret_cast<const std::uint8_t*>(recorded.data()), recorded.size()));
  ASSERT_GT(expected.MeanQrs, 0);
  const auto expectRecordedDetails = [&](const char* after) {
    const auto& shown = f().EcgData.details;
    EXPECT_EQ(shown.beatCount, std::uint32_t(expected.BeatCount)) << after;
    EXPECT_EQ(shown.rr, std::uint32_t(expected.MeanRr)) << after;
    EXPECT_EQ(shown.qrs, std::optional<std::uint32_t>(expected.MeanQrs)) << after;
    EXPECT_EQ(shown.qt, std::optional<std::uint32_t>(expected.MeanQt)) << after;
    EXPECT_EQ(shown.pq, std::optional<std::uint32_t>(expected.MeanPq)) << after;
    EXPECT_EQ(shown.heartRate, std::uint32_t(expected.MeanHr)) << after;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(f().GrSamples[1].data()), recorded.size()), recorded) << after;
  };

  QTest::mouseClick(f().SpeedButton8, Qt::LeftButton);
  ASSERT_TRUE(SigAnalyse->isVisible());
  SigAnalyse->Timer1Timer();  // the analysis window opens the record at its timer's tick
  ASSERT_EQ(f().EventMarks.size(), std::size_t(f().GrBufferSize[1]));
  const std::vector<std::uint8_t> arrowsMap = f().EventMarks;

  QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
  ASSERT_TRUE(Form6->isVisible());
  ASSERT_TRUE(Form6->CheckBox1->isEnabled());
  QTest::mouseClick(Form6->CheckBox1, Qt::LeftButton);
  window.dialogs.printerAnswers = {true};
  window.dialogs.printToFile = window.folder.file("ecg.pdf");
  QTest::mouseClick(Form6->SpeedButton3, Qt::LeftButton);
  ASSERT_TRUE(window.folder.exists("ecg-01.pdf"));
  expectRecordedDetails("the printout");  // the page drew these details
  EXPECT_EQ(f().EventMarks, arrowsMap);

  press("RRHistogram1");
  expectRecordedDetails("the RR histogram");
  EXPECT_EQ(f().EventMarks, arrowsMap);
}

}  // namespace
}  // namespace zeph::test

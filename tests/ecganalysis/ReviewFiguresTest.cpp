// The figures a reviewer reads on the demo card's record (MIT-BIH 119, ventricular bigeminy and
// trigeminy) in the analysis window and its report: the mean heart-rate trend, the RR row under the
// strip during a search, the printed row "Print sel." after a reopening, and the strips printed for a
// VES marked for itself that begins a bigeminy.
#include "AnalysisWindowFixture.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/report/ReportRecord.h"
#include "ecganalysis/report/ReportStripPages.h"
#include "ecganalysis/review/StripAnnotations.h"
#include "support/core/PdfFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>

using namespace zeph::ecganalysis;

namespace {

struct ReviewFigures : zeph::test::AnalysisWindow {
  void SetUp() override {
    AnalysisWindow::SetUp();
    for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
      QFile in(zeph::test::testDataPath(QString("mitdb119/") + name));
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      folder.write(QString("data/watch/") + name, in.readAll());
    }
  }
  // The first VES that begins a ventricular bigeminy, at least `from` samples in.
  std::int64_t BigeminyStart(std::int64_t from) const {
    for (std::int64_t r = First(kCodeVes, from); r > 0; r = First(kCodeVes, r + 1))
      if (S().MarkStream[r + 1] == kVBigeminy) return r;
    return -1;
  }
  // Shows `sample` a fifth of the strip from its left edge and picks the beat there.
  void Pick(std::int64_t sample) {
    SigAnalyse->ScrollBar1->setValue(static_cast<int>(sample - R().Strip.Width / 5));
    ClickStrip(sample);
  }
  // The RR intervals (green) and rates (maroon) under the strip as it stands, left to right.
  QStringList RrRow() {
    const AnnotationContext context{SigAnalyse->Chart2->PlotRect(), true, {S().RecordStartHour, S().RecordStartMinute},
                                    ScreenTextMetrics()};
    QStringList row;
    for (const AnnotationText& t : AnnotateStrip(S(), R(), context).texts)
      if (t.colour == QColor(0, 128, 0) || t.colour == QColor(128, 0, 0)) row << t.text;
    return row;
  }
  // "Рапорт", then PRINT into a PDF of the program folder.
  QString PrintReport(const QString& name) {
    QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
    const QString pdf = folder.file(name);
    dialogs.printerAnswers = {true};
    dialogs.printToFile = pdf;
    Form6->BitBtn1->click();
    return pdf;
  }
};

}  // namespace

// The green "Avr" line is each column's mean 10-beat rate: it lies between the highest and the lowest
// rate of the column, not along the chart's bottom, and breaks where a column holds no rate.
TEST_F(ReviewFigures, TheMeanTrendLiesBetweenTheHighestAndTheLowestRate) {
  Open();
  const RhythmState& t = S().Rhythm;
  int withRate = 0, without = 0;
  for (std::size_t c = 0; c + 10 < t.HrColumnMax.size(); ++c) {
    if (t.HrColumnMax[c] == 0) {
      ASSERT_EQ(t.HrColumnMean[c], 0) << c;
      ++without;
      continue;
    }
    ASSERT_GE(t.HrColumnMean[c], t.HrColumnMin[c]) << c;
    ASSERT_LE(t.HrColumnMean[c], t.HrColumnMax[c]) << c;
    ++withRate;
  }
  EXPECT_GT(withRate, 500);
  EXPECT_GT(without, 0) << "columns within the long intervals of the bigeminy";

  SigAnalyse->CheckBox1->click();  // "Max" off
  SigAnalyse->CheckBox2->click();  // "Min" off: only "Avr" is drawn
  const QImage& picture = SigAnalyse->Chart1->Picture();
  const QRect plot = SigAnalyse->Chart1->PlotRect();
  int green = 0, atBottom = 0;
  for (int x = plot.left(); x <= plot.right(); ++x)
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
      if (picture.pixelColor(x, y) != QColor(0, 128, 0)) continue;
      ++green;
      atBottom += y >= plot.bottom() - 2;
    }
  EXPECT_GT(green, 500);
  EXPECT_LT(atBottom * 20, green) << "the lowest rate of the record is the chart's bottom";
}

// While a search marks the beats like a picked VES "F", the RR row under the strip reads the intervals
// between the beats as they are classified, as it does once Esc has taken the marks back.
TEST_F(ReviewFigures, TheRrRowDuringASearchCountsTheFoundBeats) {
  Open();
  const std::int64_t ves = BigeminyStart(0);
  ASSERT_GT(ves, 0);
  Pick(ves);
  const std::int64_t position = R().Strip.Position;
  QTest::keyClick(SigAnalyse, Qt::Key_F2);
  ASSERT_EQ(R().Strip.Position, position);
  int found = 0;
  for (std::int64_t s = position; s < position + R().Strip.Samples(); ++s) found += S().MarkStream[s] == kCodeFound;
  ASSERT_GE(found, 3) << "the bigeminy's VES on the strip are found";
  const QStringList searching = RrRow();

  QTest::keyClick(SigAnalyse, Qt::Key_Escape);
  ASSERT_EQ(std::count(S().MarkStream.begin(), S().MarkStream.end(), kCodeFound), 0);
  SigAnalyse->ScrollBar1->setValue(static_cast<int>(position));
  const QStringList classified = RrRow();
  ASSERT_GE(classified.size(), 2 * 8);
  EXPECT_EQ(searching.join(' ').toStdString(), classified.join(' ').toStdString());
}

// After a reopening the window's last row shows found beats ("Founded", 0); the printed row "Print
// sel." still counts the reasons of the print marks, as "Печ." shows them.
TEST_F(ReviewFigures, ThePrintedPrintRowCountsThePrintMarksAfterAReopening) {
  Open();
  std::int64_t beat = 2000;
  for (int mark = 0; mark < 3; ++mark) {
    beat = First(kCodeNn, beat + 3000);
    Pick(beat);
    QTest::keyClick(SigAnalyse, Qt::Key_F5);
    ASSERT_EQ(PrintReasons(Form1->Analysis.MarkStream, beat), kReasonBeat);
  }
  EXPECT_EQ(Label("Label98")->text(), "3");
  SigAnalyse->close();
  Open();
  ASSERT_EQ(Label("Label85")->text(), "Founded");
  ASSERT_EQ(Label("Label98")->text(), "0");

  const QString pdf = PrintReport("report.pdf");
  const QString overview = zeph::test::PdfPageText(pdf, 2);
  ASSERT_TRUE(overview.contains("Print sel."));
  const QString row = overview.section('\n', overview.left(overview.indexOf("Print sel.")).count('\n'),
                                       overview.left(overview.indexOf("Print sel.")).count('\n'));
  EXPECT_EQ(row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).last(), "3") << row.toStdString();

  QTest::mouseClick(SigAnalyse->SpeedButton10, Qt::LeftButton);  // "Печ."
  EXPECT_EQ(Label("Label98")->text(), "3");
}

// A VES marked for itself that begins a bigeminy prints a "VES" strip and a "VES bigeminy" strip; both
// show the marked VES and the RR interval that ends at it.
TEST_F(ReviewFigures, BothStripsOfAMarkedVesThatBeginsABigeminyShowIt) {
  Open();
  const std::int64_t ves = BigeminyStart(0);
  ASSERT_GT(ves, 0);
  Pick(ves);
  QTest::keyClick(SigAnalyse, Qt::Key_F5);
  ASSERT_TRUE(SigAnalyse->PopupMenu3->isVisible()) << "the beat and its series";
  QAction* beatItem = nullptr;
  for (QAction* item : SigAnalyse->PopupMenu3->actions())
    if (item->text() == QString::fromUtf8("Основно събитие")) beatItem = item;
  ASSERT_TRUE(beatItem);
  beatItem->trigger();
  SigAnalyse->PopupMenu3->hide();
  ASSERT_EQ(PrintReasons(Form1->Analysis.MarkStream, ves), kReasonBeat);

  std::int64_t ahead = ves - 1;
  while (!IsBeatCode(S().MarkStream[ahead])) --ahead;
  ReportContext context;
  context.geometry = SetupPrinterMetrics(zeph::platform::PageMetrics{300, 300, 2362, 3389, false});
  const auto strips = CollectReportStrips(context, ReportRecordOf(S()), false, true);
  ASSERT_EQ(strips.size(), 2u);
  for (const ReportStrip& strip : strips) {
    SCOPED_TRACE(strip.EventName.toStdString());
    EXPECT_LT(strip.StartSample, ahead) << "the beat ahead of the VES is on the strip";
    EXPECT_GT(strip.StartSample + strip.MarkIndex, ahead) << "the mark stands at the VES";
  }

  const QString pdf = PrintReport("strips.pdf");
  const QString page = zeph::test::PdfPageText(pdf, 3);
  EXPECT_TRUE(page.contains(QString::fromUtf8("VES бигеминия")));
  EXPECT_TRUE(page.contains(QRegularExpression("\\bVES\\b(?! би)")));
}

// The demo card, the record's first 29 min 50 s as its card holds them, started at 9:30: the results
// page's counts stay, and each episode's rate is the mean heart rate of its RR intervals, from its first
// VES to its last. The fastest bigeminy, 9:49:12, runs eight intervals over 869 samples (70.8 bpm); the
// longest trigeminy, 9:45:46, 21 over 2454 (65.8 bpm).
TEST_F(ReviewFigures, TheDemoCardsEpisodeRatesAreThoseOfTheirRrIntervals) {
  for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
    QFile in(zeph::test::testDataPath(QString("mitdb119/") + name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    folder.write(QString("data/watch/") + name, QByteArray("E\0\x0E\x0C\x09\x1E\x56N", 8) + in.readAll().mid(8, 229120));
  }
  Open();
  QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
  const ReportStatistics& stats = Form1->ReportStats;
  ASSERT_EQ(stats.Duration, "0:29:50");
  EXPECT_EQ(stats.Ves.Count, 441);
  EXPECT_EQ(stats.MeanHr, 66);
  EXPECT_EQ(stats.VBigeminy.Count, 16);
  EXPECT_EQ(stats.VTrigeminy.Count, 18);
  struct Row {
    const char* what;
    const QString& time;
    std::int32_t hr;
    const char* expectedTime;
    std::int32_t expectedHr;
  };
  const Row rows[] = {
      {"the fastest bigeminy", stats.VBigeminy.ExtremeTime, stats.VBigeminy.ExtremeHr, "9:49:12", 70},
      {"the longest bigeminy", stats.VBigeminy.LongestTime, stats.VBigeminy.LongestHr, "9:52:09", 64},
      {"the longest trigeminy", stats.VTrigeminy.LongestTime, stats.VTrigeminy.LongestHr, "9:45:46", 65},
      {"the fastest trigeminy", stats.VTrigeminy.ExtremeTime, stats.VTrigeminy.ExtremeHr, "9:49:29", 68},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.time, row.expectedTime) << row.what;
    EXPECT_EQ(row.hr, row.expectedHr) << row.what;
  }
  EXPECT_EQ(stats.Tachycardia.Count, Form1->Analysis.EventRowCount[kRowTachycardia]);
  EXPECT_EQ(stats.Bradycardia.Count, Form1->Analysis.EventRowCount[kRowBradycardia]);
}

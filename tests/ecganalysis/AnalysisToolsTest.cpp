// The review tools of the analysis window as a reviewer reaches them, on record 100 of the MIT-BIH
// database: keys, print marks and chosen strips, the similar-beat search, the page view and its zone,
// the measuring mode, the bulk deletions, the charts, the VES groups and the dominant VES.
#include "AnalysisWindowFixture.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/review/SearchPatternChart.h"
#include "platform/PaintBox.h"
#include "recorder/formats/ChannelHeader.h"
#include "support/core/LanguageGuard.h"
#include "support/core/PdfFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace zeph::ecganalysis;

namespace {

// Adds helpers to the shared analysis-window fixture. They count codes in the mark stream, scroll
// samples into reach, look for colours in the strip's picture, compute search slopes, and make
// page-view zones. Every test below opens record 100 through Open() first.
struct AnalysisTools : zeph::test::AnalysisWindow {
  // Counts every sample of the mark stream that holds `code`. The stream has one byte per sample,
  // so Count(0) equal to S().N means every byte is clear.
  int Count(std::uint8_t code) const {
    return static_cast<int>(std::count(S().MarkStream.begin(), S().MarkStream.end(), code));
  }
  // Shows `sample` near the strip's left edge, so that clicks reach it.
  void Show(std::int64_t sample) { SigAnalyse->ScrollBar1->setValue(static_cast<int>(sample - 100)); }
  // The strip's picture holds the colour somewhere in the area.
  bool StripHas(QRect area, QColor colour) const {
    // Taken by reference, so each call reads the strip as it is drawn at that moment.
    const QImage& picture = SigAnalyse->Chart2->Picture();
    // QRect::right() and bottom() are the last pixels inside the area, so both loops include the
    // edges.
    for (int x = area.left(); x <= area.right(); ++x)
      for (int y = area.top(); y <= area.bottom(); ++y)
        if (picture.pixelColor(x, y) == colour) return true;
    // Reached when no pixel in the area has the colour exactly, alpha included.
    return false;
  }
  static QPoint Centre(QWidget* w) { return w->rect().center(); }
  // The slope the search compares at sample i of channel 1.
  int Slope(std::int64_t i) const { return (S().Channel1[i + 4] - S().Channel1[i]) / 4 + 128; }
  // The sample the last step went to.
  std::int64_t Stepped() const { return R().Strip.Position + R().EventOffset; }
  // Picks the first normal beat after `from` and searches for its like with F2 (normal tolerance).
  void SearchLike(std::int64_t from) {
    // Show puts the beat 100 samples after the strip's first sample, so the click at the beat's
    // sample lands inside the plot.
    const std::int64_t beat = First(kCodeNn, from);
    Show(beat);
    ClickStrip(beat);
    // The search's result is the set of kCodeFound marks, which the tests count and step through.
    QTest::keyClick(SigAnalyse, Qt::Key_F2);
  }
  // Drags a zone with the right button from `from` to `to` on the page view (opened first where it is
  // not shown): the page-zone menu opens.
  void DragPageZone(QPoint from, QPoint to) {
    // SpeedButton12 is pressed only while PageViewActive is false, so a second drag in the same
    // test does not press it again.
    if (!SigAnalyse->Pages.PageViewActive) QTest::mouseClick(SigAnalyse->SpeedButton12, Qt::LeftButton);
    // A press, a move and a release with the right button: without the move between them no zone
    // is dragged out.
    QTest::mousePress(SigAnalyse->Chart3, Qt::RightButton, {}, from);
    QTest::mouseMove(SigAnalyse->Chart3, to);
    QTest::mouseRelease(SigAnalyse->Chart3, Qt::RightButton, {}, to);
    // ASSERT in a void helper only returns from the helper. The calling test goes on and then
    // fails on its own checks.
    ASSERT_TRUE(SigAnalyse->PopupMenu2->isVisible());
  }
  // From row 4 to row 5 of the page view.
  void DragPageZone() {
    // Rows are counted from the plot's top starting at 0, and each point sits 5 pixels into its
    // row. The zone runs from x = left+100 in row 4 to x = left+400 in row 5.
    const zeph::ecganalysis::PageGeometry g = SigAnalyse->PageGeometryNow();
    DragPageZone({g.plot.left() + 100, g.plot.top() + 4 * g.RowHeight() + 5},
                 {g.plot.left() + 400, g.plot.top() + 5 * g.RowHeight() + 5});
    // An empty or reversed zone would make CountInZone read nothing, so the zone's order is
    // checked here.
    ASSERT_LT(R().ZoneStart, R().ZoneEnd);
  }
  int CountInZone(std::uint8_t code) const {
    // Counts over the half-open range [ZoneStart, ZoneEnd), reading the mark stream directly.
    int n = 0;
    for (std::int64_t i = R().ZoneStart; i < R().ZoneEnd; ++i) n += S().MarkStream[i] == code;
    return n;
  }
  // The record's slopes from 2 W before the event stepped to, as the pattern chart shows them.
  void ExpectRecordBesidePattern(std::int64_t event) const {
    // Series14 is the blue line (see the colours checked in the stepping test). It holds the
    // record beside the red pattern lines.
    const auto& line = SigAnalyse->PatternChart.Series14.points;
    // The line has exactly kPatternChartPoints points, one for each compared slope position.
    ASSERT_EQ(line.size(), std::size_t(kPatternChartPoints));
    // Point k has x = k and y = the slope at event − 2·W + k. A slope is (c[i+4] − c[i])/4 + 128:
    // a rise of 40 gives 138. Integer division truncates toward zero, so a fall of 6 gives −1 and
    // then 127.
    for (int k = 0; k < kPatternChartPoints; ++k)
      ASSERT_EQ(line[std::size_t(k)], QPoint(k, Slope(event - 2 * S().W() + k))) << k;
  }
};

}  // namespace

// The numeric pad's 6 and 4 step forward and back through the selected row's events, as the arrow
// keys do. Letters and the plain digit keep or take their own commands.
TEST_F(AnalysisTools, KeysFollowTheirVirtualKeyCodes) {
  Open();
  // Choosing the "Pause" row makes the steps go to pauses, whose positions the strip then shows.
  QTest::mouseClick(Label("Label15"), Qt::LeftButton);  // "Pause"
  SigAnalyse->ScrollBar1->setValue(kStripScrollMin);
  QTest::keyClick(SigAnalyse, Qt::Key_6, Qt::KeypadModifier);
  const std::int32_t pause = R().Strip.Position;
  EXPECT_NE(pause, kStripScrollMin) << "numeric 6 steps to the pause";
  SigAnalyse->ScrollBar1->setValue(kStripScrollMin);
  QTest::keyClick(SigAnalyse, Qt::Key_Right);
  EXPECT_EQ(R().Strip.Position, pause) << "as the right arrow does";
  // Starting one sample past the pause makes the backward step land on that same pause, not on an
  // earlier one.
  SigAnalyse->ScrollBar1->setValue(pause + 1);
  QTest::keyClick(SigAnalyse, Qt::Key_4, Qt::KeypadModifier);
  EXPECT_EQ(R().Strip.Position, pause) << "numeric 4 steps back to it";

  // The record needs a VES after sample 1000; the assertion stops the test before indexing with a
  // bad position.
  const std::int64_t ves = First(kCodeVes, 1000);
  ASSERT_GT(ves, 0);
  Show(ves);
  ClickStrip(ves);
  // A click on a beat rewrites its byte in the stream as kCodePicked until a command relabels it.
  ASSERT_EQ(S().MarkStream[ves], kCodePicked);
  QTest::keyClick(SigAnalyse, Qt::Key_S);
  EXPECT_EQ(S().MarkStream[ves], kCodePicked) << "S has no command";
  // Without the keypad modifier the digit opens no dialog. An empty message list is the only sign
  // checked.
  QTest::keyClick(SigAnalyse, Qt::Key_6);
  EXPECT_TRUE(dialogs.messages.empty()) << "the digit 6 is not the numeric pad's";
  // With a VES picked, F10 removes the whole class, so no kCodeVes byte is left anywhere in the
  // record.
  QTest::keyClick(SigAnalyse, Qt::Key_F10);
  EXPECT_EQ(Count(kCodeVes), 0) << "F10 with a VES picked deletes every VES";
  // The menu item's caption is compared in the interface's Bulgarian wording. Label72 then shows
  // the class's count as 0.
  EXPECT_EQ(SigAnalyse->DeleteAll1->text(), QString::fromUtf8("Изтриване на всички VES"));
  EXPECT_EQ(Label("Label72")->text(), "0");
}

// F10 acts on the pick's class. A pick with no beat under it removes only the pick mark and leaves
// every beat class as it was.
TEST_F(AnalysisTools, F10WithAFreeSamplePickedTakesOnlyThatSample) {
  Open();
  const std::int64_t beat = First(kCodeNn, 2000);
  const std::int64_t next = First(kCodeNn, beat + 1);
  Show(beat);
  // Beats at 2100 and 2200, for example, give 2150. That is far enough from both that the click
  // finds no beat.
  const std::int64_t free = (beat + next) / 2;  // half way between two beats: no beat in reach
  ClickStrip(free);
  // SelectedBeatCode 0 is how the window records a pick with no beat under it.
  ASSERT_EQ(R().SelectedBeatCode, 0);
  // The sum over NN, SVES and VES is taken before F10 and compared after it, so a loss in any
  // class shows.
  const int beats = Count(kCodeNn) + Count(kCodeSves) + Count(kCodeVes);
  QTest::keyClick(SigAnalyse, Qt::Key_F10);
  EXPECT_EQ(Count(kCodeNn) + Count(kCodeSves) + Count(kCodeVes), beats) << "the unmarked samples are no class";
  // The pick mark itself is gone, although no class changed.
  EXPECT_EQ(Count(kCodePicked), 0);
}

// F5 on a picked beat adds a print reason without changing the beat's class. The print row, the
// strip label and the row's delete menu all follow it.
TEST_F(AnalysisTools, F5MarksAPickedBeatForPrintingAndTheRowShowsIt) {
  Open();
  const std::int64_t beat = First(kCodeNn, 3000);
  Show(beat);
  ClickStrip(beat);
  QTest::keyClick(SigAnalyse, Qt::Key_F5);
  // PrintReasons reads the reasons stored for that sample. kReasonBeat alone means only this mark
  // was added.
  EXPECT_EQ(PrintReasons(Form1->Analysis.MarkStream, beat), kReasonBeat);
  // The class byte stays NN: the print mark is stored apart from the beat's code.
  EXPECT_EQ(S().MarkStream[beat], kCodeNn);
  // Label85 names the print row, and Label98 counts its one marked beat.
  EXPECT_EQ(Label("Label85")->text(), "Sel. for Print");
  EXPECT_EQ(Label("Label98")->text(), "1");
  const QRect plot = SigAnalyse->Chart2->PlotRect();
  // x is taken as one pixel per sample from the strip's position. Unlike the relabel helper, no
  // decimation is divided out here.
  const int x = plot.left() + static_cast<int>(beat - R().Strip.Position);
  // A 60×16 pixel box starting 19 pixels right of the beat and 23 below the plot's top must hold
  // the dark red of the label.
  EXPECT_TRUE(StripHas(QRect(x + 19, plot.top() + 23, 60, 16), QColor(128, 0, 0))) << "\" NORM: \" beside the beat";

  // SpeedButton10 selects the print row: the panel caption changes and SelectedRowKey takes the
  // print row's key.
  QTest::mouseClick(SigAnalyse->SpeedButton10, Qt::LeftButton);
  EXPECT_EQ(SigAnalyse->Panel5Caption->text(), "PRINT sel.");
  EXPECT_EQ(R().SelectedRowKey, 49);

  // A right click on the row's label opens its own menu, PopupMenu5.
  QTest::mouseClick(Label("Label85"), Qt::RightButton);
  ASSERT_TRUE(SigAnalyse->PopupMenu5->isVisible());
  EXPECT_EQ(SigAnalyse->Delete3->text(), QString::fromUtf8("Изтриване на маркираните за печат"));
  // trigger() runs the item without the menu closing itself, so the menu is hidden by hand before
  // the checks.
  SigAnalyse->Delete3->trigger();
  SigAnalyse->PopupMenu5->hide();
  // After the delete the sample has no print reason left, and the row's count reads 0.
  EXPECT_EQ(PrintReasons(Form1->Analysis.MarkStream, beat), 0);
  EXPECT_EQ(Label("Label98")->text(), "0");
}

// Two picks in view make a span. F5 then offers the span as a strip ("Епоха N [s]") instead of
// marking one beat, and the chosen strip is marked in the stream and stored for the report.
TEST_F(AnalysisTools, AStripOfTwoPicksIsChosenStoredAndLabelled) {
  Open();
  const std::int64_t first = First(kCodeNn, 5000);
  std::int64_t second = First(kCodeNn, first + 654 - 17);  // the second pick's span ends 5.1 s in
  Show(first);
  ClickStrip(first);
  ClickStrip(second);
  // ARTEFACT2 is enabled only when the two picks form a span, so the menu below can offer the
  // strip.
  ASSERT_TRUE(SigAnalyse->ARTEFACT2->isEnabled()) << "two picks in view make a span";
  QTest::keyClick(SigAnalyse, Qt::Key_F5);
  // With a span picked, F5 opens PopupMenu3 instead of marking the beat.
  ASSERT_TRUE(SigAnalyse->PopupMenu3->isVisible());
  QAction* strip = nullptr;
  // Every item is scanned, so if several start with the prefix, the last one wins.
  for (QAction* item : SigAnalyse->PopupMenu3->actions())
    if (item->text().startsWith(QString::fromUtf8("Епоха "))) strip = item;
  ASSERT_NE(strip, nullptr);
  // Samples count 7.8 ms each and the result is truncated to whole seconds. A span of 654 samples
  // gives 5101.2 ms, then 5.1012, then 5.
  const int seconds = static_cast<int>((R().ArtefactSpanEnd - first) * 7.8 * 0.001);
  EXPECT_EQ(strip->text(), QString::fromUtf8("Епоха ") + QString::number(seconds) + " [s]");
  strip->trigger();
  SigAnalyse->PopupMenu3->hide();
  // The chosen-strip code is written 9 samples before the first pick, not on the pick itself.
  EXPECT_EQ(S().MarkStream[first - 9], kChosenStrip);
  bool stored = false;
  // The loop ORs over all entries, so any one selection with this start and length is enough.
  for (const auto& entry : Form1->PrintSelections) stored = stored || (entry.start == first && entry.length == seconds);
  EXPECT_TRUE(stored) << "the report prints the strip";
  EXPECT_EQ(PrintReasons(Form1->Analysis.MarkStream, first), kReasonChosenStrip);
}

// CheckBox4 writes automatic print marks, each 13 samples after a beat, and takes them out again.
// The report dialog's matching option is enabled and checked only while the marks are there.
TEST_F(AnalysisTools, AutomaticPrintMarksToggleWithTheCheckBox) {
  Open();
  QTest::mouseClick(SigAnalyse->CheckBox4, Qt::LeftButton);
  int marks = 0;
  // The bound i + 13 < N keeps the offset read inside the stream. Only marks that follow a beat
  // are counted.
  for (std::int64_t i = 0; i + 13 < S().N; ++i) marks += S().MarkStream[i + 13] == kPrintMark && IsBeatCode(S().MarkStream[i]);
  EXPECT_GT(marks, 0) << "the extreme values are marked";
  EXPECT_TRUE(Form6->CheckBox6->isChecked()) << "the report prints the extremes";
  EXPECT_TRUE(Form6->CheckBox6->isEnabled());
  QTest::mouseClick(SigAnalyse->CheckBox4, Qt::LeftButton);
  marks = 0;
  // The second count takes any print mark at that offset, beat or not, so leftovers of any kind
  // show.
  for (std::int64_t i = 0; i + 13 < S().N; ++i) marks += S().MarkStream[i + 13] == kPrintMark;
  EXPECT_EQ(marks, 0) << "and unmarked again";
  EXPECT_FALSE(Form6->CheckBox6->isEnabled());
}

// F2 marks every beat like the picked one as kCodeFound and shows the count. SpeedButton28
// searches on to the end, and Esc removes the marks while the window stays open.
TEST_F(AnalysisTools, TheSearchFindsTheBeatsLikeThePickedOne) {
  Open();
  const std::int64_t beat = First(kCodeNn, 4000);
  Show(beat);
  ClickStrip(beat);
  QTest::keyClick(SigAnalyse, Qt::Key_F2);
  const int found = Count(kCodeFound);
  EXPECT_GT(found, 100) << "record 100 is mostly like its normal beats";
  // The row's label and the status panel must show the same number. "Founded : " is the exact
  // status text.
  EXPECT_EQ(Label("Label98")->text(), QString::number(found));
  EXPECT_EQ(SigAnalyse->StatusPanel0->text(), "Founded : " + QString::number(found));
  // After a search the selected row becomes the found-beats row, keyed by kCodeFound.
  EXPECT_EQ(R().SelectedRowKey, kCodeFound);
  // SpeedButton7 starts a search, and it is disabled while the results are shown.
  EXPECT_FALSE(SigAnalyse->SpeedButton7->isEnabled());
  // Continuing from the last match runs off the record's end, and Edit4 then reads "EndOfFile".
  QTest::mouseClick(SigAnalyse->SpeedButton28, Qt::LeftButton);
  EXPECT_EQ(SigAnalyse->Edit4->text(), "EndOfFile") << "the search went on from the end";
  QTest::keyClick(SigAnalyse, Qt::Key_Escape);
  EXPECT_EQ(Count(kCodeFound), 0) << "Esc takes the marks back";
  EXPECT_TRUE(SigAnalyse->isVisible()) << "Esc never closes the window";
}

// With nothing to search for (no pick, the pick scrolled off the strip, or too little of it left on
// the strip) the search finds nothing and the status bar says why beside the count, in the
// interface's language.
TEST_F(AnalysisTools, ASearchWithNothingToSearchForSaysWhy) {
  // Each case is run in both interface languages. The status text is compared with the text for
  // that language.
  Open();
  const std::int64_t beat = First(kCodeNn, 4000);
  struct Case {
    const char* what;
    std::function<void()> prepare;  // after the pick
    const char* bulgarian;
    const char* english;
  };
  // Read lazily, after the pick, because SelectionSpans[0] is only filled by the click in each
  // case.
  const auto pickedSpan = [&] { return R().SelectionSpans[0]; };
  const Case cases[] = {
      {"pick scrolled off", [&] { SigAnalyse->ScrollBar1->setValue(static_cast<int>(beat + 5000)); },
       "избраният удар не е на лентата: върнете се до него или изберете отново",
       "the picked beat is not on the strip: scroll back to it or pick again"},
      {"three samples left", [&] { SigAnalyse->ScrollBar1->setValue(pickedSpan().End - 3); },
       "на лентата е видима твърде малка част от избрания удар", "too little of the picked beat is on the strip"},
  };
  for (const int language : {0, 1}) {
    zeph::test::LanguageGuard guard(language);
    for (const Case& c : cases) {
      Show(beat);
      ClickStrip(beat);
      // Each case must start from exactly one pick, so a pick left over from an earlier case would
      // fail here.
      ASSERT_EQ(R().SelectionCount, 1);
      // Either the strip moves 5000 samples past the beat, or it moves to three samples before the
      // picked span's end.
      c.prepare();
      QTest::keyClick(SigAnalyse, Qt::Key_F2);
      EXPECT_EQ(SigAnalyse->StatusPanel0->text(),
                "Founded : 0 - " + QString::fromUtf8(language == 0 ? c.bulgarian : c.english)) << c.what;
      EXPECT_EQ(Count(kCodeFound), 0) << c.what;
      EXPECT_EQ(Label("Label98")->text(), "0") << c.what;
      QTest::keyClick(SigAnalyse, Qt::Key_Escape);  // the pick goes
    }
    // A click on the line between the two traces picks nothing but offers the search.
    const QRect plot = SigAnalyse->Chart2->PlotRect();
    // Half the plot's height is the line between the two traces. A click there picks no beat.
    QTest::mouseClick(SigAnalyse->Chart2, Qt::LeftButton, {}, QPoint(plot.center().x(), plot.top() + plot.height() / 2));
    ASSERT_EQ(R().SelectionCount, 0);
    // The search button is still offered with no pick, so pressing it shows the "no beat picked"
    // reason.
    ASSERT_TRUE(SigAnalyse->SpeedButton7->isEnabled());
    QTest::mouseClick(SigAnalyse->SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(SigAnalyse->StatusPanel0->text(),
              "Founded : 0 - " + QString::fromUtf8(language == 0 ? "няма избран удар: изберете удар върху лентата"
                                                                 : "no beat is picked: pick one on the strip"));
  }
}

// Stepping forward through the found beats draws each beat's slopes in blue beside the red pattern
// band. The test then checks that a step back, or steps over another row, leave the chart, and
// that a VES also steps beside the pattern.
TEST_F(AnalysisTools, EachForwardStepShowsTheEventBesideTheSearchPattern) {
  Open();
  SearchLike(4000);
  // Chart6 is in the search's detail panel, and it must be visible before its series are read.
  ASSERT_TRUE(SigAnalyse->Chart6->isVisible()) << "the search's detail holds the pattern chart";
  const SearchPatternChart& chart = SigAnalyse->PatternChart;
  // Series14 stays empty until the first step.
  EXPECT_TRUE(chart.Series14.points.empty()) << "nothing stepped to yet";

  // The red lines run the picked stretch's slopes, one tolerance above and below.
  const auto& p = R().SearchPattern;
  // The pattern ends at its first 0. Each slope needs p[k+4], so 30 values before the 0 give 26
  // compared slopes.
  const int compared = static_cast<int>(std::find(p.begin(), p.end(), 0) - p.begin()) - 4;
  // More than 20 slopes are required, so the band below is not trivially short.
  ASSERT_GT(compared, 20);
  std::int64_t previous = -1;
  for (int step = 0; step < 2; ++step) {
    // SpeedButton3 steps forward, and Stepped() reads where the step went.
    QTest::mouseClick(SigAnalyse->SpeedButton3, Qt::LeftButton);
    // Stepped() adds EventOffset to the strip's position to get the sample stepped to.
    const std::int64_t found = Stepped();
    ASSERT_EQ(S().MarkStream[found], kCodeFound);
    // The positions must rise strictly, so a step that stays in place or goes back fails.
    ASSERT_GT(found, previous) << "each step shows the next found beat";
    previous = found;
    ExpectRecordBesidePattern(found);
    ASSERT_EQ(chart.Series12.points.size(), std::size_t(compared));
    ASSERT_EQ(chart.Series13.points.size(), std::size_t(compared));
    // The tolerance is found from the first upper point minus the first slope, and then every
    // point is checked against it.
    const int tolerance = chart.Series12.points[0].y() - ((p[4] - p[0]) / 4 + 128);
    EXPECT_GT(tolerance, 0);
    for (int k = 0; k < compared; ++k) {
      const int slope = (p[std::size_t(k) + 4] - p[std::size_t(k)]) / 4 + 128;
      EXPECT_EQ(chart.Series12.points[std::size_t(k)], QPoint(k, slope + tolerance)) << k;
      EXPECT_EQ(chart.Series13.points[std::size_t(k)], QPoint(k, slope - tolerance)) << k;
    }
  }
  EXPECT_EQ(chart.Series12.color, QColor(255, 0, 0));
  EXPECT_EQ(chart.Series13.color, QColor(255, 0, 0));
  EXPECT_EQ(chart.Series14.color, QColor(0, 0, 255));
  // Counted on the canvas image, so the series must really be drawn and not only stored.
  const QImage& picture = SigAnalyse->Chart6->Canvas.image();
  int red = 0, blue = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      red += picture.pixelColor(x, y) == QColor(255, 0, 0);
      blue += picture.pixelColor(x, y) == QColor(0, 0, 255);
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 50);

  // Steps back and steps over the extreme values leave the chart as it was.
  const auto shown = chart.Series14.points;
  // SpeedButton5 steps back.
  QTest::mouseClick(SigAnalyse->SpeedButton5, Qt::LeftButton);
  EXPECT_EQ(chart.Series14.points, shown);
  // The "RR analyse" row steps over extreme values, which have no search pattern, so the line must
  // stay.
  QTest::mouseClick(Label("Label7"), Qt::LeftButton);  // "RR analyse"
  QTest::mouseClick(SigAnalyse->SpeedButton3, Qt::LeftButton);
  EXPECT_EQ(chart.Series14.points, shown);
  // A VES steps beside the pattern as a found beat does.
  QTest::mouseClick(Label("Label77"), Qt::LeftButton);  // "VES"
  QTest::mouseClick(SigAnalyse->SpeedButton3, Qt::LeftButton);
  ASSERT_EQ(S().MarkStream[Stepped()], kCodeVes);
  ExpectRecordBesidePattern(Stepped());
}

// A second record with the same length but different samples must get its own slopes and not the
// first record's. The detail panel of the earlier search must not come back when the window is
// opened again.
TEST_F(AnalysisTools, AnotherRecordOfTheSameLengthIsSearchedInItsOwnSlopes) {
  Open();
  SearchLike(4000);
  SigAnalyse->close();
  EXPECT_FALSE(SigAnalyse->Panel8->isVisible());
  // The same ECG upside down: as long as the first, every slope changed.
  QByteArray ecg = folder.read("data/watch/ECG11.dat");
  // Bytes after the channel header are inverted, v to 255−v. A rise from 100 to 140 (slope 138)
  // becomes a fall from 155 to 115, slope −10+128 = 118.
  for (qsizetype i = zeph::recorder::kEcgChannelHeaderSize; i < ecg.size(); ++i) ecg[i] = char(255 - std::uint8_t(ecg[i]));
  folder.write("data/watch/ECG11.dat", ecg);
  // A different study name makes the next Open() load the rewritten channel as another record.
  Form1->StudyFileName = "Ivanova ID 8.dat";
  Open();
  EXPECT_FALSE(SigAnalyse->Panel8->isVisible()) << "the detail of the last record's search";
  SearchLike(4000);
  QTest::mouseClick(SigAnalyse->SpeedButton3, Qt::LeftButton);
  // The step must land on a found beat of the new search before the line is compared.
  ASSERT_EQ(S().MarkStream[Stepped()], kCodeFound);
  ExpectRecordBesidePattern(Stepped());
}

// The page view starts at the record's first page, and ScrollBar3 moves by pages. Playback stops
// on the last page, shown even when partial, with a message, and the last page's NN beats are
// drawn in blue.
TEST_F(AnalysisTools, ThePageViewPagesFromTheStartAndStopsPlaybackAtTheLastPage) {
  Open();
  QTest::mouseClick(SigAnalyse->SpeedButton12, Qt::LeftButton);
  ASSERT_TRUE(SigAnalyse->Chart3->isVisible());
  // A page is Strip.Width × 5 × 10 samples. With a width of 800, for example, a page would be
  // 40000 samples.
  const std::int64_t page = static_cast<std::int64_t>(R().Strip.Width) * 5 * 10;
  // Rounded up so a partial last page counts: 650000 samples at 40000 per page gives 17 pages.
  const int pages = static_cast<int>((S().N + page - 1) / page);
  EXPECT_EQ(SigAnalyse->Label13->text(), QString::number(pages));
  EXPECT_EQ(SigAnalyse->Label11->text(), "1");
  EXPECT_EQ(R().PageAnchor, 0) << "page 1 is the record's first page";
  // ScrollBar3 counts pages from 1, so value 2 anchors the view, and the strip, one page in.
  SigAnalyse->ScrollBar3->setValue(2);
  EXPECT_EQ(R().PageAnchor, page);
  EXPECT_EQ(R().Strip.Position, page);

  SigAnalyse->ScrollBar3->setValue(1);
  // SpeedButton25 starts playback. The timer is then ticked by hand, at most pages + 2 times,
  // until the first message.
  QTest::mouseClick(SigAnalyse->SpeedButton25, Qt::LeftButton);
  for (int tick = 0; tick < pages + 2 && dialogs.messages.empty(); ++tick) SigAnalyse->Timer2Timer();
  // Exactly one message is required: a second one would mean playback went on past the end.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "End of file reached...");
  EXPECT_EQ(dialogs.messages[0].caption, "Message!");
  EXPECT_EQ(SigAnalyse->Label11->text(), QString::number(pages)) << "the last page, partial as it is, was shown";
  EXPECT_FALSE(SigAnalyse->Timer2->isActive());

  const QImage& picture = SigAnalyse->Chart3->Canvas.image();
  bool blue = false;
  // Every second column is scanned, and the scan stops at the first blue pixel.
  for (int x = 0; x < picture.width() && !blue; x += 2)
    for (int y = 0; y < picture.height() && !blue; ++y) blue = picture.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_TRUE(blue) << "the NN beats of the last page";
}

// A left click on the page view centres the strip on the clicked sample. A right drag across rows
// makes a zone that VES2 turns into VES, with the zone outline dropped afterwards.
TEST_F(AnalysisTools, AClickOnThePageMovesTheStripAndARightDragMakesAZoneOfVes) {
  Open();
  QTest::mouseClick(SigAnalyse->SpeedButton12, Qt::LeftButton);
  const zeph::ecganalysis::PageGeometry g = SigAnalyse->PageGeometryNow();
  const int rowHeight = g.RowHeight();
  // The click is in the middle of row 3, counted from 0 at the plot's top, at the plot's
  // horizontal centre.
  const QPoint click(g.plot.left() + g.plot.width() / 2, g.plot.top() + 3 * rowHeight + rowHeight / 2);
  QTest::mouseClick(SigAnalyse->Chart3, Qt::LeftButton, {}, click);
  const std::int64_t clicked = g.SampleAt(0, 3, click.x());
  // Centring puts the strip's start half a strip before the clicked sample.
  EXPECT_EQ(R().Strip.Position, clicked - R().Strip.Samples() / 2) << "the strip centres on the clicked sample";

  const QPoint from(g.plot.left() + 100, g.plot.top() + 4 * rowHeight + 5);
  const QPoint to(g.plot.left() + 400, g.plot.top() + 5 * rowHeight + 5);
  DragPageZone(from, to);
  // The zone's ends are the samples under the press and release points, each in its own row.
  EXPECT_EQ(R().ZoneStart, g.SampleAt(0, 4, from.x()));
  EXPECT_EQ(R().ZoneEnd, g.SampleAt(0, 5, to.x()));
  SigAnalyse->VES2->trigger();
  SigAnalyse->PopupMenu2->hide();
  int nn = 0, ves = 0;
  // A 50-sample margin at each end keeps beats at the zone's edges out of the check.
  for (std::int64_t i = R().ZoneStart + 50; i < R().ZoneEnd - 50; ++i) {
    nn += S().MarkStream[i] == kCodeNn || S().MarkStream[i] == kCodeSves;
    ves += S().MarkStream[i] == kCodeVes;
  }
  EXPECT_EQ(nn, 0);
  EXPECT_GT(ves, 10);
  // A null QPoint in the outline's first corner means no outline is kept.
  EXPECT_EQ(SigAnalyse->Pages.ZoneOutline[0], QPoint()) << "the outline is dropped";
}

// PM beats exist only for a pacemaker patient: the page zone's "PM" is there for such a record alone,
// as the strip's "&PM" is.
TEST_F(AnalysisTools, ThePageZonesPmItemIsOnlyForPacemakerPatients) {
  // Runs once with the pacemaker byte unset and once with it set. The window is closed after each
  // run so the next Open() reads the new header.
  for (const bool paced : {false, true}) {
    QByteArray ecg = folder.read("data/watch/ECG11.dat");
    ecg[zeph::recorder::channel_header::kPacemaker] = paced ? 'Y' : 'N';
    folder.write("data/watch/ECG11.dat", ecg);
    // Each case gets its own study name, so the second Open() loads the rewritten file.
    Form1->StudyFileName = paced ? "Paced ID 9.dat" : "Petrov ID 7.dat";
    Open();
    ASSERT_EQ(S().PacemakerPatient, paced);
    DragPageZone();
    // PM2 is the page zone's item and PM1 the strip's. Both follow the pacemaker flag.
    EXPECT_EQ(SigAnalyse->PM2->isEnabled(), paced) << "paced " << paced;
    EXPECT_EQ(SigAnalyse->PM1->isEnabled(), paced);
    const int before = CountInZone(kCodePm);
    // The item is clicked at the place the menu draws it, as a reviewer would. The PM count in the
    // zone then rises only for the paced record.
    QTest::mouseClick(SigAnalyse->PopupMenu2, Qt::LeftButton, {},
                      SigAnalyse->PopupMenu2->actionGeometry(SigAnalyse->PM2).center());
    SigAnalyse->PopupMenu2->hide();
    EXPECT_EQ(CountInZone(kCodePm) > before, paced) << "paced " << paced;
    SigAnalyse->close();
  }
}

// SpeedButton13 switches between analyse and measuring mode. A right drag in measuring mode sets
// the caliper and draws its readout in red.
TEST_F(AnalysisTools, MeasuringModeShowsTheCaliperOfARightDrag) {
  Open();
  QTest::mouseClick(SigAnalyse->SpeedButton13, Qt::LeftButton);
  EXPECT_EQ(SigAnalyse->StatusPanel0->text(), "MEASURE MODE");
  EXPECT_TRUE(SigAnalyse->SpeedButton15->isVisible());
  EXPECT_TRUE(SigAnalyse->SpeedButton15->isChecked());
  const QRect plot = SigAnalyse->Chart2->PlotRect();
  // The drag runs 64 pixels right and 40 down.
  const QPoint from(plot.left() + 200, plot.top() + 100), to(plot.left() + 264, plot.top() + 140);
  QTest::mousePress(SigAnalyse->Chart2, Qt::RightButton, {}, from);
  QTest::mouseMove(SigAnalyse->Chart2, to);
  QTest::mouseRelease(SigAnalyse->Chart2, Qt::RightButton, {}, to);
  EXPECT_EQ(R().CaliperPoints[2], to);
  // The caliper's corner point takes the release's x and the press's y.
  EXPECT_EQ(R().CaliperPoints[1], QPoint(to.x(), from.y()));
  // At one sample per pixel, 64 × 7.8 ms = 499.2 ms, and 60000 / 499.2 ≈ 120.2, shown as 120 bpm.
  EXPECT_TRUE(StripHas(QRect(to.x() - 42, to.y() - 32, 80, 32), QColor(255, 0, 0))) << "\"499.2 ms\" and \"120 bpm\"";
  // SpeedButton14 makes CaliperKind 3.
  QTest::mouseClick(SigAnalyse->SpeedButton14, Qt::LeftButton);
  EXPECT_EQ(R().CaliperKind, 3) << "both calipers";
  QTest::mouseClick(SigAnalyse->SpeedButton13, Qt::LeftButton);
  EXPECT_EQ(SigAnalyse->StatusPanel0->text(), "ANALYSE MODE");
  EXPECT_FALSE(SigAnalyse->SpeedButton15->isVisible());
}

// The window opened again opens the record again: the caliper measured before is gone from the strip,
// the measuring mode stays.
TEST_F(AnalysisTools, TheWindowOpenedAgainKeepsTheMeasuringModeButNotTheCaliper) {
  // Same drag and readout box as the caliper test. Closing and opening again must keep MeasureMode
  // while the strip no longer shows the red readout.
  Open();
  QTest::mouseClick(SigAnalyse->SpeedButton13, Qt::LeftButton);
  const QRect plot = SigAnalyse->Chart2->PlotRect();
  const QPoint from(plot.left() + 200, plot.top() + 100), to(plot.left() + 264, plot.top() + 140);
  QTest::mousePress(SigAnalyse->Chart2, Qt::RightButton, {}, from);
  QTest::mouseMove(SigAnalyse->Chart2, to);
  QTest::mouseRelease(SigAnalyse->Chart2, Qt::RightButton, {}, to);
  const QRect readout(to.x() - 42, to.y() - 32, 80, 32);
  ASSERT_TRUE(StripHas(readout, QColor(255, 0, 0)));
  SigAnalyse->close();
  Open();
  EXPECT_TRUE(R().MeasureMode);
  EXPECT_TRUE(SigAnalyse->SpeedButton15->isVisible()) << "the caliper buttons of the measuring mode";
  EXPECT_FALSE(StripHas(readout, QColor(255, 0, 0))) << "the caliper of the record before";
}

// SpeedButton22 asks before deleting everything, with Cancel as the default. "A" over a two-pick
// span records one artefact zone and clears the picks, and a second "A" with no span adds none.
TEST_F(AnalysisTools, DeletingEverythingAsksFirstAndAnArtefactSpanEmptiesItself) {
  Open();
  // The queued IDCANCEL is the answer the fake dialog gives to the confirmation.
  dialogs.messageAnswers.push_back(zeph::platform::IDCANCEL);
  QTest::mouseClick(SigAnalyse->SpeedButton22, Qt::LeftButton);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // MB_DEFBUTTON2 makes the second button, Cancel, the default, so Enter alone would keep the
  // events.
  EXPECT_TRUE(dialogs.messages[0].flags & zeph::platform::MB_DEFBUTTON2) << "Cancel is the default answer";
  EXPECT_GT(Count(kCodeNn), 1000) << "Cancel keeps the events";

  const std::int64_t first = First(kCodeNn, 8000);
  const std::int64_t second = First(kCodeNn, first + 1000);
  Show(first);
  ClickStrip(first);
  ClickStrip(second);
  std::int64_t anchor = first - 1;  // the zone starts at the beat before the span: the picks are its artefacts
  while (!IsBeatCode(S().MarkStream[anchor])) --anchor;
  // The artefact row's count before "A", compared after it.
  const int before = S().EventRowCount[kRowArtefact];
  QTest::keyClick(SigAnalyse, Qt::Key_A);
  EXPECT_EQ(S().EventRowCount[kRowArtefact], before + 1);
  // The zone's record is written 9 samples after the anchor beat, and ReadMarkRecord decodes it
  // from there.
  EXPECT_EQ(ReadMarkRecord(Form1->Analysis.MarkStream, anchor + 9).code, kArtefactZone);
  // Both pick positions go back to 0, which shows the picks became the zone and stayed no beats.
  EXPECT_EQ(S().MarkStream[first], 0);
  EXPECT_EQ(S().MarkStream[second], 0);
  QTest::keyClick(SigAnalyse, Qt::Key_A);
  EXPECT_EQ(S().EventRowCount[kRowArtefact], before + 1) << "A without a span changes nothing";

  QTest::mouseClick(SigAnalyse->SpeedButton26, Qt::LeftButton);  // wrong QRS: nothing picked, SVES only
  QTest::mouseDClick(Label("Label27"), Qt::LeftButton);          // the SVES split anew
  // This time the confirmation is answered OK, so the whole stream is cleared.
  dialogs.messageAnswers.push_back(zeph::platform::IDOK);
  QTest::mouseClick(SigAnalyse->SpeedButton22, Qt::LeftButton);
  EXPECT_EQ(Count(0), S().N);
  // The Label9 count reads 0, and SpeedButton24 becomes enabled with the stream cleared.
  EXPECT_EQ(Label("Label9")->text(), "0");
  EXPECT_TRUE(SigAnalyse->SpeedButton24->isEnabled());
}

// The "Artefact" row counts the artefact zones the marks hold, at every step: "A" over a span adds
// one; "A" over a wider span that clears the first zone leaves one; Esc, which puts back the copy of
// the marks taken after the analysis, and the recount (Enter) leave none; and the printed rhythm
// overview reads the same.
TEST_F(AnalysisTools, TheArtefactRowCountsTheZonesInTheMarksAfterEscAndTheRecount) {
  // The count label is checked against zones counted straight from the marks. It must match after
  // each "A", after Esc and after Enter, and the printed report must agree.
  Open();
  // A zone is a beat followed 9 samples later by kArtefactZone. The bound q + 9 < N keeps that
  // read in range.
  const auto zonesInMarks = [&] {
    int zones = 0;
    for (std::int64_t q = 0; q + 9 < S().N; ++q) zones += IsBeatCode(S().MarkStream[q]) && S().MarkStream[q + 9] == kArtefactZone;
    return zones;
  };
  // Pre-decrement makes the result a beat strictly before q, never q itself.
  const auto beatBefore = [&](std::int64_t q) {
    while (!IsBeatCode(S().MarkStream[--q])) {
    }
    return q;
  };
  QLabel* count = Label("Label10");
  ASSERT_EQ(count->text(), "0");
  ASSERT_EQ(zonesInMarks(), 0);

  const std::int64_t first = First(kCodeNn, 20000);
  const std::int64_t second = First(kCodeNn, first + 300);
  // Two beats back from just before the first pick, so the wider span starts before the first
  // zone's anchor.
  const std::int64_t wider = beatBefore(beatBefore(first - 1));  // before the first zone's anchor
  Show(wider);
  ClickStrip(first);
  ClickStrip(second);
  QTest::keyClick(SigAnalyse, Qt::Key_A);
  EXPECT_EQ(zonesInMarks(), 1);
  EXPECT_EQ(count->text(), "1");

  // The first beat after the second pick, so the wider span covers the whole first zone.
  const std::int64_t past = First(kCodeNn, second + 1);  // the first beat after the first zone
  ClickStrip(wider);
  ClickStrip(past);
  ASSERT_TRUE(SigAnalyse->ARTEFACT2->isEnabled()) << "a span of two picks around the first zone";
  QTest::keyClick(SigAnalyse, Qt::Key_A);
  EXPECT_EQ(zonesInMarks(), 1) << "the wider zone took the first one's place";
  EXPECT_EQ(count->text(), "1");

  // Esc restores the copy of the marks taken after the analysis, which has no zone in it.
  QTest::keyClick(SigAnalyse, Qt::Key_Escape);
  EXPECT_EQ(zonesInMarks(), 0);
  EXPECT_EQ(count->text(), "0") << "Esc put back the marks without a zone";
  // Enter recounts from the marks, and the count stays 0.
  QTest::keyClick(SigAnalyse, Qt::Key_Return);
  EXPECT_EQ(count->text(), "0") << "the recount";

  // The report with the rhythm overview only.
  SigAnalyse->SpeedButton21->click();
  ASSERT_TRUE(Form6->isVisible());
  Form6->RadioButton1->click();
  Form6->CheckBox9->click();
  // The printer dialog is answered yes and printing goes to this PDF, which is read back below.
  dialogs.printerAnswers = {true};
  dialogs.printToFile = folder.file("overview.pdf");
  Form6->BitBtn1->click();
  ASSERT_EQ(zeph::test::PdfPageCount(dialogs.printToFile), 1);
  // Takes the digits after "Artefact" and any whitespace on the report's only page.
  const auto row = QRegularExpression("Artefact\\s+(\\d+)").match(zeph::test::PdfPageText(dialogs.printToFile, 1));
  ASSERT_TRUE(row.hasMatch());
  EXPECT_EQ(row.captured(1), "0") << "the printed rhythm overview";
}

// A click on the trend moves the strip and the page anchor and sets the trend cursor.
// SpeedButton17 and 11 switch between the RR and trend panels, and "Max" off removes the red line.
TEST_F(AnalysisTools, TheTrendAndTheRrChartsFollowTheirButtons) {
  Open();
  EXPECT_FALSE(SigAnalyse->Chart1->Picture().isNull()) << "the trend is drawn when the record is shown";
  const QRect plot = SigAnalyse->Chart1->PlotRect();
  // The click at the plot's centre sends the strip toward the record's middle, hence the check for
  // past a third of N.
  QTest::mouseClick(SigAnalyse->Chart1, Qt::LeftButton, {}, plot.center());
  EXPECT_GT(R().Strip.Position, S().N / 3) << "the strip goes to the middle of the record";
  EXPECT_EQ(R().PageAnchor, R().Strip.Position);
  // TrendCursorX is measured from the plot's left edge, not the widget's.
  EXPECT_EQ(SigAnalyse->TrendCursorX, plot.center().x() - plot.left());

  // SpeedButton17 shows Panel7 and hides Panel6. SpeedButton18 then redraws Chart5 as the scatter.
  QTest::mouseClick(SigAnalyse->SpeedButton17, Qt::LeftButton);
  EXPECT_TRUE(SigAnalyse->Panel7->isVisible());
  EXPECT_FALSE(SigAnalyse->Panel6->isVisible());
  // A QImage value, so the histogram is held before the scatter is drawn on the same canvas.
  const QImage histogram = SigAnalyse->Chart5->Canvas.image();
  QTest::mouseClick(SigAnalyse->SpeedButton18, Qt::LeftButton);
  const QImage scatter = SigAnalyse->Chart5->Canvas.image();
  auto has = [](const QImage& image, QColor colour) {
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == colour) return true;
    return false;
  };
  EXPECT_TRUE(has(histogram, QColor(255, 0, 0)));
  EXPECT_TRUE(has(scatter, QColor(0xA6, 0xCA, 0xF0)));
  // SpeedButton11 brings back the trend panel.
  QTest::mouseClick(SigAnalyse->SpeedButton11, Qt::LeftButton);
  EXPECT_TRUE(SigAnalyse->Panel6->isVisible());
  EXPECT_FALSE(SigAnalyse->Panel7->isVisible());
  SigAnalyse->CheckBox1->click();
  EXPECT_FALSE(has(SigAnalyse->Chart1->Picture(), QColor(255, 0, 0))) << "\"Max\" off: no red line";
}

// SpeedButton16 shows the VES groups on Chart4. A click on a group's cell steps through its
// members, shown as "k-members", and the group's menu turns the members from the one shown onward
// into normal beats.
TEST_F(AnalysisTools, TheVesGroupViewStepsThroughAGroupAndTurnsItIntoNormalBeats) {
  Open();
  QTest::mouseClick(SigAnalyse->SpeedButton16, Qt::LeftButton);
  ASSERT_TRUE(SigAnalyse->Chart4->isVisible());
  EXPECT_EQ(R().SelectedRow, kRowVes);
  ASSERT_GT(SigAnalyse->Groups.GroupCount(), 0);
  const QRect cells = SigAnalyse->GroupView.GroupViewRect;
  // 10 pixels into the grid's top-left corner is inside the first cell, group 0.
  QTest::mouseClick(SigAnalyse->Chart4, Qt::LeftButton, {}, cells.topLeft() + QPoint(10, 10));
  const int members = SigAnalyse->Groups.VesPatterns[0].MemberCount;
  EXPECT_TRUE(R().VesGroupStepping);
  EXPECT_EQ(SigAnalyse->Panel5Caption->text(), "1-" + QString::number(members));
  // The first member's position is kept to check that the step moves past it and that the relabel
  // leaves it.
  const std::int32_t firstMember = R().VesStepPos;
  EXPECT_EQ(S().MarkStream[firstMember], kCodeVes);
  QTest::mouseClick(SigAnalyse->SpeedButton3, Qt::LeftButton);
  EXPECT_GT(R().VesStepPos, firstMember);
  EXPECT_EQ(SigAnalyse->Panel5Caption->text(), "2-" + QString::number(members));

  const int vesBefore = Count(kCodeVes);
  // A right click on the same cell opens PopupMenu4, where VESArtefact1 is disabled.
  QTest::mouseClick(SigAnalyse->Chart4, Qt::RightButton, {}, cells.topLeft() + QPoint(10, 10));
  ASSERT_TRUE(SigAnalyse->PopupMenu4->isVisible());
  EXPECT_FALSE(SigAnalyse->VESArtefact1->isEnabled());
  SigAnalyse->VESNN1->trigger();
  SigAnalyse->PopupMenu4->hide();
  // The member before the one shown stays VES, while the total count drops.
  EXPECT_EQ(S().MarkStream[firstMember], kCodeVes) << "the member before the one shown stays";
  EXPECT_LT(Count(kCodeVes), vesBefore);
  // A second press closes the group view and ends the stepping.
  QTest::mouseClick(SigAnalyse->SpeedButton16, Qt::LeftButton);
  EXPECT_FALSE(SigAnalyse->Chart4->isVisible());
  EXPECT_FALSE(R().VesGroupStepping);
}

// SpeedButton30 opens Panel9 with TemplateKind 1. A cyan caption must be drawn in the paint box,
// and a double click closes the panel.
TEST_F(AnalysisTools, TheDominantVesPanelOpensAndADoubleClickHidesIt) {
  Open();
  QTest::mouseClick(SigAnalyse->SpeedButton30, Qt::LeftButton);
  ASSERT_TRUE(SigAnalyse->Panel9->isVisible());
  EXPECT_EQ(S().TemplateKind, 1);
  const QImage& box = SigAnalyse->PaintBox7->Canvas.image();
  bool caption = false;
  // Looks for cyan in x 20 to 199 and y 230 to 249 of the box's canvas.
  for (int x = 20; x < 200 && !caption; ++x)
    for (int y = 230; y < 250 && !caption; ++y) caption = box.pixelColor(x, y) == QColor(0, 255, 255);
  EXPECT_TRUE(caption);
  QTest::mouseDClick(SigAnalyse->PaintBox7, Qt::LeftButton);
  EXPECT_FALSE(SigAnalyse->Panel9->isVisible());
}

// The playback interval's up-down runs from 5000 ms down to 100 ms: its up arrow (or the Up key)
// shortens the interval by 100 ms, its down arrow lengthens it, and each end stops its arrow.
TEST_F(AnalysisTools, TheUpArrowShortensThePlaybackInterval) {
  Open();
  QSpinBox* updown = SigAnalyse->UpDown1;
  // The interval starts at 1000 ms, so the presses below run 900, 800, 900, 1000, each acting on
  // the value before it.
  ASSERT_EQ(updown->value(), 1000);
  // The option is built the way a spin box builds its own, so subControlRect returns where the
  // arrows are drawn in the current style.
  QStyleOptionSpinBox option;
  option.initFrom(updown);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
  option.frame = updown->hasFrame();
  option.buttonSymbols = updown->buttonSymbols();
  const auto arrow = [&](QStyle::SubControl control) {
    return updown->style()->subControlRect(QStyle::CC_SpinBox, &option, control, updown).center();
  };
  struct Press {
    const char* what;
    std::function<void()> press;
    int interval;
  };
  const Press presses[] = {
      {"up arrow", [&] { QTest::mouseClick(updown, Qt::LeftButton, {}, arrow(QStyle::SC_SpinBoxUp)); }, 900},
      {"Up key", [&] { QTest::keyClick(updown, Qt::Key_Up); }, 800},
      {"down arrow", [&] { QTest::mouseClick(updown, Qt::LeftButton, {}, arrow(QStyle::SC_SpinBoxDown)); }, 900},
      {"Down key", [&] { QTest::keyClick(updown, Qt::Key_Down); }, 1000},
  };
  for (const Press& p : presses) {
    p.press();
    EXPECT_EQ(SigAnalyse->Timer2->interval(), p.interval) << p.what;
    // The status shows the interval in seconds to two places: 900 reads "Speed: 0.90 [s]".
    EXPECT_EQ(SigAnalyse->StatusPanel0->text(), QString("Speed: %1 [s]").arg(p.interval / 1000.0, 0, 'f', 2)) << p.what;
  }
  // At 100 the up arrow does nothing, and at 5000 the Down key does nothing.
  updown->setValue(100);
  QTest::mouseClick(updown, Qt::LeftButton, {}, arrow(QStyle::SC_SpinBoxUp));
  EXPECT_EQ(updown->value(), 100) << "the shortest interval";
  updown->setValue(5000);
  QTest::keyClick(updown, Qt::Key_Down);
  EXPECT_EQ(updown->value(), 5000) << "the longest interval";
}

// A value set in code changes the timer and the status just as the arrows do. The sample box's
// validator rejects a trailing letter.
TEST_F(AnalysisTools, ThePlaybackIntervalReadsInSeconds) {
  Open();
  SigAnalyse->UpDown1->setValue(300);
  EXPECT_EQ(SigAnalyse->StatusPanel0->text(), "Speed: 0.30 [s]");
  EXPECT_EQ(SigAnalyse->Timer2->interval(), 300);
  SigAnalyse->Edit1->setText("12x");
  // hasAcceptableInput is false for "12x", so the text is not taken as a number.
  EXPECT_FALSE(SigAnalyse->Edit1->hasAcceptableInput()) << "only whole numbers go into the sample box";
}

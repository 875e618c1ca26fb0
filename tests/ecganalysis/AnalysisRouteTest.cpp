// One record gives one analysis, whichever way the analysis window was reached: the demo study shown
// in GR1 and GR2 before "Arrow", the same study opened straight from the patient register, and the
// analysis engine alone on the same channel files (as ecg-score runs it).
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/core/AnalysisEngine.h"
#include "ecganalysis/core/MarkStreamCodes.h"
#include "shell/DBPatient.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "viewer/GraphicSelect.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QScreen>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace zeph::ecganalysis;

namespace {

struct RouteResult {
  std::vector<std::uint8_t> marks;
  QByteArray channel1, channel2;
  std::array<std::vector<std::uint16_t>, kDensityRowCount> rows;
  std::vector<std::uint8_t> trendMax;
  int rowWidth = 0;  // the overview rows' width as shown, at most the columns they keep
};

// The analysis window's start timer fires once after it was shown; the window then takes the size
// the window system gives it.
void AnalyseInTheWindow(TForm1& f) {
  ASSERT_TRUE(SigAnalyse->isVisible());
  ASSERT_TRUE(SigAnalyse->Timer1->isActive());
  SigAnalyse->Timer1Timer();
  ASSERT_TRUE(f.Analysis.RecordLoaded);
  QCoreApplication::processEvents();
}

RouteResult Result(zeph::test::ImportWindow& window) {
  const AnalysisEngineState& s = window.form().Analysis;
  return {s.MarkStream, window.folder.read("data/watch/ECG11.dat"), window.folder.read("data/watch/ECG21.dat"),
          s.RowDensity, s.Rhythm.HrColumnMax, std::min(SigAnalyse->EventRows[0].PaintBox->width(), s.DensityColumns)};
}

// The overview spans the rows as they are shown: the columns hold the whole record, and the last VES
// lies in the rows' last tenth.
void ExpectTheOverviewSpansItsRows(const RouteResult& r) {
  const std::int64_t n = static_cast<std::int64_t>(r.marks.size());
  const auto lastVes = std::find(r.marks.rbegin(), r.marks.rend(), kCodeVes);
  ASSERT_NE(lastVes, r.marks.rend());
  const std::int64_t sample = n - 1 - (lastVes - r.marks.rbegin());
  const auto& ves = r.rows[kRowVes];
  int lastColumn = 0;
  for (int c = 0; c < static_cast<int>(ves.size()); ++c)
    if (ves[static_cast<std::size_t>(c)] & 0x7FFF) lastColumn = c;
  EXPECT_GT(lastColumn, r.rowWidth * 9 / 10) << "the VES at " << sample << " of " << n;
  EXPECT_LT(lastColumn, r.rowWidth);
}

// The demo study extracted, shown in GR1 (one graphic, ECG11.dat) and GR2 (ECG21.dat), then "Arrow".
RouteResult ThroughTheGraphicWindows() {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.ExtractDemoStudy();
  window.dialogs.openAnswers = {window.folder.file("data/watch/ECG11.dat"), window.folder.file("data/watch/ECG21.dat")};
  f.BitBtn1->click();
  GSelect->SpeedButton1->click();
  f.BitBtn2->click();
  EXPECT_TRUE(f.GrOpen[1] && f.GrOpen[2]);
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  AnalyseInTheWindow(f);
  return Result(window);
}

// The demo study saved, then opened from its row of the patient register, then "Arrow".
RouteResult FromThePatientRegister() {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  window.ExtractDemoStudy();
  f.MenuItem("PatientDB1")->trigger();
  DBForm->DBGrid1->selectRow(0);
  DBForm->OpenFile1->trigger();
  EXPECT_FALSE(f.GrOpen[1] || f.GrOpen[2]);
  QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
  AnalyseInTheWindow(f);
  return Result(window);
}

std::vector<std::uint8_t> EngineAlone(const QByteArray& channel1, const QByteArray& channel2) {
  AnalysisEngineState state;
  BiquadFilter filter;
  AnalysisEngine engine(state, filter);
  EXPECT_TRUE(engine.OpenFromBuffers({channel1.begin(), channel1.end()}, {channel2.begin(), channel2.end()},
                                     RecordOptions{}).ok);
  engine.RunAnalysis();
  return state.MarkStream;
}

// The beats of a mark stream with their classes, as ecg-score lists them.
std::vector<std::pair<std::size_t, std::uint8_t>> Beats(const std::vector<std::uint8_t>& marks) {
  std::vector<std::pair<std::size_t, std::uint8_t>> beats;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (IsBeatCode(marks[i])) beats.push_back({i, marks[i]});
  return beats;
}

}  // namespace

TEST(AnalysisRoute, TheDemoStudyGivesTheSameMarksOnEveryRoute) {
  const RouteResult windows = ThroughTheGraphicWindows();
  const RouteResult registered = FromThePatientRegister();
  ASSERT_EQ(windows.channel1, registered.channel1);
  ASSERT_EQ(windows.channel2, registered.channel2);
  const std::vector<std::uint8_t> alone = EngineAlone(windows.channel1, windows.channel2);
  EXPECT_EQ(std::count(alone.begin(), alone.end(), kCodeVes), 47);
  EXPECT_EQ(std::count(alone.begin(), alone.end(), kCodeSves), 3);
  EXPECT_TRUE(Beats(windows.marks) == Beats(alone)) << "the window's beats differ from the engine's alone";
  EXPECT_TRUE(windows.marks == registered.marks) << "the marks differ byte for byte";
  EXPECT_TRUE(windows.rows == registered.rows) << "the overview rows differ";
  EXPECT_TRUE(windows.trendMax == registered.trendMax) << "the heart-rate trend differs";
  ExpectTheOverviewSpansItsRows(windows);
  ExpectTheOverviewSpansItsRows(registered);
}

// One record gives one analysis, whichever way the analysis window was reached: the demo study shown
// in GR1 and GR2 before "Arrow", the same study opened straight from the patient register, and the
// analysis engine alone on the same channel files (ecg-score).
#include "DemoStudyAnalysis.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "shell/DBPatient.h"
#include "shell/PVNMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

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

// The study's row of the patient register opened, then "Arrow".
void AnalyseFromThePatientRegister(TForm1& f) {
  f.MenuItem("PatientDB1")->trigger();
  DBForm->DBGrid1->selectRow(0);
  DBForm->OpenFile1->trigger();
  EXPECT_FALSE(f.GrOpen[1] || f.GrOpen[2]);
  zeph::test::AnalyseWithArrow(f);
}

struct Routes {
  RouteResult windows, registered, again;
};

// The demo study analysed over GR1 and GR2, then in the same program once more from the patient
// register after the analysis window was closed and its analysis file deleted, on whatever the earlier
// run left behind; and the same saved study opened straight from the register in a program of its own.
Routes EveryRoute() {
  Routes routes;
  {
    zeph::test::ImportWindow first;
    zeph::test::AnalyseTheDemoStudyOverGr1AndGr2(first);
    routes.windows = Result(first);
    SigAnalyse->close();
    EXPECT_TRUE(QFile::remove(first.folder.file("Archive/MIT-BIH 100ID 1.spl")));
    AnalyseFromThePatientRegister(first.form());
    routes.again = Result(first);
  }
  zeph::test::ImportWindow second;
  second.ExtractRecord100Study();
  AnalyseFromThePatientRegister(second.form());
  routes.registered = Result(second);
  return routes;
}

// The mark stream ecg-score writes for the channel files.
std::vector<std::uint8_t> EcgScoreMarks(const QByteArray& channel1, const QByteArray& channel2) {
  QTemporaryDir dir;
  const QString ch1 = dir.filePath("ECG11.dat"), ch2 = dir.filePath("ECG21.dat"), marks = dir.filePath("marks");
  for (const auto& [path, bytes] : {std::pair{ch1, channel1}, std::pair{ch2, channel2}}) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  QProcess score;
  score.start(ZEPH_ECG_SCORE, {"--channels", ch1, ch2, "--marks", marks});
  EXPECT_TRUE(score.waitForFinished(-1) && score.exitCode() == 0) << score.readAllStandardError().toStdString();
  QFile file(marks);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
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
  const Routes routes = EveryRoute();
  const RouteResult& windows = routes.windows;
  for (const RouteResult* other : {&routes.registered, &routes.again}) {
    ASSERT_EQ(windows.channel1, other->channel1);
    ASSERT_EQ(windows.channel2, other->channel2);
    EXPECT_TRUE(windows.marks == other->marks) << "the marks differ byte for byte";
    ExpectTheOverviewSpansItsRows(*other);
  }
  ExpectTheOverviewSpansItsRows(windows);
  // The overview is laid out for the rows' width: at the same width it is the same.
  ASSERT_EQ(windows.rowWidth, routes.registered.rowWidth);
  EXPECT_TRUE(windows.rows == routes.registered.rows) << "the overview rows differ";
  EXPECT_TRUE(windows.trendMax == routes.registered.trendMax) << "the heart-rate trend differs";
  const std::vector<std::uint8_t> score = EcgScoreMarks(windows.channel1, windows.channel2);
  EXPECT_EQ(std::count(score.begin(), score.end(), kCodeVes), 47);
  EXPECT_EQ(std::count(score.begin(), score.end(), kCodeSves), 3);
  EXPECT_TRUE(Beats(windows.marks) == Beats(score)) << "the window's beats differ from ecg-score's";
}

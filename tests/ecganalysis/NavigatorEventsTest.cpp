// The main window's event navigator over the analysed demo study: its classes find the analysis's
// rhythm events, and choosing a class keeps the report's counts of that analysis.
#include "DemoStudyAnalysis.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/RhythmEvents.h"
#include "eventreview/core/EventCodes.h"
#include "shell/PVNMain.h"
#include "viewer/gr1_pvn.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

using namespace zeph::ecganalysis;

namespace {

void ChooseClass(TForm1& f, const QString& name) {
  QComboBox* box = f.ComboBox1;
  const int index = box->findText(name);
  ASSERT_GE(index, 0) << name.toStdString();
  box->setCurrentIndex(index);
  emit box->activated(index);
}

}  // namespace

// Each class of the analysis's rhythm events counts in the navigator what the analysis found (none of
// the demo's events lies in the record's last 10,000 samples, which the navigator never counts); an
// extreme value takes GR1 to its beat and counts under "Print".
TEST(NavigatorEvents, TheClassesFindTheAnalysisEvents) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  ASSERT_NO_FATAL_FAILURE(zeph::test::AnalyseTheDemoStudyOverGr1AndGr2(window));
  const ReportStatistics stats = f.ReportStats;
  for (const RhythmEvent& event : RhythmEventsOf(f.Analysis.MarkStream, f.Analysis.W()))
    ASSERT_LT(event.sample, f.Analysis.N - 10000);
  const std::pair<const char*, std::int32_t> counted[] = {
      {"Pause", stats.Pause.Count},         {"Sin tachicardia", stats.Tachycardia.Count},
      {"Sin brad.", stats.Bradycardia.Count}, {"VES-couplet", stats.VCouplet.Count},
      {"VES-triplet", stats.VTriplet.Count}, {"VES-tachicardia", stats.VTachycardia.Count},
      {"VES-bigem.", stats.VBigeminy.Count}, {"VES-trigem.", stats.VTrigeminy.Count},
      {"VES-quadr.", stats.VQuadrigeminy.Count},
  };
  EXPECT_EQ(stats.Pause.Count, 1);
  EXPECT_EQ(stats.VCouplet.Count, 2);
  for (const auto& [name, count] : counted) {
    ChooseClass(f, name);
    EXPECT_EQ(Form2->Panel2->text(), QString::number(count)) << name;
  }
  ChooseClass(f, "Print");
  EXPECT_EQ(Form2->Panel2->text(), "8") << "the eight extreme values are print-marked";

  const std::pair<const char*, const ExtremeValue*> extremes[] = {
      {"Max HR", &stats.MaxHr},         {"Min HR", &stats.MinHr},         {"Max sinHR", &stats.MaxSinusHr},
      {"Min sinHR", &stats.MinSinusHr}, {"Max R-R", &stats.MaxRr},        {"Min R-R", &stats.MinRr},
      {"Max sinR-R", &stats.MaxSinusRr}, {"Min sinR-R", &stats.MinSinusRr},
  };
  for (const auto& [name, extreme] : extremes) {
    f.setScrollPosition(1, 0);
    ChooseClass(f, name);
    ASSERT_GT(extreme->Position, 0) << name;
    EXPECT_NEAR(f.GrScrollPos[1] + 300, extreme->Position, 10) << name << ": GR1 shows the extreme's beat";
  }
}

// Choosing a class writes the map's count into the report: the analysis's pauses are in the map, so
// the report keeps its count; the SVES and artefacts, of which the map holds none, keep the analysis's
// counts; a beat made SVES in GR1 reaches the report.
TEST(NavigatorEvents, ChoosingAClassKeepsTheReportsCounts) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  ASSERT_NO_FATAL_FAILURE(zeph::test::AnalyseTheDemoStudyOverGr1AndGr2(window));
  const ReportStatistics before = f.ReportStats;
  ASSERT_EQ(before.Sves.Count, 3);
  for (const char* name : {"Pause", "SVES", "Artefact", "PM"}) ChooseClass(f, name);
  EXPECT_EQ(f.ReportStats.Pause.Count, before.Pause.Count);
  EXPECT_EQ(f.ReportStats.Sves.Count, 3);
  EXPECT_EQ(f.ReportStats.ArtefactCount, before.ArtefactCount);
  EXPECT_EQ(f.ReportStats.PmCount, before.PmCount);

  std::size_t beat = 20000;
  while (zeph::eventreview::CodeOf(f.EventMarks[beat]) != zeph::eventreview::kNn) ++beat;
  f.EventMarks[beat] = zeph::eventreview::kSves;
  ChooseClass(f, "SVES");
  EXPECT_EQ(f.ReportStats.Sves.Count, 1) << "the map's count once the map holds the class";
}

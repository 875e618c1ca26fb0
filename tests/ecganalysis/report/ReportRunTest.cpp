// A whole report run: the chosen pages in their order, page numbers, and a run that stops at a page
// that cannot be printed.
#include "ReportFixtures.h"

#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/report/ReportRun.h"
#include "ecganalysis/report/ReportStripPages.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::platform::PageCanvas;
using zeph::platform::RecordingPageSink;
using zeph::test::A4At;
using zeph::test::ContextAt;
using zeph::test::ReportRecordBuilder;

namespace {

// Beats every 100 samples, four print-marked beats (three NN, one VES in a bigeminy) and two
// selected areas.
struct RunFixture {
  RunFixture() : b(60000) {
    b.beats(std::string(590, 'N'), 200, 100);
    for (std::int64_t r : {1000, 5000, 9000}) b.printMark(r, kReasonBeat);
    b.beats("V", 20000, 1).record(20001, kVBigeminy, 1000).printMark(20000, kReasonBeat);
    input.record = b.Record();
    input.patient = {"N", "01/02/50", "80", "м", "180", "STUDY.DAT"};
    input.memos = {"Conclusion text", "Anamnesis text", "Diagnosis text"};
    input.selections[50] = {30000, 20};
    input.selections[49] = {40000, 5};
    ResetReportStatistics(stats);
  }
  ReportRecordBuilder b;
  ReportRunInput input;
  ReportStatistics stats;
};

// Begins `pages` pages, then refuses.
class RefusingSink : public zeph::platform::PageSink {
 public:
  explicit RefusingSink(int pages) : inner_(A4At(300)), pages_(pages) {}
  zeph::platform::PageMetrics Metrics() const override { return inner_.Metrics(); }
  PageCanvas* BeginPage() override { return pages_-- > 0 ? inner_.BeginPage() : nullptr; }
  bool EndPage() override { return inner_.EndPage(); }
  bool Finish() override { return finished_ = true; }
  QString Error() const override { return QStringLiteral("out of paper"); }
  bool finished_ = false;

 private:
  RecordingPageSink inner_;
  int pages_;
};

}  // namespace

TEST(ReportRun, AllSectionsInTheirOrder) {
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    RunFixture f;
    ReportContext c = ContextAt(300, language);
    RecordingPageSink sink(A4At(300));
    int hides = 0;
    const ReportRunResult result = RunReport(sink, c, f.input, f.stats, {[&] { ++hides; }});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const bool english = language == ReportLanguage::English;
    // Results, overview, two strip pages (five strips), selected areas, conclusion.
    ASSERT_EQ(sink.Pages().size(), 6u);
    EXPECT_EQ(sink.EndedPages(), 6u);
    EXPECT_EQ(result.pages, 6);
    EXPECT_TRUE(sink.Page(0).Find(english ? "RESULTS" : "РЕЗУЛТАТИ"));
    EXPECT_TRUE(sink.Page(1).Find("Print sel."));
    EXPECT_TRUE(sink.Page(2).Find(english ? "VES bigeminy" : "VES бигеминия"));
    EXPECT_TRUE(sink.Page(3).Find(english ? "Selected area" : "Избрана област"));
    EXPECT_TRUE(sink.Page(4).FindStarting("Епоха No:2"));
    EXPECT_TRUE(sink.Page(5).Find("Conclusion text"));
    const QString pageWord = english ? "Page: " : "Стр.: ";
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_TRUE(sink.Page(i).Find(pageWord + QString::number(i + 1))) << i;
    EXPECT_TRUE(sink.Page(5).Find(english ? "Page:6" : "Стр.:6"));
    EXPECT_EQ(hides, 3);
    EXPECT_EQ(f.stats.StartTime, "10:0");
  }
}

TEST(ReportRun, OnlyTheChosenSections) {
  RunFixture f;
  f.input.sections = {false, false, true, false, false, false};
  ReportContext c = ContextAt(300);
  RecordingPageSink rhythm(A4At(300));
  ASSERT_TRUE(RunReport(rhythm, c, f.input, f.stats).ok);
  ASSERT_EQ(rhythm.Pages().size(), 2u) << "five strips";
  EXPECT_TRUE(rhythm.Page(0).Find("Стр.: 1"));

  f.input.sections = {false, true, false, false, false, true};
  RecordingPageSink extremes(A4At(300));
  ASSERT_TRUE(RunReport(extremes, c, f.input, f.stats).ok);
  ASSERT_EQ(extremes.Pages().size(), 1u) << "no extreme value is marked: the conclusion only";
  EXPECT_TRUE(extremes.Page(0).Find("Стр.:1"));
}

// The form's total of pages is what a run puts out: strips of different passes share pages, and an
// epoch fills whole lines.
TEST(ReportRun, PrintedTotalIsThePagesOfTheRun) {
  ReportSections none{false, false, false, false, false, false};
  auto only = [&none](bool ReportSections::*section) {
    ReportSections s = none;
    s.*section = true;
    return s;
  };
  ReportSections noRhythm;
  noRhythm.rhythm = false;
  const ReportSections sections[] = {ReportSections{}, none, noRhythm, only(&ReportSections::rhythm),
                                     only(&ReportSections::selectedAreas), only(&ReportSections::extremes)};
  const std::array<std::pair<std::int32_t, std::uint16_t>, 3> areaSets[] = {
      {{{30000, 20}, {40000, 5}, {0, 0}}},
      {{{100, 300}, {5000, 1}, {0, 0}}},      // 300 seconds: more lines than a page holds
      {{{59000, 60}, {70000, 4}, {0, 0}}},    // cut at the record's end, and an area beyond it
  };
  for (const auto& areas : areaSets) {
    for (const ReportSections& s : sections) {
      RunFixture f;
      f.b.marker(3000 - 6, kMaxHr).printMark(3000, kReasonMaxHr);
      f.input.sections = s;
      f.input.selections = {};
      for (std::size_t k = 0; k < areas.size() && areas[k].second != 0; ++k)
        f.input.selections[50 - static_cast<int>(k)] = {areas[k].first, areas[k].second};
      ReportContext c = ContextAt(300);
      RecordingPageSink sink(A4At(300));
      const ReportRunResult result = RunReport(sink, c, f.input, f.stats);
      ASSERT_TRUE(result.ok);
      EXPECT_EQ(PrintedSectionPages(c.geometry, f.input).total, result.pages) << areas[0].second << " s";
    }
  }
}

// Each section counts the pages the run prints for it. The strips of the extreme values and of the
// rhythm passes run on three a page, so a page that holds both counts for each; one print mark can
// give two strips (a VES in a bigeminy: "VES" and "VES bigeminy"); no selected area still prints its
// empty page.
TEST(ReportRun, EachSectionCountsThePagesPrintedForIt) {
  struct Extreme {
    int offset;
    std::uint8_t code;
  };
  const Extreme extremes[] = {{6, kMaxHr}, {5, kMinHr}, {2, kMaxRr}, {1, kMinRr}};
  // Pages of the extreme values and of the rhythm passes with 0 to 4 extreme values marked.
  const std::pair<int, int> expected[] = {{0, 2}, {1, 2}, {1, 3}, {1, 2}, {2, 2}};
  auto holdsStripOf = [](const zeph::platform::RecordingPageCanvas& page, bool extremePasses) {
    for (std::size_t pass = 0; pass < kStripPassCodes.size(); ++pass) {
      const QString name = StripKindOf(kStripPassCodes[pass])->name.In(ReportLanguage::Bulgarian);
      if ((pass < kExtremePasses) == extremePasses && page.Find(name)) return true;
    }
    return false;
  };
  for (int marked = 0; marked <= 4; ++marked) {
    RunFixture f;  // five rhythm strips, the VES counted twice
    for (int k = 0; k < marked; ++k) {
      const std::int64_t r = 3000 + 100 * k;
      f.b.marker(r - extremes[k].offset, extremes[k].code).printMark(r, kReasonMaxHr);
    }
    f.input.sections = {false, true, true, false, true, false};
    f.input.selections = {};
    ReportContext c = ContextAt(300);
    RecordingPageSink sink(A4At(300));
    ASSERT_TRUE(RunReport(sink, c, f.input, f.stats).ok);
    const SectionPages counted = PrintedSectionPages(c.geometry, f.input);
    int extremePages = 0, rhythmPages = 0;
    for (std::size_t i = 0; i + 1 < sink.Pages().size(); ++i) {
      extremePages += holdsStripOf(sink.Page(i), true);
      rhythmPages += holdsStripOf(sink.Page(i), false);
    }
    EXPECT_EQ(counted.extremes, extremePages) << marked << " extreme values";
    EXPECT_EQ(counted.rhythm, rhythmPages) << marked << " extreme values";
    EXPECT_EQ(std::make_pair(counted.extremes, counted.rhythm), expected[marked]) << marked << " extreme values";
    EXPECT_EQ(counted.selectedAreas, 1) << "the empty page of the selected areas";
    EXPECT_EQ(counted.total, static_cast<int>(sink.Pages().size()));
    EXPECT_EQ(counted.results + counted.overview + counted.conclusion, 0) << "sections not chosen";
  }
}

// An event an hour and a half into the record: the results table, its strip and the selected area
// that starts at it all print the time of the record's clock, 128 samples a second.
TEST(ReportRun, AnEventHasOneTimeOnEveryPage) {
  const std::int64_t r = 90 * 60 * 128 + 100;  // 1:30:00 after the start
  ReportRecordBuilder b(r + 20000);
  b.beats(std::string(static_cast<std::size_t>((r + 19000) / 100), 'N'), 100, 100);
  b.marker(r - 6, kMaxHr).printMark(r, kReasonMaxHr);
  b.marker(r - 2, kMaxRr);  // its interval ends at r + 100, in the clock's next second
  ReportRunInput input;
  input.record = b.Record();
  input.sections = {true, true, false, false, true, false};
  input.selections[50] = {static_cast<std::int32_t>(r), 10};
  ReportStatistics stats;
  CollectReportStatistics(stats, b.marks.span(), b.marks.w, {10, 0}, {80, 70, 80, 70});
  ReportContext c = ContextAt(300);
  RecordingPageSink sink(A4At(300));
  ASSERT_TRUE(RunReport(sink, c, input, stats).ok);
  ASSERT_EQ(sink.Pages().size(), 3u) << "results, the strip, the selected area";
  for (std::size_t page = 0; page < 3; ++page) {
    EXPECT_TRUE(sink.Page(page).FindStarting("11:30:00")) << page;
    EXPECT_FALSE(sink.Page(page).FindStarting("11:29:")) << page << ": 7.8 ms a sample would print 11:29:52";
    EXPECT_FALSE(sink.Page(page).FindStarting("11:30:01")) << page << ": the RR interval's end";
  }
}

TEST(ReportRun, APageThatCannotBePrintedEndsTheRun) {
  RunFixture f;
  ReportContext c = ContextAt(300);
  RefusingSink sink(2);
  const ReportRunResult result = RunReport(sink, c, f.input, f.stats);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "out of paper");
  EXPECT_TRUE(sink.finished_) << "what was printed is completed";
}

TEST(ReportRun, WithoutAnAnalysedRecord) {
  ReportRunInput input;
  ReportStatistics stats;
  ResetReportStatistics(stats);
  ReportContext c = ContextAt(300);
  RecordingPageSink sink(A4At(300));
  const ReportRunResult result = RunReport(sink, c, input, stats);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(sink.Pages().size(), 4u) << "results, an empty overview, an empty selected-areas page, conclusion";
}

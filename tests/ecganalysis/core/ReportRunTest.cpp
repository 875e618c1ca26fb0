// A whole report run: the chosen pages in their order, page numbers, and a run that stops at a page
// that cannot be printed.
#include "ReportFixtures.h"

#include "ecganalysis/core/PrintMarks.h"
#include "ecganalysis/core/ReportRun.h"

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
  // A record 60000 samples long. 590 beats 100 samples apart cover 58900 of them.
  RunFixture() : b(60000) {
    b.beats(std::string(590, 'N'), 200, 100);
    for (std::int64_t r : {1000, 5000, 9000}) b.printMark(r, kReasonBeat);
    // Turns the beat at 20000 into a VES and writes the bigeminy code just after it. It is
    // print-marked like the NN beats, so it prints both a "VES" strip and a "VES bigeminy" strip.
    // With the three NN marks, that gives the five strips counted below.
    b.beats("V", 20000, 1).record(20001, kVBigeminy, 1000).printMark(20000, kReasonBeat);
    input.record = b.Record();
    input.record.hoursForReport = 0;
    input.patient = {"N", "01/02/50", "80", "м", "180", "STUDY.DAT"};
    input.memos = {"Conclusion text", "Anamnesis text", "Diagnosis text"};
    // Two selected areas, filed under indexes 50 and 49.
    input.selections[50] = {30000, 20};
    input.selections[49] = {40000, 5};
    // The statistics are reset before each run. RunReport fills them, as the start time checked
    // below shows.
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
  // Post-decrement: with 2, the first two calls begin pages and the third returns null.
  PageCanvas* BeginPage() override { return pages_-- > 0 ? inner_.BeginPage() : nullptr; }
  bool EndPage() override { return inner_.EndPage(); }
  // Records that Finish was called and reports success, so the failure comes only from BeginPage.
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
    // The callback is counted; a full run calls it three times.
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
    // Pages 2 to 5 of the report carry "Page: n" with a space, and the last page carries the
    // number without one. The results page is not checked.
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_TRUE(sink.Page(i).Find(pageWord + QString::number(i + 1))) << i;
    EXPECT_TRUE(sink.Page(5).Find(english ? "Page:6" : "Стр.:6"));
    EXPECT_EQ(hides, 3);
    EXPECT_EQ(f.stats.StartTime, "10:0");
  }
}

TEST(ReportRun, OnlyTheChosenSections) {
  RunFixture f;
  // The flags follow the report's sections. Here only the third, the strips, is printed, and the
  // numbering starts at 1 on its first page.
  f.input.sections = {false, false, true, false, false, false};
  ReportContext c = ContextAt(300);
  RecordingPageSink rhythm(A4At(300));
  ASSERT_TRUE(RunReport(rhythm, c, f.input, f.stats).ok);
  ASSERT_EQ(rhythm.Pages().size(), 2u) << "five strips";
  EXPECT_TRUE(rhythm.Page(0).Find("Стр.: 1"));

  f.input.sections = {false, true, false, false, false, true};
  RecordingPageSink extremes(A4At(300));
  ASSERT_TRUE(RunReport(extremes, c, f.input, f.stats).ok);
  // With nothing marked as an extreme value, the second section prints no page.
  ASSERT_EQ(extremes.Pages().size(), 1u) << "no extreme value is marked: the conclusion only";
  EXPECT_TRUE(extremes.Page(0).Find("Стр.:1"));
}

TEST(ReportRun, APageThatCannotBePrintedEndsTheRun) {
  RunFixture f;
  ReportContext c = ContextAt(300);
  // The run fails when it asks for a third page. The sink's error text becomes the result's error.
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
  // An empty input still gives a successful run.
  const ReportRunResult result = RunReport(sink, c, input, stats);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(sink.Pages().size(), 4u) << "results, an empty overview, an empty selected-areas page, conclusion";
}

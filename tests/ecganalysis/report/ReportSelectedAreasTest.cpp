// The selected-areas pages and the conclusion page.
#include "ReportFixtures.h"

#include "ecganalysis/report/SelectedAreasPages.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::platform::RecordingPageCanvas;
using zeph::platform::RecordingPageSink;
using zeph::test::A4At;
using zeph::test::ContextAt;
using zeph::test::ReportRecordBuilder;

namespace {

// Collects pointers to the page's recorded texts that begin with prefix, in the order they were
// drawn. The pointers point into page.texts, so they are valid only while that page lives.
std::vector<const zeph::platform::PageText*> TextsStarting(const RecordingPageCanvas& page, const QString& prefix) {
  std::vector<const zeph::platform::PageText*> found;
  for (const auto& t : page.texts)
    if (t.text.startsWith(prefix)) found.push_back(&t);
  return found;
}

}  // namespace

// Worked at 300 dpi: 170 mm is 170 / 25.4 * 300 ≈ 2008 dots, and 7 mm is about 82 dots. Integer
// division of samplesPerLine by 128 samples a second gives 17.
TEST(ReportSelectedAreas, A4LayoutHoldsSeventeenSecondsALineAndSeventeenLines) {
  const EpochLayout l = EpochLayoutFor(SetupPrinterMetrics(A4At(300)), kEpochSpeed);
  EXPECT_EQ(l.frame.Width(), 2008) << "170 mm";
  EXPECT_EQ(l.samplesPerLine / 128, 17);
  EXPECT_EQ(l.rowH, 82) << "7 mm";
  EXPECT_EQ(l.linesPerPage, 17) << "247 mm / 14 mm";
}

// Lines of 17 seconds, 17 lines a page; every epoch starts on a line of its own, and without any
// area the empty page prints.
TEST(ReportSelectedAreas, SelectedEpochPageCount) {
  // Each case gives a resolution, the seconds in each epoch, how many epochs are in the table, and
  // the pages expected.
  struct Case {
    int dpi;
    std::uint16_t seconds;
    int epochs;
    int pages;
  };
  // Lines round up, so 17*17+20 = 309 s needs 19 lines, which is more than the 17 on a page,
  // giving two pages. 17*33 s needs 33 lines and still fits on two pages. 17*35 s needs 35 lines,
  // which takes three.
  const Case cases[] = {
      {300, 30, 1, 1},       // two lines
      {300, 17 * 16 - 5, 1, 1},
      {300, 17 * 17 + 20, 1, 2},
      {300, 17 * 33, 1, 2},
      {300, 17 * 35, 1, 3},
      {300, 10, 20, 2},      // twenty epochs take twenty lines
      {300, 0, 0, 1},        // no area: the empty page
      {600, 30, 1, 1},
      {1200, 17 * 9, 2, 2},  // each epoch reaches just past nine lines: ten
  };
  // At 128 samples a second the record lasts 3125 s. The latest area starts at 390000 and lasts 10
  // s, so it ends at 391280, and every case lies inside the record.
  ReportRecordBuilder b(400000);
  for (const Case& c : cases) {
    zeph::viewer::PrintSelectionTable table{};
    // Entries fill downward from 50, and the k-th epoch starts 20000 samples after the one before.
    for (int k = 0; k < c.epochs; ++k) table[50 - k] = {10000 + k * 20000, c.seconds};
    EXPECT_EQ(SelectedEpochPageCount(SetupPrinterMetrics(A4At(c.dpi)), b.Record(), table), c.pages)
        << c.dpi << " dpi, " << c.epochs << " x " << c.seconds << " s";
  }
}

TEST(ReportSelectedAreas, EpochsFromTheLastEntryDownToTheFirstFreeOne) {
  ReportRecordBuilder b(200000);
  zeph::viewer::PrintSelectionTable table{};
  table[50] = {1000, 30};
  table[49] = {20000, 5};
  // Printing walks down from entry 50 and stops at the first free entry. Leaving 48 empty keeps
  // entry 47 off the page.
  table[47] = {40000, 5};  // behind the free entry 48: not printed
  ReportContext c = ContextAt(300);
  RecordingPageSink sink(A4At(300));
  ASSERT_TRUE(PrintSelectedEpochsPage(sink, c, b.Record(), table));
  ASSERT_EQ(sink.Pages().size(), 1u);
  const auto& page = sink.Page(0);
  const auto numbers = TextsStarting(page, "Епоха No:");
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0]->text, "Епоха No:1 ");
  EXPECT_EQ(numbers[1]->text, "Епоха No:2 ");
  EXPECT_EQ(numbers[0]->x + numbers[0]->width, 295) << "right-aligned to the frame's left edge";
  // Epoch 1: 30 s on two lines, the first with its start time, the second with the time of its end;
  // epoch 2 on the third line.
  const EpochLayout l = EpochLayoutFor(c.geometry, kEpochSpeed);
  std::vector<std::pair<QString, int>> times;
  // The clock times are the texts that end left of the frame and hold a colon. This excludes the
  // epoch labels.
  for (const auto& t : page.texts)
    if (t.x + t.width < 295 && t.text.contains(':') && !t.text.startsWith("Епоха")) times.push_back({t.text, t.y});
  // When no time was found, h is 0, and the size check below then reports the failure.
  const int h = times.empty() ? 0 : page.Find(times[0].first)->height;
  // Each epoch line spans two rows. Epoch 1's second line is therefore two rows below its first,
  // and epoch 2 begins two rows further on.
  const int firstLine = l.frame.top + l.rowH;
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[0], std::make_pair(ClockText(1000, 1, {10, 0}), firstLine - h));
  EXPECT_EQ(times[1], std::make_pair(ClockText(1000 + 3846, 1, {10, 0}), firstLine + 2 * l.rowH - h));
  EXPECT_EQ(times[2], std::make_pair(ClockText(20000, 1, {10, 0}), firstLine + 4 * l.rowH - h));
  // The epoch number sits two text heights above its start time.
  EXPECT_EQ(numbers[1]->y, firstLine + 4 * l.rowH - 3 * h);
  EXPECT_TRUE(page.Find("Стр.: 1"));
}

// 271 s takes 16 lines and leaves one line. The 33 s epoch needs two lines, so its second line
// goes onto a new page.
TEST(ReportSelectedAreas, AnEpochContinuesOnTheNextPageWithoutANewNumber) {
  ReportRecordBuilder b(200000);
  zeph::viewer::PrintSelectionTable table{};
  table[50] = {500, 271};     // sixteen lines
  table[49] = {100000, 33};   // two lines: one on the first page, one on the second
  ReportContext c = ContextAt(300);
  // With the counter at 3, the two pages print as pages 4 and 5.
  c.pageCounter = 3;
  RecordingPageSink sink(A4At(300));
  ASSERT_TRUE(PrintSelectedEpochsPage(sink, c, b.Record(), table));
  ASSERT_EQ(sink.Pages().size(), 2u);
  EXPECT_EQ(TextsStarting(sink.Page(0), "Епоха No:").size(), 2u);
  EXPECT_TRUE(TextsStarting(sink.Page(1), "Епоха No:").empty());
  EXPECT_TRUE(sink.Page(1).Find("Стр.: 5"));
  EXPECT_EQ(sink.EndedPages(), 2u);

  zeph::viewer::PrintSelectionTable exact{};
  // 288 s rounds up to 17 lines, which fills the page exactly.
  exact[50] = {500, 288};  // exactly seventeen lines: no empty page after them
  RecordingPageSink full(A4At(300));
  ASSERT_TRUE(PrintSelectedEpochsPage(full, c, b.Record(), exact));
  EXPECT_EQ(full.Pages().size(), 1u);
}

TEST(ReportSelectedAreas, AnAreaPastTheRecordEndIsCutThere) {
  // The record is 3000 samples long, so the 60 s area that starts at 2500 keeps only its last 500
  // samples.
  ReportRecordBuilder b(3000);
  zeph::viewer::PrintSelectionTable table{};
  table[50] = {2500, 60};
  ReportContext c = ContextAt(300);
  RecordingPageSink sink(A4At(300));
  ASSERT_TRUE(PrintSelectedEpochsPage(sink, c, b.Record(), table));
  const auto& page = sink.Page(0);
  int trace = 0;
  // The one-dot lines right of the frame's edge and below the heading are the trace's segments.
  // Each channel's 500 samples give 499 segments.
  for (const auto& line : page.lines) trace += line.width == 1 && line.from.x() >= 295 && line.from.y() > 354 ? 1 : 0;
  EXPECT_EQ(trace, 2 * 499) << "500 samples of each channel";

  RecordingPageSink empty(A4At(300));
  // An empty table still prints a page with its frame and the patient heading taken from the
  // context.
  ASSERT_TRUE(PrintSelectedEpochsPage(empty, c, b.Record(), {}));
  EXPECT_EQ(empty.Pages().size(), 1u) << "no entry: the page with its frame";
  EXPECT_TRUE(empty.Page(0).Find("Пациент: Ivan Petrov"));
}

TEST(ReportSelectedAreas, ConclusionPage) {
  for (ReportLanguage language : {ReportLanguage::Bulgarian, ReportLanguage::English}) {
    ReportContext c = ContextAt(300, language);
    // The counter holds the pages printed before this one, so this page prints as page 7.
    c.pageCounter = 6;
    RecordingPageSink sink(A4At(300));
    ReportPatient patient{"N", "01/02/50", "80", "ж", "160", "STUDY.DAT"};
    ASSERT_TRUE(PrintConclusionPage(sink, c, patient, "Normal sinus rhythm."));
    const auto& page = sink.Page(0);
    const bool english = language == ReportLanguage::English;
    EXPECT_TRUE(page.Find(english ? "Study conclusion:" : "Заключение от изследването:"));
    EXPECT_TRUE(page.Find(english ? "Page:7" : "Стр.:7"));
    EXPECT_FALSE(page.Find(english ? "CONCLUSION" : "ЗАКЛЮЧЕНИЕ")) << "no heading off the page";
    const auto* clinic = page.Find("Clinic");
    ASSERT_TRUE(clinic);
    EXPECT_EQ(clinic->font.size, 14);
    ASSERT_EQ(page.rectangles.size(), 1u);
    const auto* memo = page.Find("Normal sinus rhythm.");
    ASSERT_TRUE(memo);
    // The memo's frame is as tall as 58 lines of the memo's text.
    EXPECT_EQ(page.rectangles[0].bounds.height(), 58 * memo->height) << "58 lines of 10 points";
    // Every text must start inside the printable width.
    for (const auto& t : page.texts) {
      EXPECT_GE(t.x, 0) << t.text.toStdString();
      EXPECT_LT(t.x, c.geometry.PrintPageWidth) << t.text.toStdString();
    }
  }
}

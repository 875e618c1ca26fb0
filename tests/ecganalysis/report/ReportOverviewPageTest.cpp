// The rhythm overview page: heart-rate trend bins, the charts' scales and the event table.
#include "ReportFixtures.h"

#include "ecganalysis/engine/EpisodeAfterZone.h"

#include "ecganalysis/report/ReportCharts.h"
#include "ecganalysis/report/RhythmOverviewPage.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::platform::RecordingPageCanvas;
using zeph::platform::RecordingPageSink;
using zeph::test::A4At;
using zeph::test::ContextAt;
using zeph::test::ReportRecordBuilder;

TEST(ReportOverviewPage, TrendBinsAverageTheTenBeatHeartRates) {
  ReportRecordBuilder b(4000);
  b.beats(std::string(12, 'N'), 100, 128);  // ten intervals of 128 samples: 60 bpm
  b.record(100 + 11 * 128 + 9, kArtefactZone, 1);
  b.beats(std::string(11, 'N'), 1700, 96);  // after the zone, ten intervals of 96: 80 bpm
  const HrTrendBins one = ComputeHrTrendBins(b.Record(), 1);
  EXPECT_EQ(one.avg[0], 70) << "the mean of the bin's rates 60 and 80 (the zone beat gives none)";
  EXPECT_EQ(one.max[0], 80);
  EXPECT_EQ(one.min[0], 60);
  // A bin per sample: each rate stands alone in its bin and is drawn as it is, not halved.
  const HrTrendBins fine = ComputeHrTrendBins(b.Record(), 4000);
  for (std::size_t bin = 0; bin < fine.avg.size(); ++bin)
    if (fine.avg[bin] != 0) {
      EXPECT_EQ(fine.avg[bin], fine.max[bin]) << bin;
    }

  // Rates of 76 bpm and then of 60 in one bin: their mean, not a value leaning to the last rates.
  ReportRecordBuilder change(8000);
  change.beats(std::string(31, 'N'), 100, 100).beats(std::string(10, 'N'), 3228, 128);
  const HrTrendBins mean = ComputeHrTrendBins(change.Record(), 1);
  EXPECT_EQ(mean.max[0], 76);
  EXPECT_EQ(mean.min[0], 60);
  EXPECT_GT(mean.avg[0], 70) << "21 rates of 76, 10 lower ones down to 60";
  EXPECT_LT(mean.avg[0], 76);

  ReportRecordBuilder tenBeats(4000);
  tenBeats.beats(std::string(10, 'N'), 100, 128);
  const HrTrendBins none = ComputeHrTrendBins(tenBeats.Record(), 4);
  for (int bin = 0; bin < 4; ++bin) {
    EXPECT_EQ(none.avg[bin], 0) << "the first ten beats give no value";
    EXPECT_EQ(none.min[bin], 255);
  }
}

namespace {

// The trend's trace (pen 2) of a record drawn over `bins` bins: the x ranges its pieces cover, from the
// chart's left edge.
std::vector<std::pair<int, int>> TracePieces(const ReportRecord& record, int bins, const ReportRect& chart,
                                             std::vector<int>* ys = nullptr) {
  RecordingPageCanvas canvas(300);
  DrawHeartRateTrend(canvas, ContextAt(300), ComputeHrTrendBins(record, bins), chart);
  std::vector<std::pair<int, int>> pieces;
  for (const auto& line : canvas.lines) {
    if (line.width != 2) continue;
    if (ys) ys->insert(ys->end(), {line.from.y(), line.to.y()});
    const int from = line.from.x() - chart.left, to = line.to.x() - chart.left;
    if (!pieces.empty() && pieces.back().second == from) pieces.back().second = to;
    else pieces.push_back({from, to});
  }
  return pieces;
}

}  // namespace

TEST(ReportOverviewPage, TheTrendBreaksWhereNoRateWasMeasured) {
  // Beats every 100 samples (76 bpm), a 20-second artefact zone at the 200th beat, beats again from
  // sample 30000: no rate before the tenth interval of each run, none inside the zone.
  ReportRecordBuilder b(60000);
  b.beats(std::string(200, 'N'), 100, 100);
  b.record(100 + 199 * 100 + 9, kArtefactZone, 20);
  b.beats(std::string(299, 'N'), 30000, 100);
  const ReportRect chart{500, 500, 1100, 1010};  // 600 bins of 100 samples, 2 dots a bpm
  std::vector<int> ys;
  const auto pieces = TracePieces(b.Record(), 600, chart, &ys);
  ASSERT_EQ(pieces.size(), 2u) << "one piece each side of the zone";
  EXPECT_GE(pieces[0].first, 10) << "the first ten beats give no rate";
  EXPECT_LE(pieces[0].second, 200) << "the piece ends at the zone";
  EXPECT_GE(pieces[1].first, 310) << "the ten beats after the zone give no rate";
  for (int y : ys) EXPECT_EQ(y, 1010 - static_cast<int>(76 * 510 / 255.0)) << "no drop to 0 bpm";

  // Finer bins than beats: every other bin is empty, and the line still runs through.
  const auto fine = TracePieces(b.Record(), 1200, {500, 500, 1700, 1010});
  ASSERT_EQ(fine.size(), 2u);
  EXPECT_GE(fine[0].second - fine[0].first, 350);
}

TEST(ReportOverviewPage, BinsOfARecordShorterThanTheChart) {
  ReportRecordBuilder b(300);
  b.beats(std::string(20, 'N'), 20, 13);
  const HrTrendBins trend = ComputeHrTrendBins(b.Record(), 2000);
  EXPECT_EQ(trend.samplesPerBin, 1);
  EXPECT_EQ(trend.avg.size(), 2000u);
  const EventDensity density = CountEventDensity(b.Record(), 2000);
  EXPECT_EQ(density.samplesPerBin, 1);
}

TEST(ReportOverviewPage, HistogramGridSteps) {
  const std::pair<int, int> cases[] = {{1234, 100}, {2600, 500}, {1300, 250}, {600, 100}, {400, 80},
                                       {100005, 20000}, {100000, 10000}, {60000, 10000}, {4, 1}, {0, 1}};
  for (auto [top, step] : cases) EXPECT_EQ(HistogramGridStep(top), step) << top;
}

TEST(ReportOverviewPage, HistogramWithFewOrNoIntervalsEnds) {
  const ReportContext c = ContextAt(300);
  for (int count : {0, 3}) {
    std::array<std::uint16_t, 2000> histogram{};
    // Each column keeps the count of the last millisecond in it: fill a run of them.
    for (int ms = 800; ms < 810; ++ms) histogram[static_cast<std::size_t>(ms)] = static_cast<std::uint16_t>(count);
    RecordingPageCanvas canvas(300);
    DrawRrHistogram(canvas, c, histogram, {400, 1500, 1200, 2300});
    int scaleValues = 0;
    for (const auto& t : canvas.texts) scaleValues += t.x + t.width < 400 ? 1 : 0;
    EXPECT_EQ(scaleValues, count) << "one value per grid step below the top, none without intervals";
    EXPECT_TRUE(canvas.Find(words::kRrHistogramTitle));
  }
}

TEST(ReportOverviewPage, EventCodesCountIntoTheirRows) {
  struct Case {
    char beat;
    int offset;
    std::uint8_t code;
    int row;
  };
  const Case cases[] = {
      {'V', 1, 81, 16}, {'V', 1, 84, 15}, {'V', 1, 85, 13}, {'V', 1, 86, 14}, {'S', 1, 121, 9},
      {'S', 1, 124, 8}, {'S', 1, 125, 6}, {'S', 1, 126, 7}, {'N', 5, 9, 2},   {'N', 5, 10, 4},
      {'N', 9, 11, 3},  {'N', -1, 19, 0}, {'N', -8, 18, 0}, {'N', -4, 13, 0}, {'N', 9, 14, 1},
      {'N', 13, 23, 20},
  };
  for (const Case& c : cases) {
    ReportRecordBuilder b(2000);
    b.beats(std::string(1, c.beat), 1000, 1);
    b.marker(1000 + c.offset, c.code);
    const EventDensity density = CountEventDensity(b.Record(), 20);  // 100 samples a bin
    EXPECT_TRUE(density.rows[static_cast<std::size_t>(c.row)][10]) << int(c.code);
    const int beatRow = c.beat == 'V' ? 12 : c.beat == 'S' ? 5 : -1;
    if (beatRow >= 0) {
      EXPECT_TRUE(density.rows[static_cast<std::size_t>(beatRow)][10]);
    }
    for (int row = 0; row < kOverviewRows; ++row) {
      if (row == c.row || row == beatRow) continue;
      for (bool counted : density.rows[static_cast<std::size_t>(row)]) EXPECT_FALSE(counted) << int(c.code) << " row " << row;
    }
  }
  ReportRecordBuilder pm(2000);
  pm.beats("P", 1000, 1);
  EXPECT_TRUE(CountEventDensity(pm.Record(), 20).rows[19][10]) << "PM beats in row 19";
}

// An episode of the heart-rate pass that began at the end of an artefact zone, where no beat stands,
// ticks its row in the bin of that sample, as the window's row counts it; the zone and the pass's
// extreme values tick their own rows as before.
TEST(ReportOverviewPage, AnEpisodeAfterAnArtefactZoneTicksAtTheZonesEnd) {
  for (bool tachycardia : {true, false}) {
    SCOPED_TRACE(tachycardia ? "tachycardia" : "bradycardia");
    ReportRecordBuilder b(6000);
    zeph::test::LayEpisodeAfterZone(b.marks, tachycardia);
    const int row = tachycardia ? kRowTachycardia : kRowBradycardia;
    const EventDensity density = CountEventDensity(b.Record(), 60);  // 100 samples a bin
    auto ticks = [&](int r) {
      std::vector<int> bins;
      for (std::size_t i = 0; i < density.rows[static_cast<std::size_t>(r)].size(); ++i)
        if (density.rows[static_cast<std::size_t>(r)][i]) bins.push_back(static_cast<int>(i));
      return bins;
    };
    EXPECT_EQ(ticks(row), std::vector<int>{zeph::test::kEpisodeZoneEnd / 100});
    EXPECT_EQ(static_cast<int>(ticks(row).size()), b.marks.counts()[row]);
    EXPECT_TRUE(ticks(tachycardia ? kRowBradycardia : kRowTachycardia).empty());
    EXPECT_EQ(ticks(kRowArtefact), std::vector<int>{13}) << "the zone opened at the beat at 1300";
    EXPECT_FALSE(ticks(kRowRr).empty());
  }
}

TEST(ReportOverviewPage, PageLayoutAtHighResolutions) {
  for (int dpi : {300, 1200, 2400}) {
    ReportRecordBuilder b(100000);
    b.beats(std::string(900, 'N'), 300, 110);
    b.beats("V", 50000 - 50000 % 110 + 300 % 110, 1).printMark(55300, 1);
    ReportContext c = ContextAt(dpi);
    c.geometry = SetupPrinterMetrics(A4At(dpi));
    RecordingPageSink sink(A4At(dpi));
    ASSERT_TRUE(PrintRhythmOverviewPage(sink, c, b.Record()));
    const auto& page = sink.Page(0);
    const ReportGeometry& g = c.geometry;
    // The table's last row ends above the bottom margin; its rows are as high as the page allows.
    const auto* time = page.Find("Time");
    ASSERT_TRUE(time) << dpi;
    int lowest = 0;
    for (const auto& r : page.rectangles) lowest = std::max(lowest, r.bounds.bottom());
    EXPECT_LE(lowest, g.PrintPageHeight - g.ReportBottomMargin) << dpi;
    EXPECT_GT(lowest, g.PrintPageHeight - g.ReportBottomMargin - 23) << dpi;
    for (const auto& line : page.lines) EXPECT_LE(line.to.x(), g.Right()) << dpi;
  }
}

TEST(ReportOverviewPage, TableTextsAndHoursAcrossMidnight) {
  const std::int64_t hour = 460800;  // samples of an hour on the record's clock
  ReportRecordBuilder b(4 * hour);
  b.beats(std::string(300, 'N'), 300, 110);
  ReportContext c = ContextAt(300, ReportLanguage::English);
  c.start = {22, 0};
  RecordingPageSink sink(A4At(300));
  ASSERT_TRUE(PrintRhythmOverviewPage(sink, c, b.Record()));
  const auto& page = sink.Page(0);
  for (const char* text : {"Row 0", "Row 19", "Print sel.", "Time", "0", "200", "Сърдечна честота",
                           "АП RR интервали", "[bpm]", "Page: 1"})
    EXPECT_TRUE(page.Find(text)) << text;
  EXPECT_FALSE(page.Find("Row 20")) << "row 20 is named by the page";
  const auto* timeRow = page.Find("Time");
  std::vector<QString> hours;
  for (const auto& t : page.texts)
    if (t.y > timeRow->y - 5 && t.y < timeRow->y + 50 && t.x > timeRow->x + timeRow->width) hours.push_back(t.text);
  EXPECT_EQ(hours, (std::vector<QString>{"22", "23", "0", "1"}));
}

// The row "Print sel." prints the reason bits of all print marks, whatever the window's last row shows:
// after a reopening it is the "Founded" row, counting found beats.
TEST(ReportOverviewPage, ThePrintRowCountsTheReasonsOfThePrintMarks) {
  ReportRecordBuilder b(20000);
  b.beats(std::string(150, 'N'), 200, 100);
  b.printMark(1000, 1).printMark(3000, 1 | 1024).printMark(6000, 16 | 4096);
  ReportRecord record = b.Record();
  for (const char* windowCount : {"0", "37"}) {
    record.rowCounts[kOverviewPrintRow] = windowCount;
    ReportContext c = ContextAt(300, ReportLanguage::English);
    RecordingPageSink sink(A4At(300));
    ASSERT_TRUE(PrintRhythmOverviewPage(sink, c, record));
    const auto& page = sink.Page(0);
    const auto* name = page.Find("Print sel.");
    ASSERT_TRUE(name);
    std::vector<QString> count;
    for (const auto& t : page.texts)
      if (t.y == name->y && t.x > name->x) count.push_back(t.text);
    EXPECT_EQ(count, std::vector<QString>{"5"}) << "window's count " << windowCount;
    const auto* vesRow = page.Find("Row 12");
    ASSERT_TRUE(vesRow);
    EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(),
                            [&](const auto& t) { return t.y == vesRow->y && t.text == "120"; }))
        << "the other rows print the window's counts";
  }
}

// Each row's count stands whole between the strips' right line and the table's right edge, clear of
// the line (the counts, measured in another style than the strips, touched it).
TEST(ReportOverviewPage, TheCountsStandClearOfTheStripsLine) {
  for (const int dpi : {300, 600}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ReportRecordBuilder b(20000);
    b.beats(std::string(150, 'N'), 200, 100);
    ReportRecord record = b.Record();
    record.rowCounts[12] = "100000";
    ReportContext c = ContextAt(dpi, ReportLanguage::English);
    c.geometry = SetupPrinterMetrics(A4At(dpi));
    RecordingPageSink sink(A4At(dpi));
    ASSERT_TRUE(PrintRhythmOverviewPage(sink, c, record));
    const auto& page = sink.Page(0);
    const int right = c.geometry.Right();
    int stripRight = 0;  // the strips' right line: the rightmost of the table's rectangles short of its edge
    for (const auto& r : page.rectangles)
      if (r.bounds.right() < right - 5) stripRight = std::max(stripRight, r.bounds.right());
    ASSERT_GT(stripRight, 0);
    int counts = 0;
    for (const auto& name : page.texts) {
      if (!name.text.startsWith("Row ") && name.text != "Print sel.") continue;
      for (const auto& t : page.texts) {
        if (t.y != name.y || t.x <= name.x) continue;
        ++counts;
        EXPECT_GE(t.x, stripRight + 3) << name.text.toStdString() << ": " << t.text.toStdString();
        EXPECT_LE(t.x + t.width, right) << name.text.toStdString() << ": " << t.text.toStdString();
      }
    }
    EXPECT_EQ(counts, 21) << "a count on each row but the time's";
  }
}

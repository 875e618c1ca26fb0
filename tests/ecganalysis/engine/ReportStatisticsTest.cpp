#include "MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::test::MarkStreamBuilder;

namespace {
// The samples of a duration on the record's clock, 128 a second.
std::int64_t SamplesOf(int hours, int minutes, int seconds) { return (hours * 3600LL + minutes * 60 + seconds) * 128; }
}  // namespace

// Both modes run on the record's clock, 128 samples a second: a length, and a time of day.
TEST(ReportStatistics, ClockText) {
  struct Case { std::int64_t sample; int mode; RecordStart start; const char* text; };
  const Case cases[] = {
      {0, 1, {13, 40}, "13:40:00"},
      {(3600 + 125) * 128, 0, {13, 40}, "1:02:05"},
      {599 * 128 + 127, 0, {0, 0}, "0:09:59"},
      {30 * 60 * 128, 1, {23, 40}, "0:10:00"},
      {25 * 3600 * 128, 1, {0, 0}, "1:00:00"},
      {25 * 3600 * 128, 0, {0, 0}, "25:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockText(c.sample, c.mode, c.start), c.text) << c.sample;
}

TEST(ReportStatistics, MeanHrOfSpan) {
  MarkStreamBuilder b(2000);
  b.pattern("NNNN", 100, 100);
  EXPECT_EQ(MeanHrOfSpan(b.span(), 100, 301), static_cast<int>(60000 / (75 * 7.8))) << "the first beat adds 1";
  EXPECT_EQ(MeanHrOfSpan(b.span(), 101, 300), static_cast<int>(60000 / (100 * 7.8)));
  EXPECT_EQ(MeanHrOfSpan(b.span(), 500, 300), 0);
}

TEST(ReportStatistics, RrExtremesAreMeasuredFromTheSamples) {
  MarkStreamBuilder b(2000);
  b.pattern("NNNN", 300, 150);
  b.marks[450 - 1] = kMinRr;
  ReportStatistics stats;
  CollectReportStatistics(stats, b.span(), b.w, {10, 0}, {});
  EXPECT_EQ(stats.MinRr.Value, 1170);
  EXPECT_EQ(stats.MinRr.Position, 450);
  // The interval runs from 10:00:03 (sample 450) into 10:00:04 (sample 600): the time is its beat's,
  // the one its strip prints.
  EXPECT_EQ(stats.MinRr.Time, "10:00:03");
  EXPECT_EQ(stats.MaxRr.Time, "-");
  EXPECT_EQ(stats.NnCount, 4);
}

TEST(ReportStatistics, PerHourFiguresOfATwoAndAHalfHourRecord) {
  const std::int64_t n = SamplesOf(2, 30, 0);
  MarkStreamBuilder b(n);
  // Pauses: two in the first hour, three in the second, five in the third.
  auto pauseAt = [&](std::int64_t r) {
    b.beat(r, kCodeNn);
    WriteMarkRecord(b.span(), r + kPauseOffset, kPause, 3);
  };
  for (int i = 0; i < 2; ++i) pauseAt(1000 + i * 1000);
  for (int i = 0; i < 3; ++i) pauseAt(SamplesOf(1, 5, 0) + i * 1000);
  for (int i = 0; i < 5; ++i) pauseAt(SamplesOf(2, 5, 0) + i * 1000);
  ReportStatistics stats;
  CollectReportStatistics(stats, b.span(), b.w, {22, 0}, {});
  EXPECT_EQ(stats.Pause.Count, 10);
  EXPECT_EQ(stats.Pause.PerHourText, QStringLiteral("ср.4/ч")) << "10 in 2.5 hours";
  EXPECT_EQ(stats.Pause.MaxPerHour, 3) << "the last hour never enters the maximum";
  EXPECT_EQ(stats.Pause.MaxPerHourText, QStringLiteral("3/23ч"));
  EXPECT_EQ(stats.Duration, "2:30:00");
  EXPECT_EQ(stats.EndTime, "0:30:00");
}

// Every average is the count over the record's length in hours (128 samples a second), rounded to
// the nearest: a record shorter than an hour averages more than its count, and the last, unfinished
// hour of a day's record counts as the part of an hour it is.
TEST(ReportStatistics, PerHourAveragesOverTheRecordsLength) {
  struct Case {
    std::int64_t samples;
    int ves;
    const char* text;
  };
  const Case cases[] = {
      {SamplesOf(0, 29, 50), 441, "ср.887/ч"},       // 886.9 an hour, the demo card
      {SamplesOf(0, 20, 0), 1, "ср.3/ч"},
      {SamplesOf(0, 20, 0), 0, "ср.0/ч"},
      {SamplesOf(23, 59, 58), 21209, "ср.884/ч"},    // 883.7 an hour, not 21209 / 23
      {SamplesOf(23, 59, 58), 12, "ср.1/ч"},         // 0.5000116 rounds up
      {SamplesOf(24, 0, 0), 12, "ср.1/ч"},           // exactly a half rounds up
      {SamplesOf(24, 0, 0), 11, "ср.0/ч"},
  };
  for (const Case& c : cases) {
    MarkStreamBuilder b(c.samples);
    const std::int64_t spacing = (c.samples - 2000) / std::max(c.ves, 1);
    for (int i = 0; i < c.ves; ++i) b.beat(1000 + i * spacing, kCodeVes);
    ReportStatistics stats;
    CollectReportStatistics(stats, b.span(), b.w, {8, 0}, {});
    EXPECT_EQ(stats.Ves.Count, c.ves);
    EXPECT_EQ(stats.Ves.PerHourText, QString::fromUtf8(c.text)) << c.samples << " samples, " << c.ves << " VES";
    EXPECT_EQ(stats.Tachycardia.PerHourText, QStringLiteral("ср.0/ч"));
  }
}

// The hour bins of the maximum run on the record's clock: events one to three seconds after the first
// hour's end lie in the second hour, which starts at 9:00 for a record started at 8:00 (at 7.8 ms a
// sample they would still lie in the first).
TEST(ReportStatistics, HourBinsRunOnTheRecordsClock) {
  MarkStreamBuilder b(SamplesOf(3, 0, 0));
  b.beat(SamplesOf(0, 30, 0), kCodeVes).beat(SamplesOf(0, 31, 0), kCodeVes);
  for (int s = 1; s <= 3; ++s) b.beat(SamplesOf(1, 0, s), kCodeVes);
  ReportStatistics stats;
  CollectReportStatistics(stats, b.span(), b.w, {8, 0}, {});
  EXPECT_EQ(stats.Ves.MaxPerHour, 3);
  EXPECT_EQ(stats.Ves.MaxPerHourText, QStringLiteral("3/9ч"));
}

TEST(ReportStatistics, EpisodesFeedLongestAndExtremeFields) {
  MarkStreamBuilder b(20000);
  b.pattern(std::string(40, 'N'), 200, 60);   // 60 samples: 128 bpm
  b.pattern(std::string(40, 'N'), 5000, 80);  // 80 samples: 96 bpm
  WriteMarkRecord(b.span(), 200 + kPauseOffset, kTachycardia, 20 * 60);
  WriteMarkRecord(b.span(), 5000 + kPauseOffset, kTachycardia, 39 * 80);
  WriteMarkRecord(b.span(), 5080 + kBradycardiaOffset, kBradycardia, 10 * 80);
  WriteMarkRecord(b.span(), 200 + 60 + kBradycardiaOffset, kBradycardia, 10 * 60);
  ReportStatistics stats;
  CollectReportStatistics(stats, b.span(), b.w, {0, 0}, {});
  EXPECT_EQ(stats.Tachycardia.Count, 2);
  EXPECT_EQ(stats.Tachycardia.LongestSeconds, static_cast<int>(39 * 80 * 7.8 * 0.001));
  EXPECT_EQ(stats.Tachycardia.LongestHr, MeanHrOfSpan(b.span(), 5000, 39 * 80));
  EXPECT_EQ(stats.Tachycardia.ExtremeHr, MeanHrOfSpan(b.span(), 200, 20 * 60));
  EXPECT_EQ(stats.Tachycardia.ExtremeTime, ClockText(200, 1, {0, 0}));
  EXPECT_EQ(stats.Bradycardia.Count, 2);
  EXPECT_EQ(stats.Bradycardia.ExtremeHr, MeanHrOfSpan(b.span(), 5080, 10 * 80)) << "the lower mean wins";
  EXPECT_LT(stats.Bradycardia.ExtremeHr, MeanHrOfSpan(b.span(), 260, 10 * 60));
}

TEST(ReportStatistics, SeriesDurationComesFromTheSeriesRecord) {
  MarkStreamBuilder b(5000);
  b.pattern("NNVVVVVNN", 200, 70);
  DetectVesSeries(b.state);
  ReportStatistics stats;
  CollectReportStatistics(stats, b.span(), b.w, {0, 0}, {});
  EXPECT_EQ(stats.VTachycardia.Count, 1);
  EXPECT_EQ(stats.VTachycardia.LongestTime, ClockText(340, 1, {0, 0}));
  // The span runs from the first to the last VES (280 samples); its first beat adds 1 to the sum:
  // (1 + 3 x 70) / 4 = 52 samples, 147 bpm.
  EXPECT_EQ(stats.VTachycardia.LongestHr, 147);
  EXPECT_EQ(stats.Ves.Count, 5);
}

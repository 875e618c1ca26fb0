#include "MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
  EXPECT_EQ(stats.Pause.PerHour, 4) << "10 in 2.5 hours";
  EXPECT_EQ(stats.Pause.MaxPerHour, 5) << "the last, unfinished hour counts with what it holds";
  EXPECT_EQ(stats.Pause.MaxPerHourClockHour, 0);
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
    std::int64_t perHour;
  };
  const Case cases[] = {
      {SamplesOf(0, 29, 50), 441, 887},       // 886.9 an hour, the demo card
      {SamplesOf(0, 20, 0), 1, 3},
      {SamplesOf(0, 20, 0), 0, 0},
      {SamplesOf(23, 59, 58), 21209, 884},    // 883.7 an hour, not 21209 / 23
      {SamplesOf(23, 59, 58), 12, 1},         // 0.5000116 rounds up
      {SamplesOf(24, 0, 0), 12, 1},           // exactly a half rounds up
      {SamplesOf(24, 0, 0), 11, 0},
  };
  for (const Case& c : cases) {
    MarkStreamBuilder b(c.samples);
    const std::int64_t spacing = (c.samples - 2000) / std::max(c.ves, 1);
    for (int i = 0; i < c.ves; ++i) b.beat(1000 + i * spacing, kCodeVes);
    ReportStatistics stats;
    CollectReportStatistics(stats, b.span(), b.w, {8, 0}, {});
    EXPECT_EQ(stats.Ves.Count, c.ves);
    EXPECT_EQ(stats.Ves.PerHour, c.perHour) << c.samples << " samples, " << c.ves << " VES";
    EXPECT_EQ(stats.Tachycardia.PerHour, 0);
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
  EXPECT_EQ(stats.Ves.MaxPerHourClockHour, 9);
}

// The hourly maximum is the largest count in one clock hour, named by that hour: a record starting at
// 9:30 counts 9:30 to 9:59 as hour 9 and 10:00 to 10:59 as hour 10, and its first and last hours,
// recorded only in part, count with what they hold.
TEST(ReportStatistics, TheHourlyMaximumIsTheLargestCountInOneClockHour) {
  struct Case {
    const char* what;
    RecordStart start;
    std::int64_t samples;
    std::vector<std::int64_t> ves;  // clock minutes after the start hour's full hour
    int maximum, clockHour;
  };
  auto at = [](int hour, int minute) { return std::int64_t{hour} * 60 + minute; };
  const Case cases[] = {
      {"two in 9:30-9:59 and two in 10:00-10:29: two a clock hour, the first of them", {9, 30}, SamplesOf(2, 10, 0),
       {at(0, 40), at(0, 50), at(1, 10), at(1, 20)}, 2, 9},
      {"the last hour, 11:00-11:40, holds the most", {9, 30}, SamplesOf(2, 10, 0),
       {at(0, 40), at(1, 40), at(2, 35), at(2, 36), at(2, 37)}, 3, 11},
      {"a record of 29 min 50 s, as the demo card", {9, 30}, SamplesOf(0, 29, 50), {at(0, 31), at(0, 45), at(0, 59)}, 3, 9},
      {"over midnight", {23, 30}, SamplesOf(1, 0, 0), {at(0, 45), at(1, 5), at(1, 10)}, 2, 0},
      {"a whole-hour start", {8, 0}, SamplesOf(2, 0, 0), {at(0, 10), at(1, 10), at(1, 20)}, 2, 9},
  };
  for (const Case& c : cases) {
    MarkStreamBuilder b(c.samples);
    for (std::int64_t minute : c.ves) b.beat(SamplesOf(0, static_cast<int>(minute - c.start.Minute), 0), kCodeVes);
    ReportStatistics stats;
    CollectReportStatistics(stats, b.span(), b.w, c.start, {});
    ASSERT_EQ(stats.Ves.Count, static_cast<int>(c.ves.size())) << c.what;
    EXPECT_EQ(stats.Ves.MaxPerHour, c.maximum) << c.what;
    EXPECT_EQ(stats.Ves.MaxPerHourClockHour, c.clockHour) << c.what;
    EXPECT_EQ(stats.Sves.MaxPerHour, 0) << "no SVES: no hour";
  }
}

// The record's mean heart rate is its beats over the time they span: every interval between two
// consecutive beats, whatever their class, at 7.8 ms a sample, except the one across an artefact
// zone. Half the intervals at 60 samples (128 bpm) and half at 120 (64 bpm) average 90 samples,
// 85 bpm, not the 96 halfway between the two rates.
TEST(ReportStatistics, TheMeanHeartRateIsTheBeatsOverTheTimeTheySpan) {
  struct Case {
    const char* what;
    std::function<void(MarkStreamBuilder&)> beats;
    int meanHr;
  };
  const Case cases[] = {
      {"41 beats 100 samples apart: 76.9 bpm", [](MarkStreamBuilder& b) { b.pattern(std::string(41, 'N'), 200, 100); }, 77},
      {"20 intervals of 60 and 20 of 120 samples",
       [](MarkStreamBuilder& b) {
         b.pattern(std::string(21, 'N'), 200, 60);
         b.pattern(std::string(20, 'N'), 200 + 20 * 60 + 120, 120);
       },
       85},
      {"ventricular and paced beats count", [](MarkStreamBuilder& b) { b.pattern("NVNPNVNSNN", 200, 100); }, 77},
      {"a pause lowers the mean",
       [](MarkStreamBuilder& b) {
         b.pattern(std::string(10, 'N'), 200, 100);
         b.pattern(std::string(10, 'N'), 200 + 9 * 100 + 1000, 100);  // 18 x 100 + 1000 = 19 intervals of 147
       },
       52},
      {"the interval across an artefact zone is left out",
       [](MarkStreamBuilder& b) {
         b.pattern(std::string(10, 'N'), 200, 100);
         WriteMarkRecord(b.span(), 200 + 9 * 100 + kBradycardiaOffset, kArtefactZone, 7);
         b.pattern(std::string(10, 'N'), 200 + 9 * 100 + 1000, 100);
       },
       77},
      {"one beat has no interval", [](MarkStreamBuilder& b) { b.beat(500, kCodeNn); }, 0},
      {"no beat", [](MarkStreamBuilder&) {}, 0},
  };
  for (const Case& c : cases) {
    MarkStreamBuilder b(8000);
    c.beats(b);
    ReportStatistics stats;
    CollectReportStatistics(stats, b.span(), b.w, {0, 0}, {128, 64, 128, 64});
    EXPECT_EQ(stats.MeanHr, c.meanHr) << c.what;
  }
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

// The longest episode keeps its place against a later one a fraction of a second shorter in the same
// whole second; the fastest episode's length is in whole seconds, as the longest's.
TEST(ReportStatistics, TheLongestIsTheLongestToTheSample) {
  MarkStreamBuilder b(SamplesOf(0, 2, 0));
  b.pattern(std::string(30, 'N'), 200, 60);
  b.pattern(std::string(30, 'N'), 8000, 60);
  WriteMarkRecord(b.span(), 200 + kPauseOffset, kTachycardia, 1780);   // 13.884 s
  WriteMarkRecord(b.span(), 8000 + kPauseOffset, kTachycardia, 1740);  // 13.572 s
  ReportStatistics stats;
  CollectReportStatistics(stats, b.span(), b.w, {0, 0}, {});
  EXPECT_EQ(stats.Tachycardia.Count, 2);
  EXPECT_EQ(stats.Tachycardia.LongestSeconds, 13);
  EXPECT_EQ(stats.Tachycardia.LongestTime, ClockText(200, 1, {0, 0}));
  EXPECT_EQ(stats.Tachycardia.ExtremeSeconds, "13");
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

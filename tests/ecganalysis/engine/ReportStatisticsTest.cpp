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

// The mean heart rate of a span is that of its RR intervals: from its first beat to the beat that
// closes it, one sample past its end, or to the last beat before that one, 60000 / (mean RR x 7.8 ms),
// truncated. Beats 100 samples apart are 76.9 bpm, 66 apart 116.6, 83 apart 92.7, 75 apart 102.6,
// 50 apart 153.8; eleven of 50 and one of 100 are 142.0.
TEST(ReportStatistics, MeanHrOfSpanIsThatOfItsRrIntervals) {
  struct Case {
    const char* what;
    std::int64_t start;
    std::uint16_t length;
    SpanEnd end;
    std::int32_t hr;
  };
  MarkStreamBuilder b(90000);
  b.pattern("NNNN", 100, 100);                       // 100, 200, 300, 400
  b.pattern("NSSSSN", 1000, 66);                     // SVES at 1066 .. 1264
  b.pattern("NNN", 2250, 100);                       // 2250 .. 2450, after a zone ending at 2200
  b.pattern(std::string(700, 'N'), 10000, 100);      // 10000 .. 79900
  b.pattern(std::string(12, 'N'), 82000, 50).beat(82650, kCodeNn);  // 82000 .. 82550, then 82650
  const SpanEnd closing = SpanEnd::ClosingBeat, before = SpanEnd::LastBeatBefore;
  const Case cases[] = {
      {"three intervals of 100 samples, closed by the beat at 400", 100, 300, closing, 76},
      {"one interval, closed by the beat at 200", 100, 100, closing, 76},
      {"four SVES 66 samples apart: the run from its first to its last", 1066, 198, closing, 116},
      {"from the end of an artefact zone: 50 samples to the first beat, then 100 and 100", 2200, 250, closing, 92},
      {"kept at 65535 samples: it ends on its last beat inside, 75500", 10000, 65535, closing, 76},
      {"no beat", 500, 300, closing, 0},
      {"no beat behind a first sample that is none", 2460, 10, closing, 0},
      {"eleven intervals of 50 samples and the one of 100 that closes them", 82000, 650, closing, 142},
      {"eleven intervals of 50 samples, up to the beat before the one 100 later", 82000, 650, before, 153},
      {"from the end of an artefact zone to the beat before the last: 50 and 100 samples", 2200, 250, before, 102},
      {"kept at 65535 samples, up to its last beat inside either way", 10000, 65535, before, 76},
      {"no beat before the one that ends it", 100, 100, before, 0},
      {"no beat at all", 500, 300, before, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MeanHrOfSpan(b.span(), c.start, c.length, c.end), c.hr) << c.what;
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

// The longest and the most extreme episode of each kind take their rate from their own intervals, up
// to the beat before the one that ended them; the beats are uneven, so the interval to that beat would
// give another rate. Tachycardias at 200 (19 intervals of 60 samples: 128 bpm; with the 30 that end it,
// 131) and at 5000 (37 of 80 and one of 100, 3060 samples: 95 bpm; with the 60 that end it, 96);
// bradycardias at 260 (9 of 60: 128 bpm) and at 5080 (9 of 80: 96 bpm).
TEST(ReportStatistics, EpisodesFeedLongestAndExtremeFields) {
  MarkStreamBuilder b(20000);
  b.pattern(std::string(20, 'N'), 200, 60).pattern(std::string(20, 'N'), 1370, 60);  // 200 .. 1340, 1370 .. 2510
  b.pattern(std::string(38, 'N'), 5000, 80).pattern(std::string(20, 'N'), 8060, 60);  // 5000 .. 7960, 8060 .. 9200
  WriteMarkRecord(b.span(), 200 + kPauseOffset, kTachycardia, 1170);       // ended by the beat at 1370
  WriteMarkRecord(b.span(), 5000 + kPauseOffset, kTachycardia, 3120);      // ended by the beat at 8120
  WriteMarkRecord(b.span(), 5080 + kBradycardiaOffset, kBradycardia, 800);  // ended by the beat at 5880
  WriteMarkRecord(b.span(), 260 + kBradycardiaOffset, kBradycardia, 600);   // ended by the beat at 860
  ReportStatistics stats;
  CollectReportStatistics(stats, b.span(), b.w, {0, 0}, {});
  EXPECT_EQ(stats.Tachycardia.Count, 2);
  EXPECT_EQ(stats.Tachycardia.LongestSeconds, 24);  // 3120 samples of 7.8 ms
  EXPECT_EQ(stats.Tachycardia.LongestHr, 95);
  EXPECT_EQ(stats.Tachycardia.ExtremeHr, 128);
  EXPECT_EQ(stats.Tachycardia.ExtremeTime, ClockText(200, 1, {0, 0}));
  EXPECT_EQ(stats.Bradycardia.Count, 2);
  EXPECT_EQ(stats.Bradycardia.ExtremeHr, 96) << "the lower mean wins";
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
  // The span runs from the first to the last VES (280 samples): four intervals of 70 samples, 109 bpm.
  EXPECT_EQ(stats.VTachycardia.LongestHr, 109);
  EXPECT_EQ(stats.Ves.Count, 5);
}

// The heart-rate pass writes a tachycardia or bradycardia episode at the first sample of its 10-interval
// window, which may be a beat of any class or the end of an artefact zone: the report counts and times
// each one the window's rows count. Twelve beats 100 samples apart (76 bpm), then the beat the episode
// begins on, fourteen intervals of 76 samples (101 bpm; 154 samples, 49.9 bpm, for a bradycardia) and
// beats 100 apart again; only ten fast (slow) intervals together reach the limit, so the window that first
// does begins on the beat before the first of them.
TEST(ReportStatistics, EveryHeartRateEpisodeCountsWhateverItBeginsOn) {
  struct Case {
    const char* what;
    char first;        // the class of the beat the episode begins on; 'Z' the end of an artefact zone
    bool tachycardia;
    std::int64_t start;  // its first sample
    const char* time;
  };
  const Case cases[] = {
      {"on an NN beat", 'N', true, 1400, "0:00:10"},
      {"on an SVES", 'S', true, 1400, "0:00:10"},
      {"on a VES", 'V', true, 1400, "0:00:10"},
      {"at the end of an artefact zone of 2 s opened at 1300", 'Z', true, 1300 + 256, "0:00:12"},
      {"a bradycardia on an SVES", 'S', false, 1400, "0:00:10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkStreamBuilder b(8000);
    b.state.Rhythm.TachycardiaLimit = 100;
    b.state.Rhythm.BradycardiaLimit = 50;
    b.pattern(std::string(12, 'N'), 200, 100);
    std::int64_t r = c.start;
    if (c.first == 'Z') WriteMarkRecord(b.span(), 1300 + kBradycardiaOffset, kArtefactZone, 2);
    else b.pattern(std::string(1, c.first), r, 100);
    const std::int64_t interval = c.tachycardia ? 76 : 154;
    b.pattern(std::string(14, 'N'), r + interval, interval);
    b.pattern(std::string(15, 'N'), r + 14 * interval + 100, 100);
    AnalyseHeartRate(b.state);
    ASSERT_EQ(b.marks[c.start + (c.tachycardia ? kPauseOffset : kBradycardiaOffset)],
              c.tachycardia ? kTachycardia : kBradycardia);

    ReportStatistics stats;
    CollectReportStatistics(stats, b.span(), b.w, {0, 0}, {});
    const EpisodeStatistics& counted = c.tachycardia ? stats.Tachycardia : stats.Bradycardia;
    const EpisodeStatistics& other = c.tachycardia ? stats.Bradycardia : stats.Tachycardia;
    EXPECT_EQ(b.counts()[kRowTachycardia], stats.Tachycardia.Count);
    EXPECT_EQ(b.counts()[kRowBradycardia], stats.Bradycardia.Count);
    EXPECT_EQ(counted.Count, 1);
    EXPECT_EQ(other.Count, 0);
    EXPECT_EQ(counted.LongestTime, c.time);
    EXPECT_EQ(counted.ExtremeTime, c.time);
    EXPECT_EQ(counted.LongestSeconds, static_cast<int>((14 * interval + 100) * 7.8 / 1000));
    EXPECT_EQ(counted.MaxPerHour, 1);
    EXPECT_EQ(counted.PerHour, PerHourAverage(1, 8000));
  }
}

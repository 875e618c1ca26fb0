/*
 * Drives the rhythm passes DetectPausesAndRr and AnalyseHeartRate over beat streams laid by
 * MarkStreamBuilder, then checks the records written beside beats, the overview row counts and the
 * trend columns held in the builder's state. A test lays its beats, may set limits through
 * SetLimits before the pass runs, and afterwards reads results back through Records or the state.
 * The expected numbers take 7.8 ms per sample, as Interval and the seconds check 70000 * 78 /
 * 10000 do.
 */
#include "MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;
using zeph::test::MarkStreamBuilder;

namespace {

// Overwrites the rate limits and the pause threshold already in the builder's state, so it must be
// called before the pass that should read them.
void SetLimits(MarkStreamBuilder& b, int tachycardia, int bradycardia, std::int32_t pauseThreshold) {
  b.state.Rhythm.TachycardiaLimit = tachycardia;
  b.state.Rhythm.BradycardiaLimit = bradycardia;
  b.state.Rhythm.PauseThreshold = pauseThreshold;
}

// Positions of every record with `code` written `offset` samples after a beat.
std::vector<std::pair<std::int64_t, std::uint16_t>> Records(MarkStreamBuilder& b, std::uint8_t code, int offset) {
  std::vector<std::pair<std::int64_t, std::uint16_t>> found;
  // Reads the record at each beat plus offset but keeps it only where the mark byte there equals
  // code, so beats without such a record are skipped; each hit pairs the beat position with the
  // record's value.
  for (std::int64_t r : b.beats) {
    const MarkRecord rec = ReadMarkRecord(b.span(), r + offset);
    if (b.marks[r + offset] == code) found.push_back({r, rec.value});
  }
  return found;
}

// Beat spacing in samples for a rate, truncated: 70 bpm gives 60000 / 546 = 109, 130 bpm gives 59
// and 40 bpm gives 192.
std::int64_t Interval(double bpm) { return static_cast<std::int64_t>(60000 / (bpm * 7.8)); }

}  // namespace

TEST(RhythmPasses, PauseMustExceedTheLimit) {
  struct Case { std::int64_t gap; bool pause; std::uint16_t seconds; };
  // The gaps straddle two seconds at 7.8 ms a sample: 256 samples are 1996.8 ms and 257 are 2004.6
  // ms; the expected seconds are gap * 78 / 10000 truncated, so 257 gives 2 and 700 gives 5.
  for (const Case c : {Case{256, false, 0}, Case{257, true, 2}, Case{700, true, 5}}) {
    SCOPED_TRACE(c.gap);
    MarkStreamBuilder b(3000);
    // Beats at 200, 300 and 400, then one after the gap and two more 100 apart, so only the
    // interval that starts at 400 can be a pause.
    b.pattern("NNN", 200, 100).beat(400 + c.gap, kCodeNn).pattern("NN", 500 + c.gap, 100);
    DetectPausesAndRr(b.state);
    const auto pauses = Records(b, kPause, kPauseOffset);
    EXPECT_EQ(b.counts()[kRowPause], c.pause ? 1 : 0);
    if (c.pause) {
      ASSERT_EQ(pauses.size(), 1u);
      EXPECT_EQ(pauses[0].first, 400) << "stands at the beat that begins the pause";
      EXPECT_EQ(pauses[0].second, c.seconds);
    }
  }
}

TEST(RhythmPasses, LongGapIsMeasuredWholeNotModulo65536) {
  // 70,000 samples (546 s): a pause of 546 s, and no short RR taken from the wrapped gap.
  MarkStreamBuilder b(80000);
  b.pattern("NNN", 200, 100).beat(400 + 70000, kCodeNn).pattern("NN", 70500, 100);
  DetectPausesAndRr(b.state);
  const auto pauses = Records(b, kPause, kPauseOffset);
  ASSERT_EQ(pauses.size(), 1u);
  // 70000 * 78 / 10000 = 546 s; 70000 taken modulo 65536 would be only 4464 samples.
  EXPECT_EQ(pauses[0].second, 70000 * 78 / 10000);
  EXPECT_EQ(b.marks[400 - 2], kMaxRr) << "the long gap is the longest RR";
  EXPECT_NE(b.marks[400 - 1], kMinRr) << "the long gap is not a short RR";
}

TEST(RhythmPasses, ArtefactZoneInterruptsIntervals) {
  MarkStreamBuilder b(6000);
  b.pattern("NNN", 200, 100);
  b.beat(500, kCodeNn);
  // The zone record sits 9 samples after the zone beat at 500; 10 s at 7.8 ms is 1282 samples, so
  // the zone ends near 1782 and the next beats follow at 1932, 2032 and 2132.
  WriteMarkRecord(b.span(), 509, kArtefactZone, 10);  // 10 s = 1282 samples
  // Beats behind the zone, the first one a long way after the zone beat but close to the zone end.
  b.pattern("NNN", 500 + 1282 + 150, 100);
  SetLimits(b, 100, 50, 10000);
  DetectPausesAndRr(b.state);
  EXPECT_EQ(b.counts()[kRowPause], 0) << "the gap across the zone is no pause";
  int intervals = 0;
  for (auto count : b.state.Rhythm.RrHistogram) intervals += count;
  EXPECT_EQ(intervals, 4) << "two intervals before the zone and two behind it; none ends at the zone beat";
  // A 100-sample interval is 780 ms at 7.8 ms a sample, so all four intervals fall into the same
  // bin of the histogram.
  EXPECT_EQ(b.state.Rhythm.RrHistogram[780], 4);
}

TEST(RhythmPasses, VesBreaksTheSinusChain) {
  MarkStreamBuilder b(3000);
  // NN intervals of 100, an NN→VES interval of 60 and VES→NN of 140: the any-beat extremes see them,
  // the sinus extremes do not.
  b.pattern("NNN", 200, 100).beat(460, kCodeVes).beat(600, kCodeNn).pattern("NN", 700, 100);
  // Beats at 200, 300, 400, a VES at 460, then 600, 700, 800: the shortest interval 400→460 is
  // marked at R - 1 of its first beat and the longest 460→600 at R - 2 of the VES, while the sinus
  // marks at R - 3 and R - 4 must not land on either.
  DetectPausesAndRr(b.state);
  EXPECT_EQ(b.marks[400 - 1], kMinRr);
  EXPECT_EQ(b.marks[460 - 2], kMaxRr);
  EXPECT_NE(b.marks[400 - 3], kMinSinusRr);
  EXPECT_NE(b.marks[460 - 4], kMaxSinusRr);
}

TEST(RhythmPasses, HeartRateNeedsTenIntervals) {
  // Ten beats give nine intervals and leave the maximum at 0; eleven give ten intervals spanning
  // 1000 samples, 7.8 s, so 6000000 / 78000 = 76 bpm after truncation.
  for (int beats : {10, 11}) {
    SCOPED_TRACE(beats);
    MarkStreamBuilder b(4000);
    b.pattern(std::string(beats, 'N'), 200, 100);
    AnalyseHeartRate(b.state);
    EXPECT_EQ(b.state.Rhythm.HrPassMax, beats == 11 ? 6000000 / (1000 * 78) : 0);
  }
}

TEST(RhythmPasses, TachycardiaAndBradycardiaEpisodes) {
  MarkStreamBuilder b(40000);
  // Spacings of 109, 59 and 192 samples; ten intervals of 59 give 6000000 / (590 * 78) = 130 bpm
  // and of 192 give 40 bpm, beyond the limits of 120 and 50 set below.
  const std::int64_t normal = Interval(70), fast = Interval(130), slow = Interval(40);
  std::int64_t r = 200;
  auto beats = [&](int count, std::int64_t interval, std::uint8_t code = kCodeNn) {
    for (int i = 0; i < count; ++i, r += interval) b.beat(r, code);
  };
  beats(15, normal);
  const std::int64_t fastStart = r;
  beats(30, fast);
  beats(20, normal);
  const std::int64_t slowStart = r;
  beats(25, slow);
  b.beat(r, kCodeVes);  // a VES ends the running bradycardia
  r += normal;
  beats(12, normal);
  SetLimits(b, 120, 50, 30000);
  AnalyseHeartRate(b.state);
  EXPECT_EQ(b.counts()[kRowTachycardia], 1);
  EXPECT_EQ(b.counts()[kRowBradycardia], 1);
  const auto tachy = Records(b, kTachycardia, kPauseOffset);
  const auto brady = Records(b, kBradycardia, kBradycardiaOffset);
  ASSERT_EQ(tachy.size(), 1u);
  ASSERT_EQ(brady.size(), 1u);
  // Each rate spans ten intervals, so the bounds let the episode start anywhere from ten normal
  // intervals before the first fast beat up to the second fast beat.
  EXPECT_GE(tachy[0].first, fastStart - 10 * normal);
  EXPECT_LE(tachy[0].first, fastStart + fast);
  // The record's value is the episode length in samples, here within twelve normal intervals of
  // thirty fast ones.
  EXPECT_NEAR(tachy[0].second, 30 * fast, 12 * normal);
  EXPECT_GE(brady[0].first, slowStart - 10 * normal);
  EXPECT_EQ(brady[0].first + brady[0].second, slowStart + 25 * slow) << "ends at the VES";
  EXPECT_GE(b.state.Rhythm.HrPassMax, 125);
  EXPECT_LE(b.state.Rhythm.HrPassMin, 42);
}

TEST(RhythmPasses, RunningThePassesTwiceGivesIdenticalBytes) {
  MarkStreamBuilder b(30000);
  // Mixed spacings, a VES and a slow stretch, so the second run meets the marks, counts and trend
  // left by the first; identical results show that nothing from the first run alters the second.
  b.pattern(std::string(20, 'N'), 200, 90).pattern("NNVNNNNNNNNNNNNN", 2000, 60).beat(4000, kCodeNn);
  b.pattern(std::string(30, 'N'), 4500, 200).pattern(std::string(15, 'N'), 11000, 100);
  SetLimits(b, 110, 45, 15000);
  AnalyseHeartRate(b.state);
  const auto once = b.marks;
  const auto counts = b.counts();
  const auto trend = b.state.Rhythm.HrColumnMax;
  AnalyseHeartRate(b.state);
  EXPECT_EQ(b.marks, once);
  EXPECT_EQ(b.counts(), counts);
  EXPECT_EQ(b.state.Rhythm.HrColumnMax, trend);
}

TEST(RhythmPasses, ColumnsStayInsideTheOverviewOnShortRecords) {
  MarkStreamBuilder b(2000);
  b.pattern(std::string(15, 'N'), 100, 110);
  b.state.SamplesPerRowPixel = 0;  // a record shorter than the overview is wide
  b.state.DensityColumns = 3000;
  AnalyseHeartRate(b.state);
  EXPECT_GT(b.state.Rhythm.HrColumnMax[b.state.Rhythm.HrColumnMax.size() - 1], 0) << "clamped to the last column";
}

// The trend's mean of a column is the mean of the 10-beat rates that fell into it: a column with one
// rate shows that rate, a steady rhythm its rate in every column, and a column without a rate 0 (the
// trend breaks there), whatever the columns held before.
TEST(RhythmPasses, TheTrendMeanIsTheMeanOfTheRatesOfItsColumn) {
  struct Case {
    const char* what;
    std::int64_t spacing, samplesPerColumn;
  };
  // 128-sample beats under 100-sample columns leave many columns with no rate; 100-sample beats
  // under 1000-sample columns put about ten rates in each column.
  for (const Case c : {Case{"one rate a column, some columns without", 128, 100},
                       Case{"many rates a column", 100, 1000}}) {
    SCOPED_TRACE(c.what);
    MarkStreamBuilder b(40000);
    b.pattern(std::string(300, 'N'), 200, c.spacing);
    b.state.SamplesPerRowPixel = static_cast<std::uint32_t>(c.samplesPerColumn);
    // 400 columns; at 1000 samples per column the beats end at 30100, so only the first 31 or so
    // columns see rates and the rest must come out empty.
    b.state.Rhythm.SizeTrend(400);
    std::fill(b.state.Rhythm.HrColumnMean.begin(), b.state.Rhythm.HrColumnMean.end(), 200);  // an earlier run
    AnalyseHeartRate(b.state);
    const RhythmState& t = b.state.Rhythm;
    // Spacing 128 gives 6000000 / 99840 = 60 bpm and spacing 100 gives 6000000 / 78000 = 76 bpm.
    const int rate = static_cast<int>(6000000 / (10 * c.spacing * 78));
    int withRate = 0, without = 0;
    for (std::size_t column = 0; column < t.HrColumnMean.size(); ++column) {
      if (t.HrColumnMax[column] == 0) {
        EXPECT_EQ(t.HrColumnMean[column], 0) << column;
        ++without;
        continue;
      }
      ASSERT_EQ(t.HrColumnMax[column], rate) << column;
      EXPECT_EQ(t.HrColumnMean[column], rate) << column;
      ++withRate;
    }
    EXPECT_GT(withRate, 20);
    EXPECT_GT(without, c.samplesPerColumn < c.spacing ? 20 : 0) << "columns between the beats, then past the last";
  }

  // Rates that change inside a column: their mean, between the lowest and the highest.
  MarkStreamBuilder b(30000);
  // Runs at 100, 60, 130 and 80 samples, about 76, 128, 59 and 96 bpm; the 10-beat rate moves from
  // one to the next across each junction, so columns there hold different rates.
  b.pattern(std::string(40, 'N'), 200, 100).pattern(std::string(40, 'N'), 4200, 60);
  b.pattern(std::string(40, 'N'), 6600, 130).pattern(std::string(20, 'N'), 11800, 80);
  b.state.SamplesPerRowPixel = 700;
  AnalyseHeartRate(b.state);
  const RhythmState& t = b.state.Rhythm;
  int mixed = 0;
  for (std::size_t column = 0; column < t.HrColumnMean.size(); ++column) {
    if (t.HrColumnMax[column] == 0) continue;
    EXPECT_LE(t.HrColumnMin[column], t.HrColumnMean[column]) << column;
    EXPECT_GE(t.HrColumnMax[column], t.HrColumnMean[column]) << column;
    mixed += t.HrColumnMin[column] < t.HrColumnMax[column];
  }
  EXPECT_GE(mixed, 3) << "columns where the rate changes";
}

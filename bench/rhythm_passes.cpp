// Rhythm passes, report statistics and the analysis file on a 24-hour record.
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace zeph::ecganalysis;

namespace {

// Half-width of the marked span around each beat: a beat at sample r marks samples r-17 to r+16
// (34 samples), and the same width is passed to the statistics.
constexpr int kW = 17;
// One day at 128 samples a second: 24 * 3600 * 128 = 11,059,200 samples.
const std::int64_t kDaySamples = 24LL * 3600 * 128;

// A day of beats about 100 samples apart (77 bpm), with VES couplets, bigeminy and SVES mixed in.
AnalysisEngineState DayRecord(int beats) {
  AnalysisEngineState s;
  s.RecordLoaded = true;
  s.N = static_cast<std::int32_t>(kDaySamples);
  s.MarkStream.assign(static_cast<std::size_t>(kDaySamples), 0);
  s.DensityColumns = 1400;
  for (auto& row : s.RowDensity) row.assign(1400, 0);
  s.SamplesPerRowPixel = static_cast<std::uint32_t>(kDaySamples / 1200);
  s.Rhythm.SizeTrend(1200);
  s.Rhythm.TachycardiaLimit = 120;
  s.Rhythm.BradycardiaLimit = 50;
  s.Rhythm.PauseThreshold = 20000;
  // For 110000 beats the spacing is (11,059,200 - 400) / 110000 = 100 after integer division, so
  // the last beat lands at 200 + 109999 * 100 = 11,000,100 and its span stays inside the stream;
  // zero beats gives spacing 0 and an all-zero stream.
  const std::int64_t spacing = beats > 0 ? (kDaySamples - 400) / beats : 0;
  for (int i = 0; i < beats; ++i) {
    const std::int64_t r = 200 + i * spacing;
    // The couplet test is checked first, then every 53rd beat, then the odd beats among the first
    // eight of each 501; beat 0 is SVES, beat 1 is VES and beat 2 is normal.
    const std::uint8_t code = (i % 97 == 5 || i % 97 == 6) ? kCodeVes : (i % 53 == 0) ? kCodeSves
                              : (i % 501 < 8 && i % 2) ? kCodeVes : kCodeNn;
    // The span keeps only the top three bits of the code; this loop also writes sample r, so the
    // full code must be set after it.
    for (std::int64_t v = r - kW; v < r + kW; ++v) s.MarkStream[v] = code & 0xE0;
    s.MarkStream[r] = code;
  }
  return s;
}

// The passes run in the same order each time: SVES series, VES series, then heart rate.
void RecountAfterLoad(AnalysisEngineState& s) {
  DetectSvesSeries(s);
  DetectVesSeries(s);
  AnalyseHeartRate(s);
}

void BM_RecountEvents(benchmark::State& state) {
  // Every iteration reuses one state instead of building a fresh record.
  AnalysisEngineState s = DayRecord(110000);
  for (auto _ : state) RecountAfterLoad(s);
}
BENCHMARK(BM_RecountEvents)->Unit(benchmark::kMillisecond);

void BM_CollectReportStatistics(benchmark::State& state) {
  AnalysisEngineState s = DayRecord(110000);
  // One recount before timing, so the statistics read a stream the passes have already gone over.
  RecountAfterLoad(s);
  ReportStatistics stats;
  for (auto _ : state) CollectReportStatistics(stats, s.MarkStream, kW, {8, 30}, {});
}
BENCHMARK(BM_CollectReportStatistics)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadAnalysisFile(benchmark::State& state) {
  AnalysisEngineState s = DayRecord(100000);
  // A record with no beats still has a full day's zeroed stream to decode into.
  AnalysisEngineState loaded = DayRecord(0);
  // Returns an empty optional for every index.
  const auto noStrips = [](std::int32_t) { return std::optional<std::int32_t>(); };
  for (auto _ : state) {
    const QByteArray bytes = EncodeAnalysisFile(s.MarkStream, {}, noStrips);
    // Zeroing is inside the timed loop, so each decode starts from an empty stream.
    std::fill(loaded.MarkStream.begin(), loaded.MarkStream.end(), 0);
    benchmark::DoNotOptimize(DecodeAnalysisFile(bytes, loaded));
  }
}
BENCHMARK(BM_SaveAndLoadAnalysisFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Rhythm passes, report statistics and the analysis file on a 24-hour record.
#include "ecganalysis/core/AnalysisFile.h"
#include "ecganalysis/core/ReportStatistics.h"
#include "ecganalysis/core/RhythmPasses.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace zeph::ecg;

namespace {

constexpr int kW = 17;

// A day of beats about 100 samples apart (77 bpm), with VES couplets, bigeminy and SVES mixed in.
std::vector<std::uint8_t> DayRecord(std::int64_t samples, int beats) {
  std::vector<std::uint8_t> marks(static_cast<std::size_t>(samples), 0);
  const std::int64_t spacing = (samples - 400) / beats;
  for (int i = 0; i < beats; ++i) {
    const std::int64_t r = 200 + i * spacing;
    const std::uint8_t code = (i % 97 == 5 || i % 97 == 6) ? 67 : (i % 53 == 0) ? 98 : (i % 501 < 8 && i % 2) ? 67 : 33;
    for (std::int64_t v = r - kW; v < r + kW; ++v) marks[v] = code & 0xE0;
    marks[r] = code;
  }
  return marks;
}

const std::int64_t kDaySamples = 24LL * 3600 * 128;

void BM_RecountEvents(benchmark::State& state) {
  auto marks = DayRecord(kDaySamples, 110000);
  EventOverview overview;
  overview.ColumnCount = 1400;
  overview.ColumnSamples = static_cast<std::int32_t>(kDaySamples / 1400);
  RhythmResults results;
  results.SizeTrend(1400);
  RhythmRecord record{marks, kW, overview, {120, 50, 20000}, results};
  for (auto _ : state) RecountEvents(record, 1, false, [](std::int64_t, std::int64_t) {});
}
BENCHMARK(BM_RecountEvents)->Unit(benchmark::kMillisecond);

void BM_CollectReportStatistics(benchmark::State& state) {
  auto marks = DayRecord(kDaySamples, 110000);
  EventOverview overview;
  overview.ColumnSamples = static_cast<std::int32_t>(kDaySamples / 1400);
  RhythmResults results;
  results.SizeTrend(1400);
  RhythmRecord record{marks, kW, overview, {120, 50, 20000}, results};
  RecountEvents(record, 1, false, [](std::int64_t, std::int64_t) {});
  ReportStatistics stats;
  for (auto _ : state) CollectReportStatistics(stats, marks, kW, {8, 30}, {});
}
BENCHMARK(BM_CollectReportStatistics)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadAnalysisFile(benchmark::State& state) {
  auto marks = DayRecord(kDaySamples, 100000);
  std::vector<std::uint8_t> loaded(marks.size());
  const auto noStrips = [](std::int32_t) { return std::optional<std::int32_t>(); };
  for (auto _ : state) {
    const QByteArray bytes = EncodeAnalysisFile(marks, {}, noStrips);
    std::fill(loaded.begin(), loaded.end(), 0);
    EventOverview overview;
    benchmark::DoNotOptimize(DecodeAnalysisFile(bytes, loaded, kW, overview));
  }
}
BENCHMARK(BM_SaveAndLoadAnalysisFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

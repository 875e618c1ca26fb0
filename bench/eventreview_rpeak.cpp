// The event map on a 24-hour ECG channel (record 100 of the MIT-BIH database repeated): the R-peak
// pass with its delineation, the delineation alone, and the navigator's longest step (a map whose
// only event lies at its far end, searched from the other end).
#include "eventreview/core/Delineation.h"
#include "eventreview/core/EventNavigator.h"
#include "eventreview/core/EventStrip.h"
#include "eventreview/core/RPeakPass.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace zeph::eventreview;

// 24 × 3600 × 128 = 11 059 200 bytes, one day at 128 one-byte samples per second. The 8-byte
// header is copied only once.
constexpr std::size_t kHeader = 8;
constexpr std::size_t kDaySamples = 24u * 3600u * 128u;

// Keeps the file's header, then appends its samples again and again until header plus one day is
// reached. The last copy is cut short to fit. A file holding nothing beyond the header returns at
// once, because each copy would otherwise add no bytes and the loop would never end.
const std::vector<std::uint8_t>& DayLongChannel() {
  static const std::vector<std::uint8_t> day = [] {
    std::ifstream in(ZEPH_SOURCE_DIR "/tests/data/mitdb100/ECG11.dat", std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> out(file.begin(), file.begin() + std::min(file.size(), kHeader));
    if (file.size() <= kHeader) return out;
    while (out.size() < kHeader + kDaySamples) {
      // Takes either the whole sample part or only what is still missing, whichever is smaller.
      const std::size_t take = std::min(file.size() - kHeader, kHeader + kDaySamples - out.size());
      out.insert(out.end(), file.begin() + kHeader, file.begin() + kHeader + take);
    }
    return out;
  }();
  return day;
}

void BM_RPeakPassWithDelineation24h(benchmark::State& st) {
  RPeakState state;
  std::size_t beats = 0;
  for (auto _ : st) {
    st.PauseTiming();
    // A fresh copy of the day is made for each iteration, outside the timed part.
    std::vector<std::uint8_t> image = DayLongChannel();
    st.ResumeTiming();
    // The state is reused across iterations, and the beat count is taken from the last pass's
    // non-zero event marks.
    ComputeRrSeries(state, image, std::nullopt, 40);
    beats = static_cast<std::size_t>(std::count_if(state.EventMarks.begin(), state.EventMarks.end(), [](auto b) { return b != 0; }));
  }
  st.counters["beats"] = static_cast<double>(beats);
  st.counters["delineated"] = state.Delineation.BeatCount;
}
BENCHMARK(BM_RPeakPassWithDelineation24h)->Unit(benchmark::kMillisecond);

void BM_Delineation24h(benchmark::State& st) {
  EcgDelineation d;
  // The delineation runs directly on the cached channel, with no per-iteration copy.
  for (auto _ : st) DelineateBeats(d, DayLongChannel());
  st.counters["beats"] = d.BeatCount;
}
BENCHMARK(BM_Delineation24h)->Unit(benchmark::kMillisecond);

// A map as long as the day with every entry zero except the last.
std::vector<std::uint8_t> MapWithOneEventAtTheEnd(std::uint8_t mark) {
  std::vector<std::uint8_t> marks(DayLongChannel().size());
  marks[marks.size() - 1] = mark;
  return marks;
}

void BM_FindEventWorstCase(benchmark::State& st) {
  const bool print = st.range(0) == 1;
  // Argument 1 searches for a normal beat carrying the print mark under the class text "Print".
  // Argument 0 searches for a VES mark.
  const auto marks = MapWithOneEventAtTheEnd(print ? (kNn | kPrintMark) : kVes);
  NavigatorQuery q;
  q.marks = marks;
  q.gr1Size = std::int64_t(marks.size());
  q.classText = print ? "Print" : "VES";
  q.languageIndex = 1;
  for (auto _ : st) benchmark::DoNotOptimize(FindEvent(q));
}
BENCHMARK(BM_FindEventWorstCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The only event sits at index 1 and the search runs backward from the last index, so it crosses
// almost the whole map.
void BM_FindEventBackwardWorstCase(benchmark::State& st) {
  std::vector<std::uint8_t> marks(DayLongChannel().size());
  marks[1] = kVes;
  NavigatorQuery q;
  q.marks = marks;
  q.gr1Size = std::int64_t(marks.size());
  q.eventPosition = std::int32_t(marks.size() - 1);
  q.forward = false;
  q.classText = "VES";
  q.languageIndex = 1;
  for (auto _ : st) benchmark::DoNotOptimize(FindEvent(q));
}
BENCHMARK(BM_FindEventBackwardWorstCase)->Unit(benchmark::kMillisecond);

void BM_EventStripCount24h(benchmark::State& st) {
  const auto marks = MapWithOneEventAtTheEnd(kVes);
  StripView v;
  v.marks = marks;
  v.gr1Size = std::int64_t(marks.size());
  const EventClass ves{EventClass::Kind::Code, kVes, Qt::red};
  // The tick count is taken with no painter passed in.
  for (auto _ : st) benchmark::DoNotOptimize(DrawStripTicks(nullptr, v, ves));
}
BENCHMARK(BM_EventStripCount24h)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Cost per received byte of the live-frame assembler (ECG and multi-channel recorders).
#include "recorder/core/FrameAssembler.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace zeph::recorder;

namespace {

// Concatenates 1024 encoded frames. The sequence byte cycles through 1 to 200 and appears twice in
// each payload.
std::vector<std::uint8_t> stream(FrameFormat format, int frames) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < frames; ++i) {
    const auto seq = static_cast<std::uint8_t>(1 + i % 200);
    const auto frame = encodeOnLineFrame({seq, 2, 3, 97, 5, 6, 120, 80, 93, seq, 7}, format);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  return bytes;
}

// Feeds the stream one byte at a time and counts the frames reported complete. The assembler, the
// frame buffer and the index carry over from one iteration to the next.
void assemble(benchmark::State& state, std::uint8_t model, FrameFormat format) {
  const auto bytes = stream(format, 1024);
  FrameAssembler assembler;
  OnLineFrameBytes frame{};
  std::int32_t index = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (std::uint8_t byte : bytes)
      frames += assembler.AssembleFrameByte(byte, model, frame, index) == AssemblyResult::FrameComplete;
    benchmark::DoNotOptimize(frames);
  }
  // Items are bytes. The inverted rate turns bytes per second into time per byte, shown with a
  // 1000-based unit prefix.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(state.iterations() * bytes.size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
}

// Each variant passes its own model code together with the frame format it encodes.
void BM_AssembleEcgBytes(benchmark::State& state) { assemble(state, 0, FrameFormat::Ecg); }
void BM_AssembleMultiChannelBytes(benchmark::State& state) { assemble(state, 5, FrameFormat::MultiChannel); }

}  // namespace

BENCHMARK(BM_AssembleEcgBytes);
BENCHMARK(BM_AssembleMultiChannelBytes);
BENCHMARK_MAIN();

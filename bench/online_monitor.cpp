// The on-line monitor's drawing: one live frame with six bands 1920 pixels wide, the value boxes and
// the averaged complex (mean and worst frame over 30 s of ECG, measurement beats included), and the
// full repaint of the six bands from their histories.
#include "online/monitor/MonitorEngine.h"
#include "recorder/sim/SyntheticEcg.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace zeph::online;

namespace {

// 1920 − 120 − 32 − 1 = 1767 pixels.
constexpr int kBandsWidth = 1920 - 120 - 32 - 1;  // less the value boxes' column and the heart picture
constexpr int kBandsHeight = 1000;

// The engine is created last in the constructor because it is handed the state and the surfaces
// after they are filled in. Of the seven boxes, index 0 is never created.
struct Monitor {
  std::unique_ptr<MonitorState> state = std::make_unique<MonitorState>();
  zeph::platform::Canvas bands{QSize(kBandsWidth, kBandsHeight)};
  std::array<std::unique_ptr<zeph::platform::Canvas>, 7> boxes;
  MonitorSurfaces surfaces;
  MonitorEngine::Hooks hooks;
  std::unique_ptr<MonitorEngine> engine;
  std::vector<std::uint8_t> ecg;
  std::size_t at = 0;

  Monitor() {
    const char graphic[] = "ECDWPB";
    // Six graphic and four digital channel letters, with each count incremented as a letter is
    // stored.
    for (char letter : std::string(graphic)) state->GraphicChannels[state->GraphicChannelCount++] = letter;
    for (char letter : std::string("NOKL")) state->DigitalChannels[state->DigitalChannelCount++] = letter;
    state->ChannelListsValid = 1;
    surfaces.bands = &bands;
    surfaces.bandsHeight = kBandsHeight;
    for (int b = 1; b <= 6; ++b) {
      // Box 4 is 500 pixels high and also serves as the averaged-complex surface. The other boxes
      // are 166 pixels high.
      boxes[b] = std::make_unique<zeph::platform::Canvas>(QSize(120, b == 4 ? 500 : 166));
      surfaces.boxes[b] = {boxes[b].get(), 24, 8};
    }
    surfaces.complex = {boxes[4].get(), 120, 500};
    state->ComplexBoxShown = 1;
    // 255000 / 500 = 510.
    state->ComplexAmpScale = 255000 / 500;
    engine = std::make_unique<MonitorEngine>(*state, surfaces, hooks);
    engine->detector().PrepareOnLineDetector(7.8125f, true);
    state->InitOnlineFilter();
    // Each of the six bands is 1000 / 6 = 166 pixels high.
    engine->SetUp(kBandsHeight / 6, kBandsWidth);
    ecg = zeph::recorder::sim::syntheticEcgPair(zeph::recorder::sim::syntheticRrSamples(75), 64);
  }
  void frame() {
    // Two consecutive ECG bytes fill the two channel slots, and the other values stay fixed.
    FrameBytes f{ecg[at], 128, ecg[at + 1], 97, 100, 110, 120, 80, 93, 0, 0xAA, 0x55, 0xFF};
    // Advances two bytes per frame and wraps. Because at stays even, ecg[at + 1] is in range only
    // when the ECG buffer has an even length.
    at = (at + 2) % ecg.size();
    engine->Frame(f);
  }
};

// 30 s of frames after the templates have been learnt; each frame timed on its own.
void MonitorFrame(benchmark::State& state) {
  Monitor m;
  while (m.state->ComplexMeasured == 0) m.frame();
  for (auto _ : state) {
    double totalUs = 0, worstUs = 0;
    int measurements = 0;
    // 30 × 128 = 3840 frames, which is 30 seconds at 128 frames per second.
    constexpr int kFrames = 30 * 128;
    for (int i = 0; i < kFrames; ++i) {
      // A change in the sum of the measure count and the ring index marks a frame that carried a
      // measurement beat.
      const int before = m.state->ComplexMeasureCount + m.state->RingIndex;
      const auto start = std::chrono::steady_clock::now();
      m.frame();
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      totalUs += us;
      worstUs = std::max(worstUs, us);
      measurements += (m.state->ComplexMeasureCount + m.state->RingIndex) != before;
    }
    // The reported time is the sum of the individual frame times only, leaving out loop and clock
    // overhead.
    state.SetIterationTime(totalUs / 1e6);
    state.counters["mean_us"] = totalUs / kFrames;
    state.counters["worst_us"] = worstUs;
    state.counters["measurements"] = measurements;
  }
}

void BandRepaint(benchmark::State& state) {
  Monitor m;
  // 2 × 1767 = 3534 frames fill the band histories before the display is switched on for
  // repainting.
  for (int i = 0; i < kBandsWidth * 2; ++i) m.frame();
  m.state->OnLineDisplayActive = 1;
  for (auto _ : state) m.engine->Repaint();
  state.SetLabel("6 bands, " + std::to_string(kBandsWidth) + " px");
}

}  // namespace

BENCHMARK(MonitorFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BandRepaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The offscreen platform is set before the application is created, so no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

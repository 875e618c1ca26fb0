// One scroll step of a 1920 x 1080 graphic window on a 24-hour ECG record (record 100 of the tests
// repeated to a day), in a single window and in GR1's four-band mixed view, at every paper speed and
// for three step sizes: the scroll bar's arrow (3 samples), its page (350 samples) and a drag of
// 100 seconds. Also the set-up of a window and the throughput of the two-section filter.
#include "DayLongRecord.h"
#include "GuiBenchmarkMain.h"
#include "platform/core/Canvas.h"
#include "viewer/core/BiquadFilter.h"
#include "viewer/core/SignalRenderer.h"
#include "viewer/core/SpeedCodes.h"

#include <string>
#include <vector>

using namespace zeph::viewer;

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr int kSpeedCodes[] = {1, 2, 3, 4, 5, -2, -3, -4, -5};
constexpr int kSteps[] = {3, 350, 100 * 128};

const std::vector<std::uint8_t>& dayChannel(int channel) {
  static const auto ch1 = zeph::bench::DayLongChannel("ECG11.dat");
  static const auto ch2 = zeph::bench::DayLongChannel("ECG21.dat");
  return channel == 1 ? ch1 : ch2;
}

struct Window {
  GraphViewState view;
  zeph::platform::Canvas canvas{QSize(Width, Height)};
  ScrollBarModel bar;
  PaintGeometry box{0, 0, Width, Height};
  RenderContext context;

  // A single window shows channel 1 in GR1; the mixed view both channels twice, in GR1 to GR4.
  Window(int speed, bool mixed) {
    for (int w = 1; w <= (mixed ? 4 : 1); ++w) {
      view.GrSamples[w] = dayChannel(w % 2 == 1 ? 1 : 2);
      view.GrBufferSize[w] = static_cast<std::int32_t>(view.GrSamples[w].size());
      view.GrOpen[w] = 1;
      view.GrBasePixPerSample[w] = BasePixelsPerSample(96, 128);
    }
    view.MixedMode = mixed ? 1 : 0;
    view.MixedCount = mixed ? 4 : 1;
    view.GrSpeedCode[1] = speed;
    view.GrScrollPos[1] = static_cast<std::uint32_t>(zeph::bench::kDaySamples / 2);
    context.grid.pixelsPerMm = static_cast<float>(96 / 25.4);
  }
};

std::string speedLabel(int speed) { return QString::number(PaperSpeed(speed)).toStdString() + " mm/s"; }

void SetUp(benchmark::State& state) {
  const int speed = static_cast<int>(state.range(0));
  Window w(speed, false);
  for (auto _ : state) SetupGraphWindow(w.view, w.canvas, w.box, w.bar, 1, w.context);
  state.SetLabel(speedLabel(speed));
}

// Scrolls back and forth by the step within the scroll range, as holding a scroll control does.
void ScrollStep(benchmark::State& state) {
  const int speed = static_cast<int>(state.range(0));
  const bool mixed = state.range(1) != 0;
  int step = static_cast<int>(state.range(2));
  Window w(speed, mixed);
  SetupGraphWindow(w.view, w.canvas, w.box, w.bar, 1, w.context);
  int position = w.bar.position;
  for (auto _ : state) {
    if (position + step > w.bar.max || position + step < 0) step = -step;
    position += step;
    DrawSignalTrace(w.view, w.canvas, w.box, position, TraceMode::EraseFirst, 1, w.context);
  }
  state.SetLabel(speedLabel(speed) + (mixed ? ", mixed view" : ", single window") + ", step " +
                 std::to_string(state.range(2)));
}

void ScrollArguments(benchmark::internal::Benchmark* b) {
  for (const int mixed : {0, 1})
    for (const int speed : kSpeedCodes)
      for (const int step : kSteps) b->Args({speed, mixed, step});
}

void FilterSampleThroughput(benchmark::State& state) {
  const std::vector<std::uint8_t>& image = dayChannel(1);
  BiquadFilter filter;
  filter.LoadFilterCoefficients(1, 2.0f);
  std::size_t i = 8;
  for (auto _ : state) {
    benchmark::DoNotOptimize(filter.FilterSample(image[i], 1));
    if (++i == image.size()) i = 8;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(SetUp)->Arg(SpeedCode50)->Arg(SpeedCode25)->Arg(SpeedCode2)->Arg(SpeedCode05)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollStep)->Apply(ScrollArguments)->ArgNames({"speed", "mixed", "step"})->Unit(benchmark::kMicrosecond);
BENCHMARK(FilterSampleThroughput);

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

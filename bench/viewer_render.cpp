// Set-up and one scroll step of a 1400 x 700 graphic window on a 24-hour ECG channel at the paper
// speeds of 50, 25, 2 and 0.5 mm/s, and the throughput of the two-section filter.
#include "platform/core/Canvas.h"
#include "viewer/core/BiquadFilter.h"
#include "viewer/core/SignalRenderer.h"
#include "viewer/core/SpeedCodes.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace zeph::viewer;

namespace {

constexpr int Width = 1400, Height = 700;
constexpr int DaySamples = 24 * 3600 * 128;

const std::vector<std::uint8_t>& dayChannel() {
  static const std::vector<std::uint8_t> image = [] {
    std::vector<std::uint8_t> v(8 + static_cast<std::size_t>(DaySamples));
    v[0] = 'E';
    for (int i = 0; i < DaySamples; ++i)
      v[8 + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(128 + 40 * std::sin(i * 0.05) + ((i % 100) < 5 ? 80 : 0) - (i * 7) % 13);
    return v;
  }();
  return image;
}

struct Window {
  GraphViewState view;
  zeph::platform::Canvas canvas{QSize(Width, Height)};
  ScrollBarModel bar;
  PaintGeometry box{0, 0, Width, Height};
  RenderContext context;

  explicit Window(int speed) {
    view.GrSamples[1] = dayChannel();
    view.GrBufferSize[1] = static_cast<std::int32_t>(view.GrSamples[1].size());
    view.GrOpen[1] = 1;
    view.GrBasePixPerSample[1] = BasePixelsPerSample(96, 128);
    view.GrSpeedCode[1] = speed;
    view.GrScrollPos[1] = DaySamples / 2;
    context.grid.pixelsPerMm = static_cast<float>(96 / 25.4);
  }
};

void SetUp(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  for (auto _ : state) SetupGraphWindow(w.view, w.canvas, w.box, w.bar, 1, w.context);
  state.SetLabel(QString("%1 mm/s").arg(PaperSpeed(static_cast<int>(state.range(0)))).toStdString());
}

void ScrollStep(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  SetupGraphWindow(w.view, w.canvas, w.box, w.bar, 1, w.context);
  int position = w.bar.position;
  int step = 128;  // one second
  for (auto _ : state) {
    if (position + step > w.bar.max || position + step < 0) step = -step;
    position += step;
    DrawSignalTrace(w.view, w.canvas, w.box, position, TraceMode::EraseFirst, 1, w.context);
  }
  state.SetLabel(QString("%1 mm/s").arg(PaperSpeed(static_cast<int>(state.range(0)))).toStdString());
}

void FilterSampleThroughput(benchmark::State& state) {
  const std::vector<std::uint8_t>& image = dayChannel();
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
BENCHMARK(ScrollStep)->Arg(SpeedCode50)->Arg(SpeedCode25)->Arg(SpeedCode2)->Arg(SpeedCode05)->Unit(benchmark::kMicrosecond);
BENCHMARK(FilterSampleThroughput);

int main(int argc, char** argv) {
  // Text on the canvas needs a GUI application; no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The blood-pressure trend with its measurement list for a 24-hour file of about 100 readings and one
// of 10 000, and the eight blood-pressure histograms, on a 1920 x 1080 paint box.
#include "diagrams/core/BpDiagram.h"
#include "diagrams/core/BpHistograms.h"
#include "diagrams/core/DiagramLayout.h"
#include "synthetic-study/SyntheticStudy.h"

#include "GuiBenchmarkMain.h"

#include <QImage>
#include <QPainter>

using namespace zeph::diagrams;

namespace {

// Builds one day of readings. The interval is 1440 minutes divided by the count and never below 1:
// 100 readings give 14 minutes, and 10 000 give 0, which is raised to 1. Counts up to 1440 come
// from BpSchedule. Larger counts are generated here.
BpData day(int readings) {
  const int interval = std::max(1, 24 * 60 / readings);
  std::vector<zeph::synthetic::BpReading> r;
  if (readings <= 1440) {
    r = zeph::synthetic::BpSchedule({7, 5, 8, 0}, 24, interval);
  } else {
    for (int k = 0; k < readings; ++k) {
      // Spreads the readings over minutes 0 to 1438, so several readings share a minute. For
      // example, k = 5000 of 10 000 gives minute 719, which is hour (8 + 11) % 24 = 19 and minute
      // 59.
      const int minute = k * 1439 / readings;
      r.push_back({110 + k % 40, 70 + k % 20, 85 + k % 25, 60 + k % 30, (8 + minute / 60) % 24, minute % 60});
    }
  }
  const auto file = zeph::synthetic::BpFile(r, {7, 5, 8, 0});
  return ReadBpData(file);
}

void Trend(benchmark::State& state) {
  const BpData d = day(int(state.range(0)));
  zeph::platform::Canvas canvas(QSize(1920, 1080));
  DiagramSurface surface(canvas, 96);
  DiagramFrame frame;
  std::size_t lines = 0;
  for (auto _ : state) {
    // The layout is redone each iteration, so its cost is timed together with the drawing.
    DiagramLayout(frame, surface, Target::Screen, Shape::BloodPressure, {});
    BpDiagramInput in;
    in.data = &d;
    // Only the last iteration's list-line count survives to be reported.
    lines = DrawBpDiagram(surface, frame, in).listLines.size();
  }
  state.counters["readings"] = double(d.records.size());
  state.counters["lines"] = double(lines);
}

void Histograms(benchmark::State& state) {
  const BpData d = day(100);
  QImage image(1920, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    // The histogram counts are recomputed inside the loop, so counting is timed along with
    // painting.
    DrawBpHistogramGrid(painter, image.rect(), CountBpHistograms(d));
  }
}

}  // namespace

BENCHMARK(Trend)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Histograms)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

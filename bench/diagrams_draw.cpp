// Repaints of the diagrams on a 1920 x 1080 paint box: the RR histogram, the heart-rate, SO2 and
// apnoea-event trends of a 24-hour record at 32 samples per second, the RR scatter of 100 000 beats,
// and the SO2 histogram and trend menus end to end on a generated 24-hour "SAT1.dat".
#include "diagrams/core/ApnoeaClassifier.h"
#include "diagrams/core/ApnoeaSummary.h"
#include "diagrams/core/DiagramLayout.h"
#include "diagrams/core/Histogram.h"
#include "diagrams/core/RrScatter.h"
#include "diagrams/core/TrendDiagram.h"
#include "synthetic-study/SyntheticStudy.h"

#include "GuiBenchmarkMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

using namespace zeph::diagrams;

namespace {

// Size of the paint box, with the width also passed to the trends as their screen width.
constexpr int Width = 1920, Height = 1080;

// The study is generated on the first call only. That happens before a benchmark's timing loop, so
// generation is never timed.
const zeph::synthetic::Study& dayStudy() {
  static const zeph::synthetic::Study study = zeph::synthetic::MakeStudy(zeph::synthetic::DefaultScript(24));
  return study;
}

// Writes the study files once into a temporary folder that lives until the program exits. The
// written flag exists only to force WriteStudy to run before the path is first handed out.
const QString& dayFolder() {
  static QTemporaryDir dir;
  static const bool written = zeph::synthetic::WriteStudy(dir.path(), dayStudy());
  (void)written;
  static const QString path = dir.path();
  return path;
}

// Reads the whole channel file into bytes. The menu benchmarks call this inside their timed loops,
// so the file read is part of what they measure.
std::vector<std::uint8_t> readChannel(const QString& name) {
  QFile file(dayFolder() + "/" + name);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The canvas is declared before the surface, so it is already constructed when the surface is
// built on it.
struct Box {
  zeph::platform::Canvas canvas{QSize(Width, Height)};
  DiagramSurface surface{canvas, 96};
  DiagramFrame frame;
};

void RrHistogram(benchmark::State& state) {
  Box box;
  std::vector<std::int32_t> bars(100);
  // Only the first 40 of the 100 bars are non-zero. For example, k = 5 gives 185 % 170 = 15.
  for (int k = 0; k < 40; ++k) bars[std::size_t(k)] = (k * 37) % 170;
  HistogramInput in;
  in.rrBars = bars;
  // 24 × 3 600 000 = 86 400 000 ms, the length of a 24-hour record.
  in.recordLengthMs = 24 * 3600e3f;
  for (auto _ : state) {
    DiagramLayout(box.frame, box.surface, Target::Screen, Shape::Histogram, {});
    DrawHistogram(box.surface, box.frame, in);
  }
}

// Takes the input by value and fills in the fields that every trend shares. The layout is then
// redone and timed on each iteration.
void drawTrend(benchmark::State& state, TrendInput in) {
  Box box;
  in.recordLengthMs = 24 * 3600e3f;
  in.startHour = 22;
  in.screenWidth = Width;
  for (auto _ : state) {
    DiagramLayout(box.frame, box.surface, Target::Screen, Shape::Trend, {in.kind, false, false, Width});
    benchmark::DoNotOptimize(DrawTrendDiagram(box.surface, box.frame, in));
  }
}

void PulseTrend(benchmark::State& state) {
  // One heart rate per beat across 24 hours: each step advances by 60000 / hr ms, which is about
  // 857 ms at 70 bpm. The rate stays between 58 and 88, inside the 55 to 95 range set below.
  static std::vector<float> beats = [] {
    std::vector<float> v;
    for (double ms = 0; ms < 24 * 3600e3;) {
      const float hr = float(70 + 12 * std::sin(ms / 3.6e6) + (int(ms) % 7));
      v.push_back(hr);
      ms += 60000.0 / hr;
    }
    v.push_back(0);
    return v;
  }();
  TrendInput in;
  in.kind = TrendKind::Pulse;
  in.series = beats;
  in.hrMax = 95;
  in.hrMin = 55;
  state.counters["entries"] = double(beats.size());
  drawTrend(state, in);
}

void So2Trend(benchmark::State& state) {
  // The SO2 series is derived once from the generated SO2 bytes and reused on every run.
  static const std::vector<float> series = So2TrendSeries(dayStudy().so2);
  TrendInput in;
  in.kind = TrendKind::So2;
  in.series = series;
  state.counters["entries"] = double(series.size());
  drawTrend(state, in);
}

void ApnoeaEventTrend(benchmark::State& state) {
  // Built once: breaths are detected on airflow and effort at 32 samples per second, classified
  // into event tables, and then turned into the trend's series and letters.
  static const zeph::diagrams::EventTrend trend = [] {
    BreathArrays arrays;
    DetectBreaths(dayStudy().airflow, BreathKind::Airflow, 9, 32, arrays);
    DetectBreaths(dayStudy().effort, BreathKind::Effort, 9, 32, arrays);
    ApnoeaEventTables tables;
    ClassifyApnoeas(arrays, std::int32_t(dayStudy().effort.size()), 32, tables);
    return BuildEventTrend(tables, std::int32_t(dayStudy().airflow.size()));
  }();
  TrendInput in;
  in.kind = TrendKind::ApnoeaEvents;
  in.series = trend.series;
  in.letters = trend.letters;
  state.counters["entries"] = double(trend.series.size());
  drawTrend(state, in);
}

void Scatter(benchmark::State& state) {
  // Of the 200 000 entries, only the first 100 000 are non-zero, with values from 90 to 149 given
  // by (i × 13) % 60.
  std::vector<std::int32_t> rr(200000, 0);
  for (std::size_t i = 0; i < 100000; ++i) rr[i] = 90 + std::int32_t((i * 13) % 60);
  Box box;
  for (auto _ : state) {
    DiagramLayout(box.frame, box.surface, Target::Screen, Shape::Scatter, {});
    ScatterInput in;
    in.rrSeries = rr;
    benchmark::DoNotOptimize(DrawRrScatter(box.surface, box.frame, in));
  }
}

// The file read, the layout and the histogram are all timed together on each iteration.
void So2HistogramMenu(benchmark::State& state) {
  Box box;
  for (auto _ : state) {
    const std::vector<std::uint8_t> image = readChannel("SAT1.dat");
    DiagramLayout(box.frame, box.surface, Target::Screen, Shape::Histogram, {TrendKind::Pulse, true, false, Width});
    HistogramInput in;
    in.so2 = true;
    in.image = image;
    DrawHistogram(box.surface, box.frame, in);
  }
}

void So2TrendMenu(benchmark::State& state) {
  Box box;
  for (auto _ : state) {
    const std::vector<std::uint8_t> image = readChannel("SAT1.dat");
    const std::vector<float> series = So2TrendSeries(image);
    TrendInput in;
    in.kind = TrendKind::So2;
    in.series = series;
    // Counts each byte as one sample at 32 per second, so 2 764 800 bytes give 86 400 000 ms.
    in.recordLengthMs = float(image.size()) * 1000 / 32;
    DiagramLayout(box.frame, box.surface, Target::Screen, Shape::Trend, {TrendKind::So2, false, false, Width});
    benchmark::DoNotOptimize(DrawTrendDiagram(box.surface, box.frame, in));
  }
}

}  // namespace

BENCHMARK(RrHistogram)->Unit(benchmark::kMillisecond);
BENCHMARK(PulseTrend)->Unit(benchmark::kMillisecond);
BENCHMARK(So2Trend)->Unit(benchmark::kMillisecond);
BENCHMARK(ApnoeaEventTrend)->Unit(benchmark::kMillisecond);
BENCHMARK(Scatter)->Unit(benchmark::kMillisecond);
BENCHMARK(So2HistogramMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(So2TrendMenu)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

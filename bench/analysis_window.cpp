// The analysis window's review on a 24-hour record: one strip redraw at decimation 1 and 5 (traces
// and annotations), the repaint of the 21 overview rows, one event step that scans the whole record,
// and one class command (with the "Pause" row and with the "RR analyse" row selected).
#include "ecganalysis/review/BeatEditing.h"
#include "ecganalysis/review/EventStepping.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/review/StripAnnotations.h"
#include "ecganalysis/review/StripRender.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace zeph::ecganalysis;

namespace {

// 24 × 3600 × 128 = 11,059,200 samples.
constexpr std::int32_t kDaySamples = 24 * 3600 * 128;
constexpr int kStripWidth = 1300;
constexpr int kRowWidth = 1300;

// A day of beats every 100 samples, every tenth a VES, with a pause record every hour.
AnalysisEngineState DayRecord() {
  AnalysisEngineState s;
  s.RecordLoaded = true;
  s.N = kDaySamples;
  s.Channel1.resize(kDaySamples);
  s.Channel2.resize(kDaySamples);
  for (std::int32_t i = 0; i < kDaySamples; ++i) {
    // Each 100-sample period starts with 4 samples raised by 70 over a sine of amplitude 30 around
    // 128. For example, i = 0 gives 198 on channel 1 and 57 on channel 2, because channel 2 is
    // mirrored as 255 − v.
    const auto v = static_cast<std::uint8_t>(128 + 30 * std::sin(i * 0.06) + ((i % 100) < 4 ? 70 : 0));
    s.Channel1[i] = v;
    s.Channel2[i] = static_cast<std::uint8_t>(255 - v);
  }
  s.MarkStream.assign(kDaySamples, 0);
  s.DensityColumns = 3000;
  for (auto& row : s.RowDensity) row.assign(3000, 0);
  // 11,059,200 / 1300 truncates to 8507 samples per row pixel.
  s.SamplesPerRowPixel = kDaySamples / kRowWidth;
  s.Rhythm.SizeTrend(kRowWidth);
  s.Rhythm.PauseThreshold = 20000;
  // Beats fall at 100, 200, … up to 11,059,000. A beat whose r/100 is a multiple of 10 (1000,
  // 2000, …) is a VES. The 34 samples around each beat get the code masked with 0xE0, and then the
  // beat's own sample gets the full code.
  for (std::int32_t r = 100; r + 100 < kDaySamples; r += 100) {
    const std::uint8_t code = (r / 100) % 10 == 0 ? kCodeVes : kCodeNn;
    std::fill(s.MarkStream.begin() + r - 17, s.MarkStream.begin() + r + 17, static_cast<std::uint8_t>(code & 0xE0));
    s.MarkStream[r] = code;
    s.CountInRow(code == kCodeVes ? kRowVes : kRowSves, r);
    // This holds for r = 100, 460,900, … once per 460,800-sample hour. The pause record goes 5
    // samples after that beat.
    if (r % (3600 * 128) == 100) WriteMarkRecord(s.MarkStream, r + 5, kPause, 2);
  }
  s.BackupMarkStream = s.MarkStream;
  return s;
}

// Built on the first call and shared by every benchmark. The strip and row benchmarks only read
// it, and the other two work on copies.
AnalysisEngineState& Day() {
  static AnalysisEngineState state = DayRecord();
  return state;
}

void StripRedraw(benchmark::State& state) {
  AnalysisEngineState& s = Day();
  ReviewState r;
  r.Strip = {kDaySamples / 2, kStripWidth, static_cast<std::uint8_t>(state.range(0))};
  QImage image(kStripWidth + 60, 320, QImage::Format_RGB32);
  AnnotationContext context{QRect(40, 10, kStripWidth, 290), true, {10, 0}, ScreenTextMetrics()};
  for (auto _ : state) {
    // The image is cleared and a new painter opened each iteration, so every redraw starts blank.
    image.fill(kStripBackground);
    QPainter painter(&image);
    DrawStripTraces(painter, context.plot, LayOutStripBands(context.plot, context.metrics),
                    {s.Channel1, s.Channel2, s.MarkStream}, r);
    DrawStripAnnotations(painter, AnnotateStrip(s, r, context));
  }
  state.SetLabel("decimation " + std::to_string(state.range(0)));
}

void RowsRepaint(benchmark::State& state) {
  const AnalysisEngineState& s = Day();
  std::vector<QImage> boxes(kEventRowCount, QImage(kRowWidth, 11, QImage::Format_RGB32));
  // Each of the kEventRowCount rows is painted into its own 1300 × 11 image.
  for (auto _ : state)
    for (int row = 0; row < kEventRowCount; ++row) PaintEventRow(boxes[row], s, row, true);
}

// A forward step through a row with only one event, at the record's end: the whole record is read.
void EventStepWholeRecord(benchmark::State& state) {
  // A copy, so that the tachycardia code stays out of the shared day. It is the only event of that
  // row, 5000 samples before the end.
  std::vector<std::uint8_t> marks = Day().MarkStream;
  marks[kDaySamples - 5000] = kTachycardia;
  ReviewState r;
  r.Strip = {kStripScrollMin, kStripWidth, 5};
  r.ScrollMax = kDaySamples - r.Strip.Samples();
  // Argument 0 selects the tachycardia row. Argument 1 selects the extremes key.
  r.SelectedRowKey = state.range(0) == 0 ? std::uint8_t{kTachycardia} : kKeyExtremes;
  for (auto _ : state) {
    // Position and offset are reset so that every step starts again at the scroll minimum.
    r.Strip.Position = kStripScrollMin;
    r.EventOffset = 0;
    benchmark::DoNotOptimize(StepToEvent(r, marks, StepDirection::Forward));
  }
  state.SetLabel(state.range(0) == 0 ? "one code" : "row 0: eight extreme codes");
}

void ApplyBeatClassDay(benchmark::State& state) {
  // A copy of the day, because the heart-rate analysis and the class command write into it.
  AnalysisEngineState s = Day();
  AnalyseHeartRate(s);
  ReviewState r;
  r.Strip = {kStripScrollMin, kStripWidth, 1};
  r.ScrollMax = kDaySamples - kStripWidth;
  r.SelectedRow = static_cast<std::uint8_t>(state.range(0));
  r.LastExtremeCode = kMaxHr;
  s.Rhythm.RecountCountdown = 255;
  for (auto _ : state) {
    // Before each call the middle sample is marked picked, and the edit count and countdown are
    // reset, so every call finds a picked beat and the same counters.
    s.MarkStream[kDaySamples / 2] = kCodePicked;
    r.EditsSinceSave = 0;
    s.Rhythm.RecountCountdown = 255;
    benchmark::DoNotOptimize(ApplyBeatClass(s, r, kCodeVes, {}));
  }
  state.SetLabel(state.range(0) == 0 ? "row 0 (extremes recomputed)" : "row 2");
}

}  // namespace

BENCHMARK(StripRedraw)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(RowsRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(EventStepWholeRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ApplyBeatClassDay)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

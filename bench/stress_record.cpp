// The stress test's heavy steps: saving and loading a full record (1200 seconds of trends, 160000
// captured ECG bytes a channel) with the table row appended, and one tick of the one-second clock
// with both live charts drawn again.
#include "online/core/StressCharts.h"
#include "online/core/StressRecordFile.h"
#include "online/core/StressStageEngine.h"
#include "online/core/StressTable.h"
#include "platform/core/FileCopy.h"
#include "platform/core/WholeFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zeph::online;

namespace {

// Every trend second is filled. The load rises by 50 every 240 seconds (second 500 gives 50 + 50 *
// 2 = 150), the heart rate rises by one every 10 seconds, the ST level falls 0.001 a second and
// the slope stays at 0.5.
StressRecord fullRecord() {
  StressRecord r;
  // Cleared first, so fields the loop does not set start from the cleared values.
  r.trends.clear();
  for (int i = 0; i < kTrendSeconds; ++i) {
    const auto k = static_cast<std::size_t>(i);
    r.trends.LoadTrend[k] = 50 + 50 * (i / 240);
    r.trends.HrTrend[k] = 90 + i / 10;
    r.trends.StLevel1Trend[k] = -0.001f * static_cast<float>(i);
    r.trends.StSlope1Trend[k] = 0.5f;
  }
  // The capture is filled to capacity. Both bytes are cut to 8 bits: i = 300 stores 44 and 37.
  for (int i = 0; i < kCaptureCapacity; ++i) r.captureSample(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 3));
  r.header.patientName = "Ivanov Ivan";
  r.header.fileName = "IvanovIvan101.sts";
  // Totals are computed from the trends filled above, so this call must come after the loop.
  computeStressTotals(r.header, r.trends);
  return r;
}

void SaveRecordWithRow(benchmark::State& state) {
  QTemporaryDir folder;
  // The record folder is made inside the temporary folder before the table is opened.
  QDir(folder.path()).mkpath(kStressRecordFolder);
  StressTable table(folder.path());
  table.open();
  const StressRecord record = fullRecord();
  StressRow row;
  row.PatName = record.header.patientName;
  int n = 0;
  for (auto _ : state) {
    // Each iteration writes a new file name and appends a new row, so the table grows over the
    // run.
    row.PatFile = QString("Record%1.sts").arg(n++);
    const QString path = table.recordFilePath(row.PatFile);
    // The row is appended only after the file write succeeds. Either failure marks the benchmark
    // as skipped with an error.
    if (!zeph::platform::writeFileAtomically(path, encodeStressRecord(record)) || !table.append(row)) state.SkipWithError("save failed");
  }
}
BENCHMARK(SaveRecordWithRow)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadRecord(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("full.sts");
  // The file is written once, outside the loop, so only reading and decoding are timed.
  zeph::platform::writeFileAtomically(path, encodeStressRecord(fullRecord()));
  StressRecord loaded;
  for (auto _ : state) {
    const auto bytes = zeph::platform::readWholeFile(path.toStdString());
    // Unreadable bytes, or any decode problem other than None, count as a failed load.
    if (!bytes || decodeStressRecord(QByteArrayView(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())),
                                     loaded) != StressRecordProblem::None) {
      state.SkipWithError("load failed");
    }
  }
}
BENCHMARK(LoadRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tick late in a test (the charts hold 900 seconds) and both charts drawn at the size a 1280-pixel
// screen gives them.
void TickWithCharts(benchmark::State& state) {
  StressTestState s;
  StressStageEngine engine(s, {});
  engine.ResetForRun(StressTestKind::Velo, {});
  s.record = fullRecord();
  // The write position and elapsed time (850000 ms, 850 seconds) are set back after each Tick, so
  // every iteration draws from the same late point.
  s.TrendWritePos = 850;
  // One 400 x 300 image for each live chart.
  QImage load(400, 300, QImage::Format_RGB32), st(400, 300, QImage::Format_RGB32);
  for (auto _ : state) {
    engine.Tick();
    s.TrendWritePos = 850;
    s.TestElapsedMs = 850000;
    // Each painter is destroyed at the end of its loop pass, before the next image is painted;
    // both charts span 900 seconds.
    for (auto [image, chart] : {std::pair{&load, liveLoadChart(s.record.trends, 900)}, std::pair{&st, liveStChart(s.record.trends, 900, 1)}}) {
      QPainter painter(image);
      drawChart(painter, QRectF(image->rect()), chart);
    }
  }
}
BENCHMARK(TickWithCharts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Set before the QGuiApplication is constructed, so the benchmarks run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The stress test's heavy steps: saving and loading a full record (1200 seconds of trends, 160000
// captured ECG bytes a channel) with the table row appended, one tick of the one-second clock with both
// live charts drawn again, a row click of the browser (the record loaded and its four charts drawn at
// the browser's sizes on a 1280-pixel screen) and the summary of one record written as PDF.
#include "online/stress/StressCharts.h"
#include "online/stress/StressRecordFile.h"
#include "online/stress/StressStageEngine.h"
#include "online/stress/StressSummaryPage.h"
#include "online/stress/StressTable.h"
#include "platform/core/FileCopy.h"
#include "platform/core/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zeph::online;

namespace {

// Unlike a steady climb, the load here stops at second 900. Blood pressure is present only once a
// minute, and 14 stage rows get durations, so the totals have stages to work from.
StressRecord fullRecord() {
  StressRecord r;
  r.trends.clear();
  for (int i = 0; i < kTrendSeconds; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Second 500 gives 50 + 50 * 2 = 150; from second 900 the load drops to 25.
    r.trends.LoadTrend[k] = i < 900 ? 50 + 50 * (i / 240) : 25;
    r.trends.HrTrend[k] = 90 + i / 10;
    // Second 120 holds 150/90 and second 121 holds 0/0. The zeros mark seconds without a
    // measurement.
    r.trends.SysTrend[k] = i % 60 == 0 ? 150 : 0;
    r.trends.DiaTrend[k] = i % 60 == 0 ? 90 : 0;
    r.trends.StLevel1Trend[k] = -0.001f * static_cast<float>(i);
  }
  for (int i = 0; i < kCaptureCapacity; ++i) r.captureSample(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 3));
  // Sets the duration column of rows 0 to 13.
  for (int row = 0; row < 14; ++row) r.header.stages.at(stage_table::kDuration, row) = 60000;
  r.header.patientName = "Ivanov Ivan";
  computeStressTotals(r.header, r.trends, 0);  // the test ends with its last recovery row
  return r;
}

void SaveRecordWithRow(benchmark::State& state) {
  QTemporaryDir folder;
  // The table expects its record folder under the given path, so it is made first.
  QDir(folder.path()).mkpath(kStressRecordFolder);
  StressTable table(folder.path());
  table.open();
  const StressRecord record = fullRecord();
  StressRow row;
  row.PatName = record.header.patientName;
  int n = 0;
  for (auto _ : state) {
    // A fresh file name each iteration, so every save is a new file plus a new table row.
    row.PatFile = QString("Record%1.sts").arg(n++);
    const QString path = table.recordFilePath(row.PatFile);
    // A failed write skips the append. Either failure ends the benchmark with an error.
    if (!zeph::platform::writeFileAtomically(path, encodeStressRecord(record)) || !table.append(row)) state.SkipWithError("save failed");
  }
}
BENCHMARK(SaveRecordWithRow)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadRecord(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("full.sts");
  // Written once before timing; the loop measures only the read and the decode.
  zeph::platform::writeFileAtomically(path, encodeStressRecord(fullRecord()));
  StressRecord loaded;
  for (auto _ : state) {
    const auto bytes = zeph::platform::readWholeFile(path.toStdString());
    // Missing bytes or any problem other than None fail the run.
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
  s.TrendWritePos = 850;
  QImage load(400, 300, QImage::Format_RGB32), st(400, 300, QImage::Format_RGB32);
  for (auto _ : state) {
    engine.Tick();
    // Reset after every Tick so each iteration repeats the same tick 850 seconds into the test.
    s.TrendWritePos = 850;
    s.TestElapsedMs = 850000;
    // The ST chart is drawn on the second image. Each painter ends before the next pair is drawn.
    for (auto [image, chart] : {std::pair{&load, liveLoadChart(s.record.trends, 900)}, std::pair{&st, liveStChart(s.record.trends, 900, 1)}}) {
      QPainter painter(image);
      drawChart(painter, QRectF(image->rect()), chart);
    }
  }
}
BENCHMARK(TickWithCharts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration reads the file, decodes it into one reused record and builds and draws all four
// browser charts, so all of these steps fall inside the timing.
void RowClick(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("full.sts");
  zeph::platform::writeFileAtomically(path, encodeStressRecord(fullRecord()));
  StressRecord shown;
  // The trend chart is 620 x 330, the two ST charts 620 x 165 each, and the ECG strip 1240 x 120.
  QImage trend(620, 330, QImage::Format_RGB32), st1(620, 165, QImage::Format_RGB32), st2(620, 165, QImage::Format_RGB32),
      ecg(1240, 120, QImage::Format_RGB32);
  for (auto _ : state) {
    const auto bytes = zeph::platform::readWholeFile(path.toStdString());
    decodeStressRecord(QByteArrayView(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())), shown);
    // The charts are built after the decode, from the record just loaded, for ST channels 1 and 2
    // and the ECG from sample 0.
    const std::pair<QImage*, ChartModel> charts[] = {{&trend, browserTrendChart(shown.trends)},
                                                     {&st1, browserStChart(shown.trends, 1)},
                                                     {&st2, browserStChart(shown.trends, 2)},
                                                     {&ecg, ecgChart(shown, 0, kEcgChartSamples)}};
    for (const auto& [image, chart] : charts) {
      QPainter painter(image);
      drawChart(painter, QRectF(image->rect()), chart);
    }
  }
}
BENCHMARK(RowClick)->Unit(benchmark::kMillisecond)->UseRealTime();

void SummaryToPdf(benchmark::State& state) {
  const StressRecord record = fullRecord();
  const SummaryNotes notes{"none", "chest pain on effort", "suspected ischaemia"};
  qint64 bytes = 0;
  for (auto _ : state) {
    // A new in-memory buffer each iteration, so the size read below is only this iteration's
    // document.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
      // The inner scope destroys the writer before the buffer size is read.
      QPdfWriter writer(&pdf);
      // A fixed timestamp and fixed notes make every iteration print the same page.
      printStressSummary(writer, buildStressSummary(record, notes, "Clinic"), QDateTime(QDate(2013, 5, 7), QTime(14, 9)));
    }
    bytes = pdf.size();
  }
  // Reports the size of the last iteration's PDF.
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SummaryToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QGuiApplication constructor for the offscreen platform to take effect.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Extraction of a 24-hour two-channel study (the demo record repeated): the first extraction,
// which also rewrites the study in converted form, and a re-extraction of the converted study.
// Reports the process's peak resident memory after the runs.
#include "recorder/core/StudyExtraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <sys/resource.h>

namespace {

constexpr qint64 kPairs24h = 24LL * 3600 * 128;

QString demoCard() { return QStringLiteral(ZEPH_SOURCE_DIR "/demo/card/ECG1.DAT"); }

// A card-form study (layout B) of 24 hours, written in pieces so that building it costs no memory.
void write24HourStudy(const QString& path) {
  QFile demo(demoCard());
  if (!demo.open(QIODevice::ReadOnly)) throw std::runtime_error("demo card missing");
  const QByteArray card = demo.readAll();
  const QByteArray samples = card.mid(512);
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(QByteArray(150, '\0'));
  out.write(card.left(512));
  for (qint64 left = 2 * kPairs24h; left > 0; left -= samples.size()) out.write(samples.left(std::min<qint64>(left, samples.size())));
}

long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void runSplit(benchmark::State& state, bool converted) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("watch");
  const QString original = dir.filePath("original.dat"), study = dir.filePath("study.dat");
  write24HourStudy(original);
  const zeph::recorder::SplitRequest request{study, dir.filePath("watch"), QDate(2026, 12, 14)};
  if (converted) {
    QFile::copy(original, study);
    zeph::recorder::splitEcgStudy(request);
  }
  const long before = peakKiB();
  for (auto _ : state) {
    state.PauseTiming();
    if (!converted) {
      QFile::remove(study);
      QFile::copy(original, study);
    }
    state.ResumeTiming();
    const auto result = zeph::recorder::splitEcgStudy(request);
    if (result.status != zeph::recorder::SplitStatus::Done || result.samplesPerChannel != kPairs24h) {
      state.SkipWithError("extraction failed");
    }
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB()) / 1024;
  state.counters["peak_rss_before_MiB"] = static_cast<double>(before) / 1024;
  state.SetBytesProcessed(state.iterations() * 2 * kPairs24h);
}

void BM_FirstExtraction24h(benchmark::State& state) { runSplit(state, false); }
void BM_ReExtraction24h(benchmark::State& state) { runSplit(state, true); }

}  // namespace

BENCHMARK(BM_FirstExtraction24h)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReExtraction24h)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();

// Breath detection of both kinds on a 24-hour channel at 32 samples per second (2.8 million
// positions), the whole apnoea summary (files read, both detections, classification, event list,
// totals, pies, SO2 extremes) on generated 8- and 24-hour studies, and one count-table paint.
#include "diagrams/core/ApnoeaClassifier.h"
#include "diagrams/core/ApnoeaSummary.h"
#include "diagrams/core/ApnoeaView.h"
#include "synthetic-study/SyntheticStudy.h"

#include "GuiBenchmarkMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

using namespace zeph::diagrams;

namespace {

// Generates one study per hour count on first use. Each study is kept in a temporary folder that
// lasts until the program exits. The returned reference points into a static map whose entries
// stay valid when others are added.
const QString& studyFolder(int hours) {
  static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
  auto& dir = dirs[hours];
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    zeph::synthetic::WriteStudy(dir->path(), zeph::synthetic::MakeStudy(zeph::synthetic::DefaultScript(hours)));
  }
  static std::map<int, QString> paths;
  return paths[hours] = dir->path();
}

// Reads the whole file. If the open fails, readAll gives an empty array, so the vector is empty.
std::vector<std::uint8_t> read(const QString& folder, const char* name) {
  QFile file(folder + "/" + name);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// A 24-hour channel at 32 samples per second gives 32 × 86,400 = 2,764,800 positions, as reported
// in the positions counter.
void Detect(benchmark::State& state) {
  const auto kind = BreathKind(state.range(0));
  const std::vector<std::uint8_t> image = read(studyFolder(24), kind == BreathKind::Airflow ? "AFL1.dat" : "BRT1.dat");
  BreathArrays arrays;
  int breaths = 0;
  for (auto _ : state) breaths = DetectBreaths(image, kind, 9, 32, arrays).breaths;
  state.counters["positions"] = double(image.size());
  state.counters["breaths"] = breaths;
}

void Summary(benchmark::State& state) {
  const QString folder = studyFolder(int(state.range(0)));
  std::size_t lines = 0;
  for (auto _ : state) {
    // The files are read inside the timed loop, so reading them counts toward the summary's time.
    const auto air = read(folder, "AFL1.dat"), effort = read(folder, "BRT1.dat"), so2 = read(folder, "SAT1.dat");
    BreathArrays arrays;
    ApnoeaSummaryRecord summary;
    // Both detections fill the same arrays, airflow first. The effort run supplies the sample
    // count used from here on.
    DetectBreaths(air, BreathKind::Airflow, 9, 32, arrays);
    const BreathRun run = DetectBreaths(effort, BreathKind::Effort, 9, 32, arrays);
    ApnoeaEventTables tables;
    const auto marks = ClassifyApnoeas(arrays, run.sampleCount, 32, tables);
    ApnoeaList list = ListApnoeaEvents(tables, 22, 30, 32, summary);
    // For example, an 8-hour study has 921,600 samples, and 921,600 / 32 / 3600 = 8.0 hours.
    const double hours = run.sampleCount / 32.0 / 3600;
    CountApnoeaTotals(list.table, summary, hours);
    benchmark::DoNotOptimize(TimeSpentSlices(summary, hours));
    benchmark::DoNotOptimize(EventAllocationSlices(summary));
    benchmark::DoNotOptimize(SaturationExtremes(so2));
    benchmark::DoNotOptimize(marks.data());
    lines = list.lines.size();
  }
  state.counters["events"] = double(lines);
}

void CountTablePaint(benchmark::State& state) {
  zeph::platform::Canvas canvas(QSize(870, 327));
  DiagramSurface surface(canvas, 96);
  ApnoeaCountTable table{};
  // The cells hold r × 5 + c, so the 35 values 0 to 34 are all distinct.
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c) table[std::size_t(r)][std::size_t(c)] = std::int16_t(r * 5 + c);
  ApnoeaSummaryRecord summary;
  // (327 − 15) / 9 = 312 / 9, which truncates to 34.
  summary.TableRowHeight = (327 - 15) / 9;
  summary.IndexPerHour = {0.24f, 4.2f, 9.5f, 12.3f, 26};
  for (auto _ : state) DrawCountTable(surface, table, summary, 1, false);
}

}  // namespace

BENCHMARK(Detect)->Arg(int(BreathKind::Airflow))->Arg(int(BreathKind::Effort))->Unit(benchmark::kMillisecond);
BENCHMARK(Summary)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(CountTablePaint)->Unit(benchmark::kMicrosecond);

// Runs with a QGuiApplication, the helper's default, and uses offscreen unless QT_QPA_PLATFORM is
// set.
int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

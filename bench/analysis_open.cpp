// "Arrow" on an extracted 24-hour two-channel ECG study (record 100 of the tests repeated to a day),
// to the analysis window analysed and idle: the wall time from the press until the window has opened
// the record, analysed it, drawn its rows, templates and strip and has no event left to handle. Each
// repetition starts without an analysis file, so the record is analysed anew. Run it on the cores
// the figure is wanted for, e.g. `taskset -c 0-3`.
#include "DayLongRecord.h"
#include "GuiBenchmarkMain.h"
#include "ecganalysis/SignalAnalyse.h"
#include "platform/Dialogs.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "viewer/core/SpeedCodes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// Every question is answered with OK; no file is chosen.
class BenchDialogs final : public zeph::platform::Dialogs {
 public:
  int message(const QString&, const QString&, unsigned) override { return zeph::platform::IDOK; }
  QString openFile(const zeph::platform::FileDialogRequest&) override { return {}; }
  QString saveFile(const zeph::platform::FileDialogRequest&) override { return {}; }
  std::optional<QColor> chooseColor(QColor) override { return std::nullopt; }
  bool setUpPrinter(QPrinter&) override { return false; }
  void showError(const QString&) override {}
};

bool WriteDayLongChannel(const QString& path, const char* name) {
  const std::vector<std::uint8_t> bytes = zeph::bench::DayLongChannel(name);
  QFile file(path);
  return !bytes.empty() && file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

// The window is analysed once its start timer has run the open; idle once no event is left.
void WaitUntilAnalysedAndIdle() {
  while (SigAnalyse->Timer1->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents();
}

void BM_ArrowToAnalysedDayLongStudy(benchmark::State& state) {
  QTemporaryDir folder;
  QDir(folder.path()).mkpath("data/watch");
  QDir(folder.path()).mkpath("Archive");
  if (!WriteDayLongChannel(folder.filePath("data/watch/ECG11.dat"), "ECG11.dat") ||
      !WriteDayLongChannel(folder.filePath("data/watch/ECG21.dat"), "ECG21.dat")) {
    state.SkipWithError("the record's channel files could not be written");
    return;
  }
  BenchDialogs dialogs;
  zeph::platform::setDialogs(&dialogs);
  // The program takes the folder it starts in as its own.
  const QString started = QDir::currentPath();
  QDir::setCurrent(folder.path());
  CreateForms();
  // What the extraction of a two-channel ECG study leaves behind.
  Form1->BaseFolder = folder.path();
  Form1->StudyFileName = folder.filePath("data/Day ID 1.dat");
  Form1->RecorderKind = 2;
  Form1->StudyExtracted = 1;
  Form1->SampleRate = 128.0f;
  Form1->GrBasePixPerSample.fill(zeph::viewer::BasePixelsPerSample(96.0, 128.0));
  Form1->SpeedButton8->setEnabled(true);
  Form1->show();
  QCoreApplication::processEvents();

  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    Form1->SpeedButton8->click();
    if (!SigAnalyse->isVisible()) {
      state.SkipWithError("\"Arrow\" did not open the analysis window");
      break;
    }
    WaitUntilAnalysedAndIdle();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    // Closing keeps the analysis in its file; without the file the next press analyses anew.
    SigAnalyse->close();
    for (const QString& name : QDir(folder.filePath("Archive")).entryList({"*.spl"}, QDir::Files))
      QFile::remove(folder.filePath("Archive/" + name));
    QCoreApplication::processEvents();
  }
  state.counters["samples"] = Form1->Analysis.N;
  state.counters["screen_width"] = Form1->Analysis.DensityColumns;
  DestroyForms();
  zeph::platform::setDialogs(nullptr);
  QDir::setCurrent(started);
}
BENCHMARK(BM_ArrowToAnalysedDayLongStudy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks<QApplication>(argc, argv); }

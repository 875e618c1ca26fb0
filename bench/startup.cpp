// Time from the start of the forms' creation to the first paint of the main window, in a fresh
// program folder each time (folders created, settings read, every form built). The application
// object exists before the clock starts; its own creation time is printed once beside.
#include "platform/Application.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

class PaintWatcher : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void StartToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    PaintWatcher watcher;
    const auto start = std::chrono::steady_clock::now();
    CreateForms();
    Form1->installEventFilter(&watcher);
    Form1->showMaximized();
    while (!watcher.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    Form1->removeEventFilter(&watcher);
    DestroyForms();
    QDir::setCurrent(previous);
  }
}
// One cold start per process: run the program several times for a median.
BENCHMARK(StartToFirstPaint)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer applicationTimer;
  applicationTimer.start();
  zeph::platform::Application app(argc, argv);
  std::printf("Application object created in %lld ms\n", static_cast<long long>(applicationTimer.elapsed()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// One playback tick of the main timer with a 24-hour two-channel ECG study open in all four graphic
// windows: the track bar moves 5 samples and every window erases and redraws its trace.
#include "platform/Dialogs.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "viewer/core/SpeedCodes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>

namespace {

// Answers the open dialogs with the study's channel files; everything else is declined.
class BenchDialogs final : public zeph::platform::Dialogs {
 public:
  std::deque<QString> openAnswers;
  int message(const QString&, const QString&, unsigned) override { return zeph::platform::IDOK; }
  QString openFile(const zeph::platform::FileDialogRequest&) override {
    if (openAnswers.empty()) return {};
    const QString answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
  }
  QString saveFile(const zeph::platform::FileDialogRequest&) override { return {}; }
  std::optional<QColor> chooseColor(QColor) override { return std::nullopt; }
  bool setUpPrinter(QPrinter&) override { return false; }
  void showError(const QString&) override {}
};

// Writes an 8-byte header and then 24 × 3600 × 128 = 11,059,200 one-byte samples, so the file
// holds a day at 128 samples per second.
void WriteDayLongChannel(const QString& path, char letter) {
  constexpr int kSamples = 24 * 3600 * 128;
  QByteArray bytes;
  bytes.reserve(8 + kSamples);
  bytes.append(letter).append(char(0)).append(char(14)).append(char(12)).append(char(8)).append(char(0));
  bytes.append(char(26)).append('N');
  // The trace repeats every 100 samples. Phases 0 to 5 climb from 128 (phase 3 gives 173). Phases
  // 6 to 11 fall from 218 to 118. The other phases stay near 128, with a sine of amplitude 8.
  for (int i = 0; i < kSamples; ++i) {
    const int phase = i % 100;
    bytes.append(char(phase < 6 ? 128 + phase * 15 : phase < 12 ? 218 - (phase - 6) * 20 : 128 + int(8 * std::sin(i * 0.05))));
  }
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
}

void BM_PlaybackTickFourWindowsDayLongStudy(benchmark::State& state) {
  QTemporaryDir folder;
  QDir(folder.path()).mkpath("data/watch");
  const QString ecg1 = folder.filePath("data/watch/ECG11.dat");
  const QString ecg2 = folder.filePath("data/watch/ECG21.dat");
  WriteDayLongChannel(ecg1, 'E');
  WriteDayLongChannel(ecg2, 'C');
  BenchDialogs dialogs;
  zeph::platform::setDialogs(&dialogs);
  CreateForms();
  // What the extraction of a two-channel ECG study leaves behind.
  Form1->BaseFolder = folder.path();
  Form1->RecorderKind = 2;
  Form1->StudyExtracted = 1;
  Form1->SampleRate = 128.0f;
  Form1->GrBasePixPerSample.fill(zeph::viewer::BasePixelsPerSample(96.0, 128.0));
  Form1->MixedCount = 0;
  Form1->resize(1280, 900);
  Form1->show();
  // openFile takes these answers front first, in call order. Any further call gets an empty
  // string.
  dialogs.openAnswers = {ecg1, ecg2, ecg1, ecg2};
  Form1->SpeedButton1Click();
  for (int n = 2; n <= 4; ++n) Form1->OpenGraphWindowButton(n);
  // Timer1 is stopped after each start, so the ticks being timed are only the loop's direct
  // AdvancePlayback calls.
  Form1->Timer1->stop();
  Form1->SpeedButton11Click();
  Form1->Timer1->stop();
  for (auto _ : state) {
    // Once playback has stopped, the track bar goes back to 0 and playback is started again, so
    // every iteration times a running tick.
    if (!Form1->PlaybackRunning) {
      Form1->TrackBar1->setValue(0);
      Form1->SpeedButton11Click();
      Form1->Timer1->stop();
    }
    Form1->AdvancePlayback();
  }
  int loaded = 0;
  // Counts the windows whose buffer holds more than a day's 11,059,200 samples. This gives 0 to 4
  // and shows whether all four windows loaded the day-long files.
  for (int n = 1; n <= 4; ++n) loaded += Form1->GrBufferSize[n] > 24 * 3600 * 128 ? 1 : 0;
  state.counters["day_long_windows"] = loaded;
  DestroyForms();
  zeph::platform::setDialogs(nullptr);
}
// Five repetitions, with only their aggregates (mean, median, standard deviation) reported.
BENCHMARK(BM_PlaybackTickFourWindowsDayLongStudy)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // Keeps a platform the caller has set. Otherwise it uses offscreen, so the windows open without
  // a display.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// recorder-stream-check: streams live frames from the simulated recorder through the receive thread
// to the frame display for a given time (default 60 s at 128 frames/s) and reports the frames lost
// and the longest hand-over delay from the receive thread to the main thread.
#include "recorder/RS_ONLine.h"
#include "recorder/sim/RecorderSimulator.h"
#include "shell/PVNMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
  const std::uint8_t model = argc > 2 ? static_cast<std::uint8_t>(atoi(argv[2])) : 0;

  zeph::recorder::sim::SimConfig config;
  config.model = model;
  zeph::recorder::sim::SimRecord record;
  record.data = zeph::recorder::sim::sampleEcg(ZEPH_RECORDER_SAMPLE_ECG, 30720);
  config.records.push_back(record);
  config.frameLimit = static_cast<long>(seconds) * 128;
  zeph::recorder::sim::RecorderSimulator sim(config);
  qputenv("ZEPH_COM1", sim.devicePath().toLocal8Bit());

  TForm1 form;
  form.PortName = "COM1:";
  form.DcbText = "115200,n,8,1";
  form.RecorderModelCode = model;
  std::vector<zeph::recorder::OnLineFrameBytes> shown;
  form.OnLineDisplayHook = [&](int) { shown.push_back(form.OnLineFrame); };
  std::uint8_t linked = 0;
  form.RecorderCommand('0', &linked);
  if (linked != 1) {
    std::fprintf(stderr, "no link to the simulated recorder\n");
    return 1;
  }
  form.FrameIndex = 0;
  form.SendCommandRetry('e');
  form.OnLineThread->ResetHandOverStats();

  QElapsedTimer timer;
  timer.start();
  const auto wanted = static_cast<std::size_t>(config.frameLimit);
  while (shown.size() < wanted && timer.elapsed() < (seconds + 10) * 1000) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const auto sent = sim.sentFrames();
  const int compared = model == 5 ? 11 : 13;
  std::size_t matching = 0;
  while (matching < shown.size() && matching < sent.size() &&
         std::equal(shown[matching].begin(), shown[matching].begin() + compared, sent[matching].begin()))
    ++matching;
  std::printf("model %d, %d s: frames sent %zu, shown %zu, in order %zu, lost %zu\n", model, seconds, sent.size(),
              shown.size(), matching, sent.size() - matching);
  std::printf("hand-overs %llu, longest hand-over delay %.3f ms\n",
              static_cast<unsigned long long>(form.OnLineThread->HandOverCount()),
              form.OnLineThread->LongestHandOverMicros() / 1000.0);
  std::fflush(stdout);
  form.SuspendOnLineThread();
  form.RecorderCommand('0', &linked);
  form.RecorderCommand('q', nullptr);
  return sent.size() == matching ? 0 : 2;
}

// recorder-stream-check: an on-line run of the whole program against the simulated recorder, started
// as the user starts it ("&Control", ECG1 and ECG2, OK), for a given time (default 60 s at 128
// frames/s). Every frame goes through the monitor's display; frames lost are counted by their
// sequence byte (byte 9). Reports the frames lost, the time from OK to the first frame drawn, the
// display's mean and longest time per frame and the longest hand-over from the receive thread.
//
//   recorder-stream-check [seconds] [frames per second] [model]
#include "online/OnLineControl.h"
#include "recorder/RS_ONLine.h"
#include "recorder/sim/RecorderSimulator.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "usage/CommandLine.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage: recorder-stream-check [SECONDS [FRAMES_PER_SECOND [MODEL]]]\n"
    "Runs the on-line monitor of the whole program against the simulated recorder (60 s at 128 frames\n"
    "per second, model 0) and reports the frames lost, the time to the first frame drawn, the display's\n"
    "time per frame and the longest hand-over from the receive thread.\n"
    "  SECONDS             1 to 86400 (60)\n"
    "  FRAMES_PER_SECOND   1 to 1000 (128)\n"
    "  MODEL               the recorder's model code: 0, 1, 5 or 7 (0)\n"
    "  --help              this text\n";

}  // namespace

int main(int argc, char** argv) {
  const zeph::tools::CommandLine line(argc, argv, {"recorder-stream-check", kUsage}, {}, 0, 3);
  const std::vector<std::string>& given = line.arguments();
  const int seconds = given.size() > 0 ? static_cast<int>(line.integerOf(given[0], "SECONDS", 1, 86400)) : 60;
  const double rate = given.size() > 1 ? line.numberOf(given[1], "FRAMES_PER_SECOND", 1, 1000) : 128.0;
  const int model = given.size() > 2 ? line.choiceOf(given[2], "MODEL", {"0", "1", "5", "7"})[0] - '0' : 0;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  zeph::recorder::sim::SimConfig config;
  config.model = static_cast<std::uint8_t>(model);
  zeph::recorder::sim::SimRecord record;
  record.data = zeph::recorder::sim::sampleEcg(ZEPH_RECORDER_SAMPLE_ECG, 30720);
  config.records.push_back(record);
  config.framesPerSecond = rate;
  config.frameLimit = static_cast<long>(seconds * rate);
  zeph::recorder::sim::RecorderSimulator sim(config);
  qputenv("ZEPH_COM1", sim.devicePath().toLocal8Bit());

  // The program in a working folder of its own, on "COM1:".
  QTemporaryDir home;
  QDir::setCurrent(home.path());
  CreateForms();
  TForm1& form = *Form1;
  form.Timer1->stop();
  form.setGeometry(0, 0, 1920, 1040);
  form.ComPortSetting = form.PortName = "COM1:";
  form.ComSpeedSetting = "115200";
  form.DcbText = form.PortMode = "115200,n,8,1";

  // Every frame is looked at before the monitor draws it.
  std::vector<std::uint8_t> sequence;
  QElapsedTimer sinceOk;
  qint64 firstFrameMs = -1;
  double displayTotalMs = 0, displayWorstMs = 0;
  form.OnLineDisplayHook = [&](int mode) {
    if (firstFrameMs < 0) firstFrameMs = sinceOk.elapsed();
    sequence.push_back(form.OnLineFrame[9]);
    QElapsedTimer display;
    display.start();
    form.OnLineDisplay(mode);
    const double ms = display.nsecsElapsed() / 1e6;
    displayTotalMs += ms;
    displayWorstMs = std::max(displayWorstMs, ms);
  };

  form.Menu("Control1")->aboutToShow();
  for (int box : {1, 2}) ControlForm->CheckBox(box)->click();
  sinceOk.start();
  ControlForm->BitBtn1->click();
  if (form.OnLineIdle != 0) {
    std::fprintf(stderr, "the on-line run did not start\n");
    DestroyForms();
    return 1;
  }
  form.OnLineThread->ResetHandOverStats();

  QElapsedTimer timer;
  timer.start();
  const auto wanted = static_cast<std::size_t>(config.frameLimit);
  while (sequence.size() < wanted && timer.elapsed() < (seconds + 10) * 1000) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // The sequence byte counts 1..250 and starts again: a gap is a frame lost.
  std::size_t lost = sequence.empty() ? wanted : 0;
  for (std::size_t i = 1; i < sequence.size(); ++i) lost += (sequence[i] - sequence[i - 1] + 250 - 1) % 250;
  const std::size_t sent = sim.sentFrames().size();
  // The first frame is spent finding the frame start (the trailer hunt); later ones are counted.
  const std::size_t missing = sent - std::min(sent, sequence.size());
  std::printf("model %d, %d s at %.0f frames/s: sent %zu, drawn %zu, lost %zu (by the sequence byte), "
              "%zu not drawn in all (the first one finds the frame start)\n",
              model, seconds, rate, sent, sequence.size(), lost, missing);
  std::printf("OK to the first frame drawn: %lld ms\n", static_cast<long long>(firstFrameMs));
  std::printf("display per frame: mean %.3f ms, longest %.3f ms\n",
              sequence.empty() ? 0.0 : displayTotalMs / sequence.size(), displayWorstMs);
  std::printf("hand-overs %llu, longest hand-over delay %.3f ms\n",
              static_cast<unsigned long long>(form.OnLineThread->HandOverCount()),
              form.OnLineThread->LongestHandOverMicros() / 1000.0);
  std::fflush(stdout);
  form.CloseOnLine_SpeedBtn->click();
  DestroyForms();
  return lost == 0 && missing <= 1 ? 0 : 2;
}

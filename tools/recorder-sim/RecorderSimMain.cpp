// recorder-sim: a simulated recorder on a pseudo-terminal. Prints the device to use, e.g.
//   ZEPH_COM1=/dev/pts/7 zeph
// and answers until interrupted (Ctrl-C), then prints how many bytes it received.
#include "recorder/sim/RecorderSimulator.h"

#include <QCoreApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <csignal>
#include <cstdio>

using zeph::recorder::sim::RecorderSimulator;
using zeph::recorder::sim::SimConfig;
using zeph::recorder::sim::SimRecord;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Simulated recorder on a pseudo-terminal (models 0, 1, 5, 7).");
  parser.addHelpOption();
  parser.addOption({"model", "Recorder model code: 0, 1, 5 or 7.", "code", "0"});
  parser.addOption({"records", "Number of stored records (0..5), each 20 KiB of sample ECG.", "count", "2"});
  parser.addOption({"ecg", "8-bit 128 Hz two-channel sample file.", "path", ZEPH_RECORDER_SAMPLE_ECG});
  parser.addOption({"start-reply", "Reply to 'U': U (started), N (no card), F (not formatted).", "letter", "U"});
  parser.addOption({"heart-rate", "Live frames carry a synthetic ECG at this rate (30..240 beats/min).", "bpm"});
  parser.addOption({"st-depression", "With --heart-rate: the ST segments this many steps low.", "steps", "0"});
  parser.process(app);

  SimConfig config;
  config.model = static_cast<std::uint8_t>(parser.value("model").toUInt());
  const int records = std::clamp(parser.value("records").toInt(), 0, 5);
  const auto ecg = zeph::recorder::sim::sampleEcg(parser.value("ecg"), static_cast<std::size_t>(records) * 20 * 1020);
  for (int r = 0; r < records; ++r) {
    SimRecord record;
    record.data.assign(ecg.begin() + r * 20 * 1020, ecg.begin() + (r + 1) * 20 * 1020);
    config.records.push_back(record);
  }
  if (records == 0) {
    SimRecord record;
    record.data = zeph::recorder::sim::sampleEcg(parser.value("ecg"), 30720);
    config.records.push_back(record);
  }
  if (parser.isSet("heart-rate")) {
    config.liveEcg = zeph::recorder::sim::syntheticEcg(parser.value("heart-rate").toInt(), parser.value("st-depression").toInt());
  }
  const QString startReply = parser.value("start-reply");
  config.startReply = static_cast<std::uint8_t>(startReply.isEmpty() ? 'U' : startReply.at(0).toLatin1());

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before the simulator's thread starts

  RecorderSimulator simulator(config);
  if (!simulator.ok()) {
    std::fprintf(stderr, "recorder-sim: no pseudo-terminal available\n");
    return 1;
  }
  std::printf("%s\n", simulator.devicePath().toLocal8Bit().constData());
  std::printf("Point the program at it with ZEPH_COM1=%s (Ctrl-C ends).\n", simulator.devicePath().toLocal8Bit().constData());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  std::printf("received %zu bytes\n", simulator.received().size());
  return 0;
}

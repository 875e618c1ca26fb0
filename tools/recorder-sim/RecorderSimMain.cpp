// recorder-sim: a simulated recorder on a pseudo-terminal. Prints the device to use, e.g.
//   ZEPH_COM1=/dev/pts/7 zeph
// and answers until interrupted (Ctrl-C), then prints how many bytes it received.
#include "recorder/sim/RecorderSimulator.h"
#include "recorder/sim/SyntheticEcg.h"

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
  parser.addOption({"channels", "The channel letters of the recorder's channel table (up to six, e.g. ECBAWP).",
                    "letters", "EC"});
  parser.addOption({"bp-period", "Blood-pressure period of the channel table (0: the recorder measures no pressure).",
                    "minutes", "0"});
  parser.addOption({"heart-rate", "Stream a synthetic ECG at this rate (beats per minute) instead of the sample ECG.",
                    "bpm"});
  parser.addOption({"st-level", "With --heart-rate: the ST segments' level in units of ECG1 (about 53.5 a mV; "
                    "negative: depression).", "units", "6"});
  parser.addOption({"probe-reply", "The three bytes answering 'p' (a 'p' among the last two skips the patient page).",
                    "bytes", "ppp"});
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
  const QString startReply = parser.value("start-reply");
  config.startReply = static_cast<std::uint8_t>(startReply.isEmpty() ? 'U' : startReply.at(0).toLatin1());
  config.channelTable.fill(0);
  const QByteArray letters = parser.value("channels").toLatin1().left(6);
  for (int i = 0; i < letters.size(); ++i) {
    config.channelTable[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(letters[i]);
    config.channelTable[static_cast<std::size_t>(2 * i + 1)] = 1;
  }
  config.channelTable[12] = 0x11;
  config.channelTable[13] = static_cast<std::uint8_t>(std::clamp(parser.value("bp-period").toInt(), 0, 255));
  if (parser.isSet("heart-rate")) {
    // Whole beats, so that the stream loops without a seam.
    const double bpm = std::clamp(parser.value("heart-rate").toDouble(), 20.0, 300.0);
    const int rr = zeph::recorder::sim::syntheticRrSamples(bpm);
    zeph::recorder::sim::SyntheticBeatShape shape;
    shape.stLevel = parser.value("st-level").toInt();
    config.records.front().data = zeph::recorder::sim::syntheticEcgPair(rr, std::max(1, 30720 / rr), 64, shape);
  }
  const QByteArray probe = parser.value("probe-reply").toLatin1();
  for (int i = 0; i < 3; ++i) config.probeReply[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i < probe.size() ? probe[i] : 'p');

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

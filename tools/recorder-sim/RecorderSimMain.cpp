// recorder-sim: a simulated recorder on a pseudo-terminal. Prints the device to use, e.g.
//   ZEPH_COM1=/dev/pts/7 zeph
// and answers until interrupted (Ctrl-C), then prints how many bytes it received. With --stream it
// plays a recorder left running, whose live frames the Test menu's "Monitor" listens to.
#include "platform/core/SystemErrorText.h"
#include "platform/core/WholeFile.h"
#include "recorder/sim/RecorderSimulator.h"
#include "recorder/sim/SyntheticEcg.h"
#include "usage/CommandLine.h"

#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

using zeph::recorder::sim::RecorderSimulator;
using zeph::recorder::sim::SimConfig;
using zeph::recorder::sim::SimRecord;

namespace {

constexpr const char* kUsage =
    "usage: recorder-sim [--model CODE] [--records COUNT] [--ecg PATH] [--start-reply LETTER]\n"
    "                    [--channels LETTERS] [--bp-period MINUTES] [--heart-rate BPM [--st-level UNITS]]\n"
    "                    [--probe-reply BYTES] [--stream]\n"
    "Simulates a recorder (models 0, 1, 5, 7) on a pseudo-terminal and prints its device; Ctrl-C ends it.\n"
    "  --model CODE          recorder model code: 0, 1, 5 or 7 (0)\n"
    "  --records COUNT       stored records, 0 to 5, each 20 KiB of sample ECG (2)\n"
    "  --ecg PATH            8-bit 128 Hz two-channel sample file (the recording of the tests)\n"
    "  --start-reply LETTER  reply to 'U': U (started), N (no card), F (not formatted) (U)\n"
    "  --channels LETTERS    the channel letters of the recorder's channel table, up to six, e.g. ECBAWP (EC)\n"
    "  --bp-period MINUTES   blood-pressure period of the channel table, 0 to 255 (0: no pressure)\n"
    "  --heart-rate BPM      stream a synthetic ECG at 20 to 300 beats per minute instead of the sample ECG\n"
    "  --st-level UNITS      with --heart-rate: the ST segments' level in units of ECG1, about 53.5 a mV,\n"
    "                        -100 to 100 (negative: depression) (6)\n"
    "  --probe-reply BYTES   the one to three bytes answering 'p' (a 'p' among the last two skips the\n"
    "                        patient page) (ppp)\n"
    "  --stream              send the live frames unasked, as a recorder left running: from the start\n"
    "                        and again after each exchange the program ends with 'q' (for Test > Monitor)\n"
    "  --help                this text\n";

// Each option with the count of values that follow it: --stream is a bare flag, and every other
// option takes one value.
const std::vector<zeph::tools::ToolOption> kOptions = {
    {"--model", 1},    {"--records", 1},   {"--ecg", 1},        {"--start-reply", 1}, {"--channels", 1},
    {"--bp-period", 1}, {"--heart-rate", 1}, {"--st-level", 1}, {"--probe-reply", 1},
    {"--stream", 0}};

// The recorder models the simulator answers as.
const std::vector<std::string> kModels = {"0", "1", "5", "7"};

// Only capitals A to Z, one to six of them, because the channel table below holds six letter
// pairs.
bool isChannelLetters(const std::string& letters) {
  return !letters.empty() && letters.size() <= 6 &&
         std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The recorder's configuration from the command line; a value it cannot take ends the tool.
SimConfig configOf(const zeph::tools::CommandLine& line) {
  SimConfig config;
  // choiceOf returns the accepted model text, and its single digit minus '0' gives the code, so
  // "7" becomes 7.
  config.model = static_cast<std::uint8_t>(line.choiceOf(line.text("--model", "0"), "--model", kModels)[0] - '0');
  const long records = line.integer("--records", 2, 0, 5);
  const std::string startReply = line.choiceOf(line.text("--start-reply", "U"), "--start-reply", {"U", "N", "F"});
  const std::string letters = line.text("--channels", "EC");
  if (!isChannelLetters(letters)) line.refuse("--channels takes one to six capital letters, not '" + letters + "'");
  const long bpPeriod = line.integer("--bp-period", 0, 0, 255);
  const std::string probe = line.text("--probe-reply", "ppp");
  if (probe.empty() || probe.size() > 3) line.refuse("--probe-reply takes one to three bytes, not '" + probe + "'");
  if (line.has("--st-level") && !line.has("--heart-rate")) line.refuse("--st-level needs --heart-rate");
  if (line.has("--stream") && config.model == 1) line.refuse("--stream needs a model with live frames: 0, 5 or 7");

  const QString ecgPath = QString::fromStdString(line.text("--ecg", ZEPH_RECORDER_SAMPLE_ECG));
  int error = 0;
  // Only a path given with --ecg is read up front, so that an unreadable file is reported with its
  // system reason and the tool exits with status 1.
  if (line.has("--ecg") && !zeph::platform::readWholeFile(ecgPath.toStdString(), &error)) {
    std::fprintf(stderr, "recorder-sim: cannot read %s: %s\n", qPrintable(ecgPath),
                 qPrintable(zeph::platform::systemErrorText(error)));
    std::exit(1);
  }
  // One buffer of records * 20400 bytes is cut into consecutive slices of 20 * 1020 bytes, record
  // r taking bytes r * 20400 up to (r + 1) * 20400; with 2 records the buffer is 40800 bytes.
  const auto ecg = zeph::recorder::sim::sampleEcg(ecgPath, static_cast<std::size_t>(records) * 20 * 1020);
  for (long r = 0; r < records; ++r) {
    SimRecord record;
    record.data.assign(ecg.begin() + r * 20 * 1020, ecg.begin() + (r + 1) * 20 * 1020);
    config.records.push_back(record);
  }
  // With --records 0 the simulator still gets one 30720-byte record, so config.records is never
  // empty and front() in the heart-rate branch always exists.
  if (records == 0) {
    SimRecord record;
    record.data = zeph::recorder::sim::sampleEcg(ecgPath, 30720);
    config.records.push_back(record);
  }
  config.startReply = static_cast<std::uint8_t>(startReply[0]);
  config.channelTable.fill(0);
  // Each letter fills a pair, the letter then 1, so "EC" gives E,1,C,1 and the rest up to index 11
  // stays 0 from fill().
  for (std::size_t i = 0; i < letters.size(); ++i) {
    config.channelTable[2 * i] = static_cast<std::uint8_t>(letters[i]);
    config.channelTable[2 * i + 1] = 1;
  }
  // Bytes 12 and 13 follow the six pairs; byte 13 takes the blood-pressure period, 0 to 255.
  config.channelTable[12] = 0x11;
  config.channelTable[13] = static_cast<std::uint8_t>(bpPeriod);
  if (line.has("--heart-rate")) {
    // Whole beats, so that the stream loops without a seam.
    const int rr = zeph::recorder::sim::syntheticRrSamples(line.number("--heart-rate", 0, 20, 300));
    zeph::recorder::sim::SyntheticBeatShape shape;
    shape.stLevel = static_cast<int>(line.integer("--st-level", shape.stLevel, -100, 100));
    // Replaces the first record's data with max(1, 30720 / rr) whole beats of rr samples each;
    // with rr = 128 that is 240 beats.
    config.records.front().data = zeph::recorder::sim::syntheticEcgPair(rr, std::max(1, 30720 / rr), 64, shape);
  }
  config.streamsUnasked = line.has("--stream");
  for (std::size_t i = 0; i < 3; ++i)
    config.probeReply[i] = static_cast<std::uint8_t>(i < probe.size() ? probe[i] : 'p');
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  const zeph::tools::CommandLine line(argc, argv, {"recorder-sim", kUsage}, kOptions, 0, 0);
  QCoreApplication app(argc, argv);
  const SimConfig config = configOf(line);

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads inherit the signal mask of the thread that creates them, so with SIGINT and SIGTERM
  // blocked everywhere the signals stay pending until sigwait takes them, and Ctrl-C ends main's
  // wait instead of killing the process at once.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before the simulator's thread starts

  RecorderSimulator simulator(config);
  if (!simulator.ok()) {
    std::fprintf(stderr, "recorder-sim: no pseudo-terminal available\n");
    return 1;
  }
  std::printf("%s\n", simulator.devicePath().toLocal8Bit().constData());
  std::printf("Point the program at it with ZEPH_COM1=%s (Ctrl-C ends).\n", simulator.devicePath().toLocal8Bit().constData());
  // stdout to a pipe is fully buffered, so without this flush the device path would sit in the
  // buffer while main blocks in sigwait.
  std::fflush(stdout);
  int received = 0;
  // Blocks until SIGINT or SIGTERM arrives; sigwait stores that signal's number in received, and
  // the byte count printed next comes from the simulator.
  sigwait(&stopSignals, &received);
  std::printf("received %zu bytes\n", simulator.received().size());
  return 0;
}

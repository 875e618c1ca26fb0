// synthetic-study: writes a generated multi-channel study with its truth file into a folder.
#include "synthetic-study/SyntheticStudy.h"
#include "usage/CommandLine.h"

#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage: synthetic-study [--hours HOURS] [--start HH:MM] [--seed SEED] [--bp-interval MINUTES] [--quiet] FOLDER\n"
    "Writes AFL1.dat, BRT1.dat, SAT1.dat, ECG11.dat, BPR1.dat and truth.txt of a generated TR-6 study into\n"
    "FOLDER; zeph --multi-channel-study FOLDER opens them.\n"
    "  --hours HOURS          length of the study, 0.25 to 48 hours (8)\n"
    "  --start HH:MM          start time (22:30)\n"
    "  --seed SEED            noise seed, a whole number (1)\n"
    "  --bp-interval MINUTES  minutes between blood-pressure readings, 1 to 1440 (30)\n"
    "  --quiet                breathing without scripted events\n"
    "  --help                 this text\n";

}  // namespace

int main(int argc, char** argv) {
  // The options, each with its count of values, and one positional argument, FOLDER.
  const zeph::tools::CommandLine line(
      argc, argv, {"synthetic-study", kUsage},
      {{"--hours", 1}, {"--start", 1}, {"--seed", 1}, {"--bp-interval", 1}, {"--quiet", 0}}, 1, 1);
  const double hours = line.number("--hours", 8, 0.25, 48);
  const auto start = line.clockTimeOf(line.text("--start", "22:30"), "--start");
  // Only the hour and minute are set here, so the day and month keep the StudyStart defaults.
  zeph::synthetic::StudyStart begin;
  begin.hour = start.hour;
  begin.minute = start.minute;
  zeph::synthetic::StudyScript script = zeph::synthetic::DefaultScript(hours, begin);
  script.seed = static_cast<unsigned>(line.integer("--seed", 1, 0, 4294967295L));
  // Replaces the 30-minute schedule DefaultScript made with one at the chosen interval.
  script.bp = zeph::synthetic::BpSchedule(begin, hours, static_cast<int>(line.integer("--bp-interval", 30, 1, 1440)));
  // --quiet removes the scripted events and SO2 dips, but the blood-pressure readings remain.
  if (line.has("--quiet")) {
    script.events.clear();
    script.dips.clear();
  }
  const QString folder = QString::fromLocal8Bit(line.arguments().front().c_str());
  QString error;
  const auto study = zeph::synthetic::MakeStudy(script);
  // WriteStudy writes every file or none and puts the reason into error when it fails.
  if (!zeph::synthetic::WriteStudy(folder, study, &error)) {
    std::fprintf(stderr, "synthetic-study: %s\n", qPrintable(error));
    return 1;
  }
  // Reports the number of expected events in the truth, which can differ from the script's event
  // count: a noisy stretch adds none.
  QTextStream(stdout) << study.truth.events.size() << " scripted events, " << study.truth.bp.size()
                      << " blood-pressure readings written to " << folder << "\n";
  return 0;
}

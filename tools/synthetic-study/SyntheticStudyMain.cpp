// synthetic-study: writes a generated multi-channel study with its truth file into a folder.
#include "synthetic-study/SyntheticStudy.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Writes AFL1.dat, BRT1.dat, SAT1.dat, ECG11.dat, BPR1.dat and truth.txt of a generated TR-6 study.");
  parser.addHelpOption();
  parser.addPositionalArgument("folder", "where the files go; zeph --multi-channel-study <folder> opens them");
  const QCommandLineOption hours("hours", "length of the study in hours (default 8)", "hours", "8");
  const QCommandLineOption start("start", "start time HH:MM (default 22:30)", "time", "22:30");
  const QCommandLineOption seed("seed", "noise seed (default 1)", "seed", "1");
  const QCommandLineOption bpInterval("bp-interval", "minutes between blood-pressure readings (default 30)", "minutes", "30");
  const QCommandLineOption quiet("quiet", "breathing without scripted events");
  parser.addOptions({hours, start, seed, bpInterval, quiet});
  parser.process(app);
  if (parser.positionalArguments().size() != 1) parser.showHelp(2);

  bool ok = true;
  const double h = parser.value(hours).toDouble(&ok);
  const QStringList clock = parser.value(start).split(':');
  if (!ok || h <= 0 || h > 48 || clock.size() != 2) {
    std::fprintf(stderr, "synthetic-study: give --hours between 0 and 48 and --start as HH:MM\n");
    return 2;
  }
  zeph::synthetic::StudyStart begin;
  begin.hour = clock[0].toInt() % 24;
  begin.minute = clock[1].toInt() % 60;
  zeph::synthetic::StudyScript script = zeph::synthetic::DefaultScript(h, begin);
  script.seed = parser.value(seed).toUInt();
  script.bp = zeph::synthetic::BpSchedule(begin, h, parser.value(bpInterval).toInt());
  if (parser.isSet(quiet)) {
    script.events.clear();
    script.dips.clear();
  }
  QString error;
  const auto study = zeph::synthetic::MakeStudy(script);
  if (!zeph::synthetic::WriteStudy(parser.positionalArguments().front(), study, &error)) {
    std::fprintf(stderr, "synthetic-study: %s\n", qPrintable(error));
    return 1;
  }
  QTextStream(stdout) << study.truth.events.size() << " scripted events, " << study.truth.bp.size()
                      << " blood-pressure readings written to " << parser.positionalArguments().front() << "\n";
  return 0;
}

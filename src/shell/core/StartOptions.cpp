/*
 * Reads the command line with QCommandLineParser into a StartCommandLine: either the options to
 * start with, or a text to print with an exit code. A parse error or a stray positional argument
 * gives the message followed by the help text, with code 2. "--help" gives the help text alone,
 * with code 0.
 */
#include "shell/core/StartOptions.h"

#include <QCommandLineParser>

namespace zeph::shell {

StartCommandLine ParseStartOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription("ZEPH, the ambulatory cardiology workstation. It works in the folder it is started in.");
  const QCommandLineOption help({"h", "help"}, "Shows this help.");
  const QCommandLineOption study(
      "multi-channel-study",
      "Opens the multi-channel (TR-6, NQR-5) study whose channel files (AFL1.dat, BRT1.dat, SAT1.dat, "
      "ECG11.dat, BPR1.dat, ...) lie in <folder>, such as one that synthetic-study wrote. Its files replace "
      "those in data/watch.",
      "folder");
  parser.addOption(help);
  parser.addOption(study);
  StartCommandLine result;
  if (!parser.parse(arguments)) {
    result.output = parser.errorText() + "\n\n" + parser.helpText();
    result.exitCode = 2;
    return result;
  }
  if (parser.isSet(help)) {
    result.output = parser.helpText();
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.output = "Unexpected argument: " + parser.positionalArguments().front() + "\n\n" + parser.helpText();
    result.exitCode = 2;
    return result;
  }
  // An unset option gives an empty folder, which means starting without a study.
  result.options = StartOptions{parser.value(study)};
  return result;
}

}  // namespace zeph::shell

// make-program-files: makes the pictures, sounds and default settings that the program reads from
// its working folder, from the sources and the list "files.txt" of resources/program-files.
//
//   make-program-files <source folder> <target folder>
#include "ProgramFiles.h"
#include "usage/CommandLine.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage: make-program-files SOURCE TARGET\n"
    "Makes the program's pictures, sounds and first settings into TARGET from the drawings, tone lists\n"
    "and the list files.txt of SOURCE (resources/program-files).\n"
    "  --help   this text\n";

}  // namespace

int main(int argc, char** argv) {
  const zeph::tools::CommandLine line(argc, argv, {"make-program-files", kUsage}, {}, 2, 2);
  // The drawings' texts need the font database of a GUI application, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList errors =
      zeph::programfiles::writeProgramFiles(QString::fromLocal8Bit(line.arguments()[0].c_str()),
                                            QString::fromLocal8Bit(line.arguments()[1].c_str()));
  for (const QString& error : errors) std::fprintf(stderr, "%s\n", qPrintable(error));
  return errors.isEmpty() ? 0 : 1;
}

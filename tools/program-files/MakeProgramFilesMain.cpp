// make-program-files: makes the pictures, sounds and default settings that the program reads from
// its working folder, from the sources and the list "files.txt" of resources/program-files.
//
//   make-program-files <source folder> <target folder>
#include "ProgramFiles.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-program-files <source folder> <target folder>\n");
    return 2;
  }
  // The drawings' texts need the font database of a GUI application, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList errors =
      zeph::programfiles::writeProgramFiles(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  for (const QString& error : errors) std::fprintf(stderr, "%s\n", qPrintable(error));
  return errors.isEmpty() ? 0 : 1;
}

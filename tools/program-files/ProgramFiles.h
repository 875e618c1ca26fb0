#pragma once
// The pictures, sounds and default settings that the program reads from its working folder, made
// from the sources in resources/program-files. That folder's "files.txt" is the one list of them:
// one line per file, "<name> <recipe> <source>", where the recipe is
//   svg    the SVG drawing <source>, rendered at its own size and saved as a 24-bit BMP;
//   tones  the tones that follow (frequency/milliseconds pairs, see platform/core/ToneWav.h), saved as a WAV;
//   copy   the file <source>, as it is.
// Blank lines and lines starting with '#' are comments.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zeph::programfiles {

inline constexpr char kListFileName[] = "files.txt";

enum class Recipe { Svg, Tones, Copy };

struct ProgramFile {
  QString name;    // the file's name in the working folder
  Recipe recipe = Recipe::Copy;
  QString source;  // a file beside the list, or the tones
  int line = 0;
};

struct ProgramFileList {
  std::vector<ProgramFile> files;
  QStringList errors;  // "files.txt:12: ..." for each line that cannot be used
};

// Reads the list of the source folder. Names and sources must be plain file names (no folders),
// and a name may stand only once, whatever the case of its letters.
ProgramFileList readProgramFileList(const QString& sourceFolder);

struct MadeFile {
  QByteArray bytes;
  QString error;  // empty when made
};

// The bytes of one file.
MadeFile makeProgramFile(const ProgramFile& file, const QString& sourceFolder);

// Makes every file of the list into `targetFolder` (created when missing), each written whole or
// not at all. Returns the errors; empty when every file was made.
QStringList writeProgramFiles(const QString& sourceFolder, const QString& targetFolder);

}  // namespace zeph::programfiles

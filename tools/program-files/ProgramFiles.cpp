/*
 * Turns the list file of a source folder into the program's working-folder files.
 * readProgramFileList parses each line into a name, a recipe and a source. makeProgramFile turns
 * one entry into bytes by rendering an SVG as a BMP, building a WAV from tones or copying a file.
 * writeProgramFiles runs both and writes each result with the atomic writer. Errors are gathered
 * as text rather than thrown, so one bad line or file does not stop the others.
 */
#include "ProgramFiles.h"

#include "platform/core/ToneWav.h"
#include "platform/core/FileCopy.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

namespace zeph::programfiles {
namespace {

bool isPlainFileName(const QString& name) {
  // The first character may not be a dot or a dash, and no slash is allowed anywhere, so ".." or
  // "sub/x" is refused and every name stays directly inside its folder.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
  return plain.match(name).hasMatch();
}

QString lineError(int line, const QString& text) {
  return QStringLiteral("%1:%2: %3").arg(QString::fromLatin1(kListFileName)).arg(line).arg(text);
}

MadeFile failed(const ProgramFile& file, const QString& text) {
  return {{}, lineError(file.line, file.name + ": " + text)};
}

MadeFile renderSvg(const ProgramFile& file, const QString& path) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return failed(file, QStringLiteral("not a readable SVG drawing: ") + path);
  const QSize size = renderer.defaultSize();
  if (size.isEmpty()) return failed(file, QStringLiteral("the drawing has no size: ") + path);
  // BMP has no transparency: whatever the drawing leaves open is white.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  renderer.render(&painter);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Converted to RGB888 so the BMP has 24 bits per pixel; a failed save yields an error instead of
  // bytes.
  if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) {
    return failed(file, QStringLiteral("cannot be saved as BMP"));
  }
  return {bytes, {}};
}

MadeFile copySource(const ProgramFile& file, const QString& path) {
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) return failed(file, QStringLiteral("cannot read ") + path + QStringLiteral(": ") + source.errorString());
  return {source.readAll(), {}};
}

}  // namespace

ProgramFileList readProgramFileList(const QString& sourceFolder) {
  ProgramFileList list;
  QFile listFile(QDir(sourceFolder).filePath(QString::fromLatin1(kListFileName)));
  if (!listFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
    list.errors << QStringLiteral("cannot read ") + listFile.fileName() + QStringLiteral(": ") + listFile.errorString();
    return list;
  }
  QSet<QString> seen;
  // Counts every line, blank and comment lines included, so error numbers match the file.
  int number = 0;
  while (!listFile.atEnd()) {
    ++number;
    // trimmed() also drops a CR and any surrounding spaces.
    const QString line = QString::fromUtf8(listFile.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
    if (words.size() < 3) {
      list.errors << lineError(number, QStringLiteral("expected: name recipe source"));
      continue;
    }
    // The source is everything after the recipe, rejoined with single spaces, so "beep tones
    // 440/100  880/200" keeps the source "440/100 880/200".
    ProgramFile file{words[0], Recipe::Copy, words.mid(2).join(' '), number};
    if (words[1] == QLatin1String("svg")) {
      file.recipe = Recipe::Svg;
    } else if (words[1] == QLatin1String("tones")) {
      file.recipe = Recipe::Tones;
    } else if (words[1] != QLatin1String("copy")) {
      list.errors << lineError(number, QStringLiteral("unknown recipe ") + words[1]);
      continue;
    }
    // A tones source is tone text, not a file name, so only the other recipes check it.
    if (!isPlainFileName(file.name) || (file.recipe != Recipe::Tones && !isPlainFileName(file.source))) {
      list.errors << lineError(number, QStringLiteral("names and sources are plain file names"));
      continue;
    }
    // Names are compared in lower case, so "Beep.wav" after "beep.wav" is refused and the first
    // line keeps its entry.
    if (seen.contains(file.name.toLower())) {
      list.errors << lineError(number, file.name + QStringLiteral(" is listed twice"));
      continue;
    }
    seen.insert(file.name.toLower());
    list.files.push_back(file);
  }
  return list;
}

MadeFile makeProgramFile(const ProgramFile& file, const QString& sourceFolder) {
  const QString path = QDir(sourceFolder).filePath(file.source);
  switch (file.recipe) {
    case Recipe::Svg:
      return renderSvg(file, path);
    case Recipe::Tones: {
      // Parses the source text itself; path is not used for tones.
      const auto tones = zeph::platform::parseTones(file.source);
      if (!tones) return failed(file, QStringLiteral("tones are frequency/milliseconds pairs, 10 s at most"));
      return {zeph::platform::toneWav(*tones), {}};
    }
    case Recipe::Copy:
      return copySource(file, path);
  }
  // Reached only by a Recipe value outside the three cases.
  return failed(file, QStringLiteral("unknown recipe"));
}

QStringList writeProgramFiles(const QString& sourceFolder, const QString& targetFolder) {
  const ProgramFileList list = readProgramFileList(sourceFolder);
  QStringList errors = list.errors;
  QString reason;
  // Without the target folder nothing is written; the list errors come back together with this
  // one.
  if (!platform::makeFolder(targetFolder, &reason))
    return errors << QStringLiteral("cannot create ") + targetFolder + QStringLiteral(": ") + reason;
  for (const ProgramFile& file : list.files) {
    const MadeFile made = makeProgramFile(file, sourceFolder);
    // A file that cannot be made is reported and skipped; the remaining files are still made and
    // written.
    if (!made.error.isEmpty()) {
      errors << made.error;
    } else if (!platform::writeFileAtomically(QDir(targetFolder).filePath(file.name), made.bytes, &reason)) {
      errors << QStringLiteral("cannot write ") + QDir(targetFolder).filePath(file.name) + QStringLiteral(": ") + reason;
    }
  }
  return errors;
}

}  // namespace zeph::programfiles

/*
 * The folder is made the current directory when the object is built and the earlier current
 * directory comes back in the destructor, so relative paths in the program land inside it; the
 * helpers resolve names against it.
 */
#include "support/core/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace zeph::test {

ProgramFolder::ProgramFolder() : previous_(QDir::currentPath()) {
  // Throwing before setCurrent means a failed folder never leaves the test working in the real
  // current directory.
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary program folder");
  QDir::setCurrent(dir_.path());
}

ProgramFolder::~ProgramFolder() { QDir::setCurrent(previous_); }

void ProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
  const QString full = file(relative);
  // Parent folders are made first, so a name such as "data/x.dat" can be written into a fresh
  // folder.
  QDir().mkpath(QFileInfo(full).absolutePath());
  QFile out(full);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write test file " + full.toStdString());
  }
}

QByteArray ProgramFolder::read(const QString& relative) const {
  QFile in(file(relative));
  // A missing or unreadable file gives empty bytes, the same as an empty file.
  if (!in.open(QIODevice::ReadOnly)) return {};
  return in.readAll();
}

bool ProgramFolder::exists(const QString& relative) const { return QFileInfo::exists(file(relative)); }

QString testDataPath(const QString& relative) {
  const QByteArray root = qgetenv("ZEPH_TEST_DATA");
  return QDir(QString::fromLocal8Bit(root)).filePath(relative);
}

}  // namespace zeph::test

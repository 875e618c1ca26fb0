#pragma once
// Each test works in a program folder of its own: a fresh temporary folder that is the current
// directory while the test runs (the program takes its current folder as its base folder).
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace zeph::test {

class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  QString path() const { return dir_.path(); }
  QString file(const QString& relative) const { return dir_.filePath(relative); }
  void write(const QString& relative, const QByteArray& bytes) const;
  QByteArray read(const QString& relative) const;
  bool exists(const QString& relative) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// The folder of the test data kept in the repository (tests/data).
QString testDataPath(const QString& relative);

}  // namespace zeph::test

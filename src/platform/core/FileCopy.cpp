/*
 * Copies or writes a whole file through AtomicFile, returning false with the reason in an optional
 * string. makeFolder creates missing parent folders with std::filesystem.
 */
#include "platform/core/FileCopy.h"

#include "platform/core/SystemErrorText.h"

#include <QFile>

#include <filesystem>

namespace zeph::platform {

namespace {

bool failed(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

bool copyFileAtomically(const QString& source, const QString& target, QString* error, CopyOver over) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return failed(error, in.errorString());
  AtomicFile out(target);
  // The target is opened only once the source is readable.
  if (!out.open()) return failed(error, out.errorString());
  constexpr qint64 kChunk = 1 << 16;
  // The copy is read in 64 KiB chunks, so a large file is never held in memory whole.
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(kChunk);
    if (in.error() != QFileDevice::NoError) return failed(error, in.errorString());
    if (out.write(chunk) != chunk.size()) return failed(error, out.errorString());
  }
  // Never commits as a new file, so an existing file of that name is not replaced.
  const bool committed = over == CopyOver::Replace ? out.commit() : out.commitAsNewFile();
  return committed || failed(error, out.errorString());
}

bool writeFileAtomically(const QString& target, const QByteArray& bytes, QString* error, AtomicFile::Link link) {
  AtomicFile out(target, link);
  if (!out.open() || out.write(bytes) != bytes.size() || !out.commit()) return failed(error, out.errorString());
  return true;
}

bool makeFolder(const QString& folder, QString* error) {
  const std::filesystem::path path(QFile::encodeName(folder).toStdString());
  std::error_code failure;
  std::filesystem::create_directories(path, failure);  // a file in the folder's place fails too
  // The error is reported through systemErrorText from its numeric value.
  return !failure || failed(error, systemErrorText(failure.value()));
}

}  // namespace zeph::platform

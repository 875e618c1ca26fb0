// Writing a generated study into its folder whole or not at all, over an earlier study too.
#include "synthetic-study/SyntheticStudy.h"

#include "platform/core/FileCopy.h"
#include "platform/core/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>

namespace zeph::synthetic {
namespace {

std::filesystem::path fsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::error_code renameFile(const QString& from, const QString& to) {
  std::error_code failure;
  std::filesystem::rename(fsPath(from), fsPath(to), failure);
  return failure;
}

bool failed(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// A new empty folder beside `folder`: "<folder>.<purpose>-XXXXXX". Empty when none can be made, with
// the reason in `reason`.
QString makeFolderBeside(const QString& folder, const QString& purpose, QString& reason) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString suffix = QString::number(QRandomGenerator::global()->bounded(0x1000000), 16);
    const QString made = folder + '.' + purpose + '-' + suffix.rightJustified(6, '0');
    std::error_code failure;
    if (std::filesystem::create_directory(fsPath(made), failure)) return made;
    if (failure) {
      reason = platform::systemErrorText(failure.value());
      return {};
    }
  }
  reason = platform::systemErrorText(EEXIST);
  return {};
}

// The first of `names` in `folder` that a file cannot replace: a folder stands under that name. Empty
// when there is none.
QString folderUnderName(const QString& folder, const QStringList& names) {
  for (const QString& name : names) {
    std::error_code failure;
    if (std::filesystem::symlink_status(fsPath(folder + '/' + name), failure).type() ==
        std::filesystem::file_type::directory)
      return name;
  }
  return {};
}

bool standsThere(const QString& path) {
  std::error_code failure;
  return std::filesystem::symlink_status(fsPath(path), failure).type() != std::filesystem::file_type::not_found;
}

// The files of a new study put over an earlier one in `folder`: each earlier file is moved aside into a
// folder beside it first, then each new file renamed into place (renames need no room on the disk). A
// step that fails puts the earlier files back, so that the earlier study is replaced whole or not at all.
class Replacement {
 public:
  Replacement(const QString& staging, const QString& folder, const RenameFile& rename)
      : staging_(staging), folder_(folder), rename_(rename) {}

  bool run(const QStringList& names, QString& error) {
    QString reason;
    aside_ = makeFolderBeside(folder_, "earlier", reason);
    if (aside_.isEmpty()) return fail(folder_, reason, error);
    for (const QString& name : names) {
      if (!standsThere(target(name))) continue;
      if (const std::error_code failure = rename_(target(name), aside_ + '/' + name))
        return fail(target(name), platform::systemErrorText(failure.value()), error);
      movedAside_ << name;
    }
    for (const QString& name : names) {
      if (const std::error_code failure = rename_(staging_ + '/' + name, target(name)))
        return fail(target(name), platform::systemErrorText(failure.value()), error);
      placed_ << name;
    }
    QDir(aside_).removeRecursively();  // the earlier study's files, now replaced
    return true;
  }

 private:
  QString target(const QString& name) const { return folder_ + '/' + name; }

  // Undoes what was done; false with `error` naming `path` and `reason`, and what could not be undone.
  bool fail(const QString& path, const QString& reason, QString& error) {
    error = "cannot write " + path + ": " + reason;
    QStringList notPutBack, notRemoved;
    for (const QString& name : movedAside_)
      if (rename_(aside_ + '/' + name, target(name))) notPutBack << name;
    // A new file goes unless an earlier one took its place again: nothing of the new study stays.
    for (const QString& name : placed_)
      if ((!movedAside_.contains(name) || notPutBack.contains(name)) && !QFile::remove(target(name))) notRemoved << name;
    if (notRemoved.isEmpty() && notPutBack.isEmpty()) {
      error += "; the earlier study is left as it was";
      if (!aside_.isEmpty()) QDir(aside_).removeRecursively();
      return false;
    }
    if (!notPutBack.isEmpty())
      error += "; of the earlier study, " + notPutBack.join(", ") + " could not be put back: kept in " + aside_;
    if (!notRemoved.isEmpty()) error += "; the new " + notRemoved.join(", ") + " could not be removed";
    return false;
  }

  QString staging_, folder_, aside_;
  RenameFile rename_;
  QStringList movedAside_, placed_;
};

// Puts the written files in `folder`: the staging folder itself takes its name when there is none (or
// an empty one); into a folder that holds files, they replace the earlier study's whole or not at all.
bool moveIntoPlace(const QString& staging, const QString& folder, const QStringList& names, const RenameFile& rename,
                   QString& error) {
  const std::error_code failure = rename(staging, folder);
  if (!failure) return true;
  if (!QFileInfo(folder).isDir()) {
    error = "cannot create " + folder + ": " + platform::systemErrorText(failure.value());
    return false;
  }
  // A folder under a study file's name would be moved aside with the earlier study and removed with it.
  if (const QString name = folderUnderName(folder, names); !name.isEmpty()) {
    error = "cannot write " + folder + '/' + name + ": " + platform::systemErrorText(EISDIR) +
            "; the earlier study is left as it was";
    return false;
  }
  return Replacement(staging, folder, rename).run(names, error);
}

}  // namespace

bool WriteStudy(const QString& folderPath, const Study& study, QString* error, const RenameFile& rename) {
  const QString folder = QDir::cleanPath(folderPath);
  QString reason;
  const QString parent = QFileInfo(folder).path();
  if (!platform::makeFolder(parent, &reason)) return failed(error, "cannot create " + folder + ": " + reason);
  const QString staging = makeFolderBeside(folder, "partial", reason);
  if (staging.isEmpty()) return failed(error, "cannot create " + folder + ": " + reason);
  const auto bytes = [](const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
  };
  const std::pair<QString, QByteArray> files[] = {
      {"AFL1.dat", bytes(study.airflow)}, {"BRT1.dat", bytes(study.effort)}, {"SAT1.dat", bytes(study.so2)},
      {"ECG11.dat", bytes(study.ecg)},    {"BPR1.dat", bytes(study.bp)},     {"truth.txt", TruthText(study.truth)}};
  QStringList names;
  bool written = true;
  for (const auto& [name, content] : files) {
    names << name;
    if (!platform::writeFileAtomically(staging + '/' + name, content, &reason)) {
      written = failed(error, "cannot write " + folder + '/' + name + ": " + reason);
      break;
    }
  }
  if (written && !moveIntoPlace(staging, folder, names, rename ? rename : renameFile, reason))
    written = failed(error, reason);
  QDir(staging).removeRecursively();
  return written;
}

}  // namespace zeph::synthetic

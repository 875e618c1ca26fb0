/*
 * Builds and maintains the program's folder tree under the base folder. prepareProgramFolders
 * creates the folders, empties Archive/TMP of its study files, then calls
 * removeLeftOverTemporaryFiles. That sweep covers every folder programFolders lists, and
 * withPdfFolder uses the same list to skip the program's own folders.
 * backUpPatientTableAndSettings refreshes the copies in Archive/DBArchive and reports each failed
 * copy.
 */
#include "shell/core/ProgramFolders.h"

#include "shell/core/PatientRegister.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileCopy.h"
#include "recorder/formats/ChannelFileNames.h"
#include "shell/core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zeph::shell {

void prepareProgramFolders(const QString& baseFolder) {
  const QDir base(baseFolder);
  // Archive/TMP must exist before it is cleared.
  for (const char* folder : {"data", "data/watch", "Archive", "Archive/TMP"}) base.mkpath(folder);
  const QDir temporary(base.filePath("Archive/TMP"));
  if (temporary.exists()) {
    for (const char* pattern : {"*.dat", "*.tvx"}) {
      // Name filters match without regard to case unless told otherwise.
      const QStringList files = temporary.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
      // A file that cannot be removed is passed over.
      for (const QString& name : files) QFile::remove(temporary.filePath(name));
    }
  }
  for (const char* folder : {"Archive/DBArchive", "Archive/Image", "data", "data/watch", "data/StressTest"}) {
    base.mkpath(folder);
  }
  removeLeftOverTemporaryFiles(baseFolder);
}

QStringList programFolders(const QString& baseFolder) {
  // "." is the base folder itself. kPatientFolder and "STDB" are swept but not created here.
  constexpr const char* kFolders[] = {".",       "data",         "data/watch", "data/StressTest", "Archive",
                                      "Archive/TMP", "Archive/DBArchive", "Archive/Image", kPatientFolder, "STDB"};
  const QDir base(baseFolder);
  QStringList folders;
  // The paths are cleaned and absolute, so withPdfFolder can compare them as strings.
  for (const char* name : kFolders) folders << QDir::cleanPath(base.absoluteFilePath(name));
  return folders;
}

void removeLeftOverTemporaryFiles(const QString& baseFolder) {
  for (const QString& path : programFolders(baseFolder)) {
    const QDir folder(path);
    for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      // Only names the atomic writer's temporary pattern matches are deleted.
      if (zeph::platform::isLeftOverTemporaryFile(file)) QFile::remove(folder.filePath(file));
    }
  }
  const QDir base(baseFolder);
  const QString backupCopy = base.filePath(QString("%1/%2").arg(kPatientBackupFolder, kPatientTableFile));
  // "-journal" is the name SQLite gives the rollback journal of the ".part" file.
  for (const QString& unfinished : {patientBackupPart(backupCopy), patientBackupPart(backupCopy) + "-journal"})
    QFile::remove(unfinished);
}

void deleteChannelFiles(const QString& watchFolder) {
  zeph::recorder::removeChannelFiles(watchFolder);
  QFile::remove(QDir(watchFolder).filePath("FlightPar.par"));
}

QStringList backUpPatientTableAndSettings(const QString& baseFolder) {
  const QDir base(baseFolder);
  QStringList failures;
  QString error;
  const QString tableCopy = base.filePath(QString("%1/%2").arg(kPatientBackupFolder, kPatientTableFile));
  // The copy is tried only when the table exists, so a missing table keeps its old copy and counts
  // as no failure.
  if (QFileInfo::exists(base.filePath(QString("%1/%2").arg(kPatientFolder, kPatientTableFile))) &&
      !BackupPatientDatabase(baseFolder, &error)) {
    failures << tableCopy + ": " + error;
  }
  const QString settings = base.filePath(kSettingsFileName);
  const QString settingsCopy = base.filePath(QString("%1/%2").arg(kPatientBackupFolder, kSettingsFileName));
  // `error` is reused, but each failure line takes the reason of its own copy.
  if (QFileInfo::exists(settings) && !zeph::platform::copyFileAtomically(settings, settingsCopy, &error))
    failures << settingsCopy + ": " + error;
  return failures;
}

}  // namespace zeph::shell

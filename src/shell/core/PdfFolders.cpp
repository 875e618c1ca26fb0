/*
 * Keeps the list of folders that user-chosen PDFs were written into and clears out the stale
 * temporary files the atomic writer left there. withPdfFolder moves the folder the writer really
 * used to the front of the saved list, leaving out program folders and any path "Config.TXT"
 * cannot hold. removeLeftOverPdfTemporaryFiles later deletes only old temporary PDF files in the
 * listed folders.
 */
#include "shell/core/PdfFolders.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Cp1251.h"
#include "shell/core/ProgramFolders.h"
#include "shell/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zeph::shell {
namespace {

// The folder a write of a chosen PDF to `path` puts its temporary file in.
QString writeFolder(const QString& path) {
  // With Link::Follow the temporary file is made beside the file a link names, so that file's
  // folder is the one to sweep.
  const QString written = zeph::platform::writtenPath(path, zeph::platform::AtomicFile::Link::Follow);
  return QDir::cleanPath(QFileInfo(written).absolutePath());
}

bool keptInSettings(const QString& folder) {
  // A path that does not survive the round trip through Windows-1251 would read back from the file
  // as another folder.
  return !folder.isEmpty() && folder.size() <= kPdfFolderCapacity && !folder.contains('\n') &&
         !folder.contains('\r') && zeph::platform::fromCp1251(zeph::platform::toCp1251(folder)) == folder;
}

bool isTemporaryPdf(const QString& fileName) {
  if (!zeph::platform::isLeftOverTemporaryFile(fileName)) return false;
  // For "Report.pdf.zeph-tmp-abc123", the part before the marker is "Report.pdf", so it counts.
  // Other temporary files in a user's folder are left alone.
  return fileName.left(fileName.lastIndexOf(QLatin1String(".zeph-tmp-"))).endsWith(".pdf", Qt::CaseInsensitive);
}

}  // namespace

QStringList withPdfFolder(const QStringList& folders, const QString& pdfPath, const QString& baseFolder) {
  const QString folder = writeFolder(pdfPath);
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  for (const QString& own : programFolders(baseFolder)) {
    // Canonical paths also catch a link or another spelling of a program folder. They are empty
    // for a missing folder, which leaves only the plain comparison.
    if (folder == own || (!canonical.isEmpty() && canonical == QFileInfo(own).canonicalFilePath())) return folders;
  }
  if (!keptInSettings(folder)) return folders;
  QStringList result{folder};
  // An earlier entry of the same folder is dropped so the folder moves to the front, and the list
  // stays within kPdfFolderCount.
  for (const QString& other : folders) {
    if (other != folder && result.size() < kPdfFolderCount) result << other;
  }
  return result;
}

void removeLeftOverPdfTemporaryFiles(const QStringList& folders, const QDateTime& now) {
  for (const QString& path : folders) {
    const QDir folder(path);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
      if (!isTemporaryPdf(file.fileName()) || file.isSymLink()) continue;
      // A file dated after `now` has a negative age and is kept.
      if (file.lastModified().secsTo(now) >= kStaleTemporaryFileSeconds) QFile::remove(file.absoluteFilePath());
    }
  }
}

}  // namespace zeph::shell

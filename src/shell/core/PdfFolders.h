#pragma once
// The folders the user chose for PDF printouts, kept in "Config.TXT": a program killed while it wrote
// a PDF there leaves the atomic writer's temporary file ("<name>.pdf.zeph-tmp-XXXXXX"), which the next
// start deletes, as it does in the program's own folders.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zeph::shell {

// The list after a PDF is written to `pdfPath`: the folder its temporary file goes to (that of the
// file a link there names) first, then the others, at most kPdfFolderCount. The program's own folders
// (swept anyway) and a folder "Config.TXT" cannot keep (longer than kPdfFolderCapacity, or not in
// Windows-1251) are left out.
QStringList withPdfFolder(const QStringList& folders, const QString& pdfPath, const QString& baseFolder);

// A temporary file is stale once it has not changed for this long: another program may be writing a
// PDF into the same folder just now, and no write of a PDF takes so long.
inline constexpr qint64 kStaleTemporaryFileSeconds = 10 * 60;

// Deletes the stale temporary PDF files of the atomic writer in `folders`; nothing else is touched.
void removeLeftOverPdfTemporaryFiles(const QStringList& folders, const QDateTime& now);

}  // namespace zeph::shell

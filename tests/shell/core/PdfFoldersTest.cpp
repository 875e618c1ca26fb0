// The folders PDF printouts were written into: which are kept in the settings, and which of their
// files the next start deletes.
#include "platform/core/Cp1251.h"
#include "shell/core/PdfFolders.h"
#include "shell/core/Settings.h"
#include "shell/core/SettingsFile.h"
#include "support/core/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zeph::shell;
using zeph::test::ProgramFolder;

namespace {

// For example "/srv/pdf" and 3 give "/srv/pdf0", "/srv/pdf1" and "/srv/pdf2".
QStringList folders(const QString& prefix, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << prefix + QString::number(i);
  return list;
}

}  // namespace

TEST(PdfFolders, TheLastFolderComesFirstAndTheListKeepsTen) {
  ProgramFolder base, chosen;
  QDir().mkpath(chosen.file("reports"));
  const QString reports = chosen.file("reports");
  const QStringList ten = folders("/srv/pdf", 10);
  // The list holds folders, not files: "reports/a.pdf" adds "reports".
  EXPECT_EQ(withPdfFolder({}, reports + "/a.pdf", base.path()), QStringList{reports});
  // A new folder goes in front of a full list of ten, and the tenth entry drops off.
  EXPECT_EQ(withPdfFolder(ten, reports + "/a.pdf", base.path()), QStringList{reports} + ten.mid(0, 9));
  EXPECT_EQ(withPdfFolder(ten, "/srv/pdf7/b.pdf", base.path()),
            (QStringList{"/srv/pdf7"} + ten.mid(0, 7) + ten.mid(8, 2)));
  EXPECT_EQ(withPdfFolder(ten, "/srv/pdf0/c.pdf", base.path()), ten) << "already first";
}

TEST(PdfFolders, TheProgramsOwnFoldersAndFoldersTheSettingsCannotKeepAreLeftOut) {
  ProgramFolder base, elsewhere;
  QDir().mkpath(base.file("data"));
  QDir().mkpath(elsewhere.file("target"));
  ASSERT_TRUE(QFile::link(elsewhere.file("target/report.pdf"), elsewhere.file("link.pdf")));
  const QStringList before{"/srv/pdf"};
  const struct {
    const char* name;
    QString pdf;
    QStringList after;
  } cases[] = {
      {"the working folder", base.file("report.pdf"), before},
      {"its data folder", base.file("data/report.pdf"), before},
      {"a folder whose name Windows-1251 cannot write", QString::fromUtf8("/srv/报告/report.pdf"), before},
      {"a folder longer than the settings keep", "/" + QString(kPdfFolderCapacity, 'x') + "/report.pdf", before},
      {"a link: the folder of the file it names", elsewhere.file("link.pdf"),
       QStringList{elsewhere.file("target")} + before},
  };
  for (const auto& c : cases) EXPECT_EQ(withPdfFolder(before, c.pdf, base.path()), c.after) << c.name;
}

// Only the writer's temporary files of PDFs that have not changed for ten minutes go: another
// program may be writing a PDF there just now.
TEST(PdfFolders, TheNextStartDeletesOnlyStaleTemporaryPdfFiles) {
  ProgramFolder first, second;
  const QDateTime now = QDateTime::currentDateTime();
  const struct {
    const char* name;
    qint64 ageSeconds;
    bool deleted;
  } files[] = {
      {"report.pdf.zeph-tmp-Ab3dE9", 3600, true},  {"REPORT-02.PDF.zeph-tmp-xY7kLm", 601, true},
      {"report.pdf.zeph-tmp-Qw8rTy", 60, false},   {"report.pdf", 3600, false},
      {"notes.txt.zeph-tmp-Ab3dE9", 3600, false},  {"report.pdf.zeph-tmp-Ab3dE", 3600, false},
  };
  for (const ProgramFolder* folder : {&first, &second}) {
    for (const auto& f : files) {
      folder->write(f.name, "x");
      QFile file(folder->file(f.name));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      // The file is open, as setting its time requires, and its age is set back from the same now
      // passed below.
      ASSERT_TRUE(file.setFileTime(now.addSecs(-f.ageSeconds), QFileDevice::FileModificationTime));
    }
  }
  // The missing folder in the list is skipped and does not stop the other two from being cleaned.
  removeLeftOverPdfTemporaryFiles({first.path(), second.path(), first.file("missing")}, now);
  for (const ProgramFolder* folder : {&first, &second})
    for (const auto& f : files) EXPECT_EQ(folder->exists(f.name), !f.deleted) << f.name;
}

TEST(PdfFolders, TheSettingsFileKeepsTheListAfterItsTwentyThreeLines) {
  ProgramFolder folder;
  Settings written;
  written.PdfFolders = {QString::fromUtf8("/home/д-р/отчети"), "/srv/pdf"};
  ASSERT_TRUE(saveSettingsFile(folder.file("Config.TXT"), written));
  const QList<QByteArray> lines = folder.read("Config.TXT").split('\n');
  // Splitting on '\n' after the last CRLF leaves an empty 26th piece, and each line keeps its
  // '\r'.
  ASSERT_EQ(lines.size(), 26);  // 23 + 2 lines, and the empty rest after the last line end
  EXPECT_EQ(lines[22], "Use VES Library =0\r");
  // Folder names are written in Windows-1251.
  EXPECT_EQ(lines[23], "PDF folder=" + zeph::platform::toCp1251(QString::fromUtf8("/home/д-р/отчети")) + "\r");
  EXPECT_EQ(lines[24], "PDF folder=/srv/pdf\r");
  Settings read;
  // The stale entry must be replaced, not kept beside the loaded ones.
  read.PdfFolders = {"/stale"};
  ASSERT_TRUE(loadSettingsFile(folder.file("Config.TXT"), read, {}));
  EXPECT_EQ(read.PdfFolders, written.PdfFolders);

  // More than ten lines: the first ten; a line cut at the capacity would name another folder.
  QByteArray many;
  for (const QString& f : folders("/srv/pdf", 12)) many += "PDF folder=" + f.toLatin1() + "\r\n";
  // This line comes after the first ten, so it is dropped with the other extra lines.
  many += "PDF folder=/" + QByteArray(kPdfFolderCapacity, 'x') + "\r\n";
  Settings fromMany;
  parseSettings(many, fromMany, {});
  EXPECT_EQ(fromMany.PdfFolders, folders("/srv/pdf", 10));
  // An over-long line is skipped whole rather than cut, so only "/srv/a" is loaded, and it
  // replaces the list from the earlier parse.
  parseSettings("PDF folder=/" + QByteArray(kPdfFolderCapacity, 'x') + "\r\nPDF folder=/srv/a\r\n", fromMany, {});
  EXPECT_EQ(fromMany.PdfFolders, QStringList{"/srv/a"});
}

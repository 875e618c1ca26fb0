// Report pages on a QPrinter: one PDF per run with all its pages, the set-up of a report printer,
// and a file that cannot be written or does not fit on the disk.
#include "platform/PrinterPageSink.h"
#include "support/core/PdfFiles.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace zeph::platform;
using zeph::test::PdfPageCount;
using zeph::test::PdfPageText;
using zeph::test::ProgramFolder;
using zeph::test::SmallDisk;

namespace {

// A report printer that writes the PDF `path`.
void PrintToFile(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PrepareReportPrinter(printer, "ECG Analysis...");
}

// Draws `pages` numbered pages; false when a page could not be begun or ended.
bool DrawPages(PrinterPageSink& sink, int pages) {
  for (int page = 1; page <= pages; ++page) {
    PageCanvas* canvas = sink.BeginPage();
    if (!canvas) return false;
    canvas->font.size = 10;
    canvas->TextOut(300, 300, QStringLiteral("Страница %1").arg(page));
    canvas->MoveTo(300, 400);
    canvas->LineTo(1000, 400);
    if (!sink.EndPage()) return false;
  }
  return true;
}

}  // namespace

TEST(PrinterPageSink, OneRunIsOnePdfWithAllItsPages) {
  ProgramFolder folder;
  QPrinter printer(QPrinter::HighResolution);
  PrintToFile(printer, folder.file("report.pdf"));
  PrinterPageSink sink(printer);
  const PageMetrics m = sink.Metrics();
  EXPECT_EQ(m.dpiX, 300);
  EXPECT_NEAR(m.width, 2362, 12) << "A4 less 5 mm margins: 200 mm";
  EXPECT_NEAR(m.height, 3389, 12) << "287 mm";
  EXPECT_FALSE(m.landscape);
  ASSERT_TRUE(DrawPages(sink, 3)) << sink.Error().toStdString();
  ASSERT_TRUE(sink.Finish()) << sink.Error().toStdString();
  const QString pdf = folder.file("report.pdf");
  EXPECT_EQ(PdfPageCount(pdf), 3);
  EXPECT_TRUE(PdfPageText(pdf, 1).contains(QStringLiteral("Страница 1")));
  EXPECT_TRUE(PdfPageText(pdf, 3).contains(QStringLiteral("Страница 3")));
  EXPECT_EQ(printer.docName(), "ECG Analysis...");
}

TEST(PrinterPageSink, AFileThatCannotBeWrittenIsReported) {
  ProgramFolder folder;
  QPrinter printer(QPrinter::HighResolution);
  PrintToFile(printer, folder.file("missing/folder/report.pdf"));
  PrinterPageSink sink(printer);
  EXPECT_EQ(sink.BeginPage(), nullptr);
  EXPECT_FALSE(sink.Error().isEmpty());
  EXPECT_FALSE(sink.Finish());
}

// The document is written once, whole, when the run finishes: a run that is killed or stopped half
// way, or a disk that cannot take the file, leaves the previous file of that name as it was, and the
// failure names the file.
TEST(PrinterPageSink, APdfThatDoesNotFitLeavesThePreviousFileAndNamesIt) {
  SmallDisk disk(256);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QString path = disk.file("report.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    PrintToFile(printer, path);
    PrinterPageSink sink(printer);
    ASSERT_TRUE(DrawPages(sink, 1) && sink.Finish()) << sink.Error().toStdString();
  }
  const QByteArray previous = disk.read("report.pdf");
  ASSERT_EQ(PdfPageCount(path), 1);

  for (const QString& target : {path, disk.file("new.pdf")}) {
    SCOPED_TRACE(target.toStdString());
    QPrinter printer(QPrinter::HighResolution);
    PrintToFile(printer, target);
    PrinterPageSink sink(printer);
    ASSERT_TRUE(DrawPages(sink, 3));
    EXPECT_EQ(disk.read("report.pdf"), previous) << "nothing is written while the pages are drawn";
    ASSERT_TRUE(disk.fillLeaving(0));
    EXPECT_FALSE(sink.Finish());
    EXPECT_TRUE(sink.Error().startsWith(target + ": ")) << sink.Error().toStdString();
    EXPECT_EQ(disk.read("report.pdf"), previous);
    EXPECT_EQ(disk.entries(), QStringList{"report.pdf"}) << "no new file, no temporary file";
    disk.makeRoom();
  }
}

// Report pages on a QPrinter: one PDF per run with all its pages, the set-up of a report printer,
// and a file that cannot be written.
#include "platform/PrinterPageSink.h"
#include "support/core/PdfFiles.h"
#include "support/core/ProgramFolder.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace zeph::platform;
using zeph::test::PdfPageCount;
using zeph::test::PdfPageText;
using zeph::test::ProgramFolder;

namespace {

// A report printer that writes the PDF `path`.
void PrintToFile(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PrepareReportPrinter(printer, "ECG Analysis...");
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
  for (int page = 1; page <= 3; ++page) {
    PageCanvas* canvas = sink.BeginPage();
    ASSERT_TRUE(canvas) << sink.Error().toStdString();
    canvas->font.size = 10;
    canvas->TextOut(300, 300, QStringLiteral("Страница %1").arg(page));
    canvas->MoveTo(300, 400);
    canvas->LineTo(1000, 400);
    ASSERT_TRUE(sink.EndPage());
  }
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

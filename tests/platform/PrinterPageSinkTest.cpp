// Report pages on a QPrinter: one PDF per run with all its pages, the set-up of a report printer,
// and a file that cannot be written.
#include "platform/PrinterPageSink.h"
#include "support/core/ProgramFolder.h"

#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

using namespace zeph::platform;
using zeph::test::ProgramFolder;

namespace {

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& path, int page) {
  return Output("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", path, "-"});
}

int PdfPages(const QString& path) {
  for (const QString& line : Output("pdfinfo", {path}).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

}  // namespace

TEST(PrinterPageSink, OneRunIsOnePdfWithAllItsPages) {
  ProgramFolder folder;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.file("report.pdf"));
  PrepareReportPrinter(printer, "ECG Analysis...");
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
  EXPECT_EQ(PdfPages(pdf), 3);
  EXPECT_TRUE(PdfText(pdf, 1).contains(QStringLiteral("Страница 1")));
  EXPECT_TRUE(PdfText(pdf, 3).contains(QStringLiteral("Страница 3")));
  EXPECT_EQ(printer.docName(), "ECG Analysis...");
}

TEST(PrinterPageSink, AFileThatCannotBeWrittenIsReported) {
  ProgramFolder folder;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.file("missing/folder/report.pdf"));
  PrepareReportPrinter(printer, "ECG Analysis...");
  PrinterPageSink sink(printer);
  EXPECT_EQ(sink.BeginPage(), nullptr);
  EXPECT_FALSE(sink.Error().isEmpty());
  EXPECT_FALSE(sink.Finish());
}

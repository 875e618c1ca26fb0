// The stress-test summary of the browser's record: printed at once on the default printer, through
// the print dialog (a printer or a PDF file) when no default printer is set up, or shown in a preview.
#include "online/OnlineMainForm.h"
#include "online/StressTest.h"
#include "online/stress/StressSummaryPage.h"
#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "platform/core/PdfFile.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

using namespace zeph::online;
using zeph::platform::MessageBoxA;

namespace {

unsigned notice() { return zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST; }

constexpr int kPdfDpi = 1200;  // as a PDF writer draws by itself

QString summaryTitle() { return byLanguage("Стрес ТЕСТ - Анализи", "Stress Test - Analysis Summary"); }

}  // namespace

StressSummary TStressTestForm::Summary() {
  const SummaryNotes notes{DBMemo1->toPlainText(), DBMemo2->toPlainText(), DBMemo3->toPlainText()};
  return buildStressSummary(record_, notes, online_.shell().settings().ClinicName);
}

bool TStressTestForm::PrintTo(QPrinter& printer) {
  printer.setCopyCount(1);
  return printStressSummary(printer, Summary(), zeph::platform::clock().now());
}

void TStressTestForm::PreviewSummary(QPrinter& printer) {
  QPrintPreviewDialog preview(&printer, this);
  // Large enough to read the page.
  if (const QScreen* screen = this->screen()) preview.resize(screen->availableGeometry().size() * 0.85);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* device) { PrintTo(*device); });
  preview.exec();
}

void TStressTestForm::ToolButton6Click() {
  if (!recordShown_ || !ReloadShownRecord()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  RunPreview(printer);
}

void TStressTestForm::PrintOn(QPrinter& printer) {
  if (PrintTo(printer)) return;
  MessageBoxA(byLanguage("Отчетът не може да бъде отпечатан на ", "The summary cannot be printed on ") + printer.printerName(),
              byLanguage("Съобщение!", "Message!"), notice());
}

void TStressTestForm::PrintToPdf(const QString& path) {
  zeph::platform::PdfFile pdf(path, summaryTitle(), QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), kPdfDpi);
  if (pdf.canWrite() && printStressSummary(pdf.writer(), Summary(), zeph::platform::clock().now()) && pdf.save()) return;
  MessageBoxA(byLanguage("Файлът не може да бъде записан: ", "The file cannot be written: ") + path, byLanguage("Съобщение!", "Message!"), notice());
}

// At once on the default printer, without a dialog. With none set up the print dialog offers the
// system's printers and a PDF file, proposed in the working folder under the record's name.
void TStressTestForm::ToolButton1Click() {
  if (!recordShown_ || !ReloadShownRecord()) return;
  const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
  if (!printerInfo.isNull()) {
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    PrintOn(printer);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(summaryTitle());
  printer.setOutputFileName(QDir(online_.shell().baseFolder()).filePath(QFileInfo(label("Label18")->text()).completeBaseName() + ".pdf"));
  if (!zeph::platform::dialogs().setUpPrinter(printer)) return;
  if (printer.outputFormat() == QPrinter::PdfFormat) PrintToPdf(printer.outputFileName());
  else PrintOn(printer);
}

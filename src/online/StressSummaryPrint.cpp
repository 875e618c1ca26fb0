// The stress-test summary of the browser's record: printed on the default printer, written as a PDF
// the user names when no printer is set up, or shown in a preview.
#include "online/OnlineMainForm.h"
#include "online/StressTest.h"
#include "online/stress/StressSummaryPage.h"
#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "platform/core/FileCopy.h"
#include "shell/core/Language.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

using namespace zeph::online;
using zeph::platform::MessageBoxA;

namespace {

unsigned notice() { return zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST; }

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

void TStressTestForm::PrintToPdf() {
  zeph::platform::FileDialogRequest request;
  request.folder = online_.shell().baseFolder();
  request.fileName = QFileInfo(label("Label18")->text()).completeBaseName() + ".pdf";
  request.filter = QStringLiteral("PDF (*.pdf)|*.pdf|All files (*.*)|*.*");
  const QString path = zeph::platform::dialogs().saveFile(request);
  if (path.isEmpty()) return;
  online_.shell().RememberPdfFolder(path);
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  bool written = false;
  {
    QPdfWriter writer(&pdf);
    writer.setTitle(byLanguage("Стрес ТЕСТ - Анализи", "Stress Test - Analysis Summary"));
    written = printStressSummary(writer, Summary(), zeph::platform::clock().now());
  }
  QString error = byLanguage("отчетът не може да бъде изчертан", "the summary could not be drawn");
  if (written && zeph::platform::writeFileAtomically(path, pdf.data(), &error, zeph::platform::AtomicFile::Link::Follow))
    return;
  MessageBoxA(byLanguage("Файлът не може да бъде записан: ", "The file cannot be written: ") + path + ": " + error,
              byLanguage("Съобщение!", "Message!"), notice());
}

void TStressTestForm::ToolButton1Click() {
  if (!recordShown_ || !ReloadShownRecord()) return;
  const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
  if (printerInfo.isNull()) {
    const int answer = MessageBoxA(byLanguage("Няма настроен принтер. Да бъде ли записан отчетът като PDF файл?",
                                              "No printer is set up. Save the summary as a PDF file?"),
                                   byLanguage("Съобщение!", "Message!"),
                                   zeph::platform::MB_YESNO | zeph::platform::MB_ICONQUESTION | zeph::platform::MB_TOPMOST);
    if (answer == zeph::platform::IDYES) PrintToPdf();
    return;
  }
  QPrinter printer(printerInfo, QPrinter::HighResolution);
  if (!PrintTo(printer)) {
    MessageBoxA(byLanguage("Отчетът не може да бъде отпечатан на ", "The summary cannot be printed on ") + printerInfo.printerName(),
                byLanguage("Съобщение!", "Message!"), notice());
  }
}

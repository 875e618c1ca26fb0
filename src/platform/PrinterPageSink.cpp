/*
 * A report run goes through BeginPage and EndPage for each page, then Finish. One painter is
 * reused for the whole run. For a PDF it stays active across pages and the canvas is renewed at
 * each page; for a printer it is begun and ended once per page. Any failure goes through Fail,
 * whose error stays recorded, so Finish then returns false.
 */
#include "platform/PrinterPageSink.h"

#include "platform/core/PainterPageCanvas.h"
#include "platform/core/PlatformLanguage.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace zeph::platform {

void PrepareReportPrinter(QPrinter& printer, const QString& title) {
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
  printer.setFullPage(false);
  printer.setDocName(title);
}

PrinterPageSink::PrinterPageSink(QPrinter& printer) : printer_(printer) {}

PrinterPageSink::~PrinterPageSink() {
  // The canvas draws through the painter, so it goes before the painter ends.
  canvas_.reset();
  if (painter_ && painter_->isActive()) painter_->end();
}

bool PrinterPageSink::ToFile() const { return printer_.outputFormat() == QPrinter::PdfFormat; }

bool PrinterPageSink::Fail(const QString& why) {
  error_ = why;
  canvas_.reset();
  if (painter_ && painter_->isActive()) painter_->end();
  return false;
}

PageMetrics PrinterPageSink::Metrics() const {
  const int dpi = printer_.resolution();
  // The page less its margins, in device pixels: after PrepareReportPrinter, portrait A4 at 300
  // dpi gives about 2362 by 3390.
  const QRect printable = printer_.pageLayout().paintRectPixels(dpi);
  PageMetrics m;
  m.dpiX = dpi;
  m.dpiY = dpi;
  m.width = printable.width();
  m.height = printable.height();
  m.landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
  return m;
}

PageCanvas* PrinterPageSink::BeginPage() {
  if (!painter_) painter_ = std::make_unique<QPainter>();
  // The PDF is made on the first page and checked before anything is drawn.
  if (ToFile() && !pdf_) {
    pdf_ = std::make_unique<PdfFile>(printer_.outputFileName(), printer_.docName(), printer_.pageLayout(),
                                     printer_.resolution());
    if (!pdf_->canWrite()) {
      Fail(pdf_->error());
      return nullptr;
    }
  }
  // For a file, an active painter means an earlier page is open, so a new page is added. A
  // printer's painter was ended by EndPage and is begun again.
  const bool continuing = ToFile() && painter_->isActive();
  if (continuing) {
    canvas_.reset();
    if (!pdf_->writer().newPage()) {
      Fail(platformText("Следващата страница не може да бъде започната.",
                        "The next page could not be started."));
      return nullptr;
    }
  } else if (!(ToFile() ? painter_->begin(&pdf_->writer()) : painter_->begin(&printer_))) {
    Fail(platformText("Принтерът %1 не може да бъде отворен.", "The printer %1 cannot be opened.")
             .arg(printer_.printerName()));
    return nullptr;
  }
  ++pages_;
  canvas_ = std::make_unique<PainterPageCanvas>(*painter_, printer_.resolution());
  return canvas_.get();
}

bool PrinterPageSink::EndPage() {
  if (!canvas_) return false;
  canvas_->Flush();
  if (ToFile()) return true;  // the document goes on; Finish writes it
  canvas_.reset();
  if (!painter_->end())
    return Fail(platformText("Страницата не може да бъде отпечатана.", "The page could not be printed."));
  return true;
}

// The file is written only here, after its last page: until then a previous file of that name is
// untouched, so a run that is stopped or killed half way never leaves a cut document.
bool PrinterPageSink::Finish() {
  canvas_.reset();
  if (painter_ && painter_->isActive()) painter_->end();
  if (pdf_ && error_.isEmpty() && !pdf_->save()) Fail(pdf_->error());
  pdf_.reset();
  return error_.isEmpty();
}

}  // namespace zeph::platform

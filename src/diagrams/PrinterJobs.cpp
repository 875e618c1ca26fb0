#include "diagrams/PrinterJobs.h"

#include "diagrams/core/PrintGeometry.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>

PrinterJobs::PrinterJobs(QPrinter& printer) : printer_(printer), dpi_(zeph::diagrams::PageDpiFor(printer.resolution())) {
  if (printer.resolution() != dpi_) printer.setResolution(dpi_);
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    const QFileInfo chosen(printer.outputFileName());
    pdfBase_ = chosen.dir().filePath(chosen.completeBaseName());
  }
}

zeph::platform::Canvas* PrinterJobs::BeginJob(const QString& title, bool landscape) {
  printer_.setDocName(title);
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!pdfBase_.isEmpty()) {
    const QString file = QStringLiteral("%1-%2.pdf").arg(pdfBase_).arg(files_.size() + 1, 2, 10, QChar('0'));
    printer_.setOutputFileName(file);
    files_ << file;
  }
  const QRectF inches = printer_.pageRect(QPrinter::Inch);
  const QSize size(int(inches.width() * dpi_), int(inches.height() * dpi_));
  page_ = std::make_unique<zeph::platform::Canvas>(size.expandedTo(QSize(1, 1)), Qt::white);
  return page_.get();
}

bool PrinterJobs::EndJob() {
  if (!page_) return false;
  QPainter painter;
  if (!painter.begin(&printer_)) {
    error_ = "The printer could not start \"" + printer_.docName() + "\".";
    page_.reset();
    return false;
  }
  painter.drawImage(QRect(QPoint(0, 0), painter.viewport().size()), page_->image());
  const bool ok = painter.end();
  page_.reset();
  return ok;
}

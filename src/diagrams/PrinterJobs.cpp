/*
 * Renders each printout job into a page image at the chosen dpi, then either paints it on the
 * printer or writes it to its own numbered PDF file. The constructor fixes the resolution and, for
 * a PDF printer with a file name, keeps that name without its suffix as the base. BeginJob and
 * EndJob must alternate: BeginJob numbers the job and makes the page, and EndJob outputs and frees
 * it. An EndJob without a page returns false.
 */
#include "diagrams/PrinterJobs.h"

#include "diagrams/core/PrintGeometry.h"
#include "platform/core/PdfFile.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

PrinterJobs::PrinterJobs(QPrinter& printer) : printer_(printer), dpi_(zeph::diagrams::PageDpiFor(printer.resolution())) {
  if (printer.resolution() != dpi_) printer.setResolution(dpi_);
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    const QFileInfo chosen(printer.outputFileName());
    // completeBaseName drops only the last suffix, so "study.v2.pdf" gives the base "study.v2" in
    // the same directory.
    pdfBase_ = chosen.dir().filePath(chosen.completeBaseName());
  }
}

QStringList PrinterJobs::existingNumberedFiles() const {
  if (pdfBase_.isEmpty()) return {};
  const QFileInfo base(pdfBase_);
  // Matches the names BeginJob builds, "<base>-NN.pdf" with two or more digits; the escape makes
  // dots or brackets in the base match literally.
  const QRegularExpression numbered("^" + QRegularExpression::escape(base.fileName()) + "-\\d{2,}\\.pdf$");
  QStringList existing;
  for (const QString& name : base.dir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    if (numbered.match(name).hasMatch()) existing << base.dir().filePath(name);
  return existing;
}

zeph::platform::Canvas* PrinterJobs::BeginJob(const QString& title, bool landscape) {
  printer_.setDocName(title);
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  ++jobs_;
  // Jobs count from 1, padded to two digits: the third job of base "/tmp/report" writes
  // "/tmp/report-03.pdf".
  if (!pdfBase_.isEmpty()) jobFile_ = QStringLiteral("%1-%2.pdf").arg(pdfBase_).arg(jobs_, 2, 10, QChar('0'));
  const QRectF inches = printer_.pageRect(QPrinter::Inch);
  // Example: 8 x 10.5 inches at 300 dpi gives 2400 x 3150 pixels; expandedTo keeps the canvas at
  // least 1 x 1.
  const QSize size(int(inches.width() * dpi_), int(inches.height() * dpi_));
  page_ = std::make_unique<zeph::platform::Canvas>(size.expandedTo(QSize(1, 1)), Qt::white);
  return page_.get();
}

bool PrinterJobs::EndJob() {
  if (!page_) return false;
  const bool ok = pdfBase_.isEmpty() ? PrintPage(printer_) : WritePdf();
  // Freed whatever the outcome, so the next BeginJob starts on a new page.
  page_.reset();
  return ok;
}

// The page image fills the device's printable area.
bool PrinterJobs::PrintPage(QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) {
    failures_ << byLanguage("Принтерът не може да започне \"%1\".", "The printer could not start \"%1\".")
                     .arg(printer_.docName());
    return false;
  }
  // Scaling to the viewport makes a page drawn at dpi_ fill the device whatever the device's own
  // resolution.
  painter.drawImage(QRect(QPoint(0, 0), painter.viewport().size()), page_->image());
  return painter.end();
}

bool PrinterJobs::WritePdf() {
  zeph::platform::PdfFile pdf(jobFile_, printer_.docName(), printer_.pageLayout(), dpi_);
  if (!PrintPage(pdf.writer())) return false;
  if (!pdf.save()) {
    failures_ << pdf.error();
    return false;
  }
  files_ << jobFile_;
  return true;
}

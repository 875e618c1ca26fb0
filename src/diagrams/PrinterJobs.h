#pragma once
// The analysis printout's jobs on a QPrinter: each job is a print job of its own with its title; on a
// PDF printer each job is written to a file of its own, numbered after the chosen file's name, since
// one file would keep only the last job. Pages are drawn at 150, 300 or 600 dpi (300 when the printer
// offers another resolution) and put on the printer's page.
#include "diagrams/core/PrintJobs.h"

#include <QString>
#include <QStringList>

#include <memory>

class QPagedPaintDevice;
class QPrinter;

class PrinterJobs final : public zeph::diagrams::PrintJobs {
 public:
  explicit PrinterJobs(QPrinter& printer);
  int dpi() const override { return dpi_; }
  zeph::platform::Canvas* BeginJob(const QString& title, bool landscape) override;
  bool EndJob() override;
  // The PDF files written, in job order (empty for a real printer).
  const QStringList& files() const { return files_; }
  // The files of the chosen PDF name's numbered set ("<name>-01.pdf", "<name>-02.pdf" ...) that
  // already exist, which the jobs would replace; empty for a real printer.
  QStringList existingNumberedFiles() const;
  // One line for each job that did not come out: the printer that could not start it, or the PDF
  // file that could not be written ("<path>: <reason>"; a previous file of that name stays).
  const QStringList& failures() const { return failures_; }

 private:
  bool PrintPage(QPagedPaintDevice& device);
  bool WritePdf();

  QPrinter& printer_;
  int dpi_;
  QString pdfBase_;
  int jobs_ = 0;
  QString jobFile_;
  QStringList files_;
  QStringList failures_;
  std::unique_ptr<zeph::platform::Canvas> page_;
};

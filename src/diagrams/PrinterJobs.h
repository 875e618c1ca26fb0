#pragma once
// The analysis printout's jobs on a QPrinter: each job is a print job of its own with its title; on a
// PDF printer each job is written to a file of its own, numbered after the chosen file's name, since
// one file would keep only the last job. Pages are drawn at 150, 300 or 600 dpi (300 when the printer
// offers another resolution) and put on the printer's page.
#include "diagrams/core/PrintJobs.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;

class PrinterJobs final : public zeph::diagrams::PrintJobs {
 public:
  explicit PrinterJobs(QPrinter& printer);
  int dpi() const override { return dpi_; }
  zeph::platform::Canvas* BeginJob(const QString& title, bool landscape) override;
  bool EndJob() override;
  // The PDF files written, in job order (empty for a real printer).
  const QStringList& files() const { return files_; }
  QString error() const { return error_; }

 private:
  QPrinter& printer_;
  int dpi_;
  QString pdfBase_;
  QStringList files_;
  QString error_;
  std::unique_ptr<zeph::platform::Canvas> page_;
};

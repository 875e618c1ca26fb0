#pragma once
// Report pages on a QPrinter. A PDF file takes the whole run as one document, one page after the
// other, drawn into memory and written when the run finishes, whole or not at all; a real printer
// gets one print job per page.
#include "platform/core/PageSink.h"
#include "platform/core/PdfFile.h"

#include <memory>

class QPainter;
class QPrinter;

namespace zeph::platform {

// Sets the printer up for a report: A4, 5 mm margins, 300 dots per inch, the job titled `title`.
void PrepareReportPrinter(QPrinter& printer, const QString& title);

class PrinterPageSink final : public PageSink {
 public:
  explicit PrinterPageSink(QPrinter& printer);
  ~PrinterPageSink() override;
  PageMetrics Metrics() const override;
  PageCanvas* BeginPage() override;
  bool EndPage() override;
  bool Finish() override;
  QString Error() const override { return error_; }
  int PagesBegun() const { return pages_; }

 private:
  bool ToFile() const;
  bool Fail(const QString& why);

  QPrinter& printer_;
  std::unique_ptr<PdfFile> pdf_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PageCanvas> canvas_;
  QString error_;
  int pages_ = 0;
};

}  // namespace zeph::platform

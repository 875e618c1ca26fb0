#pragma once
// Where printed pages go: a printer or PDF file, page images, or recorded pages for tests. A report
// run asks the sink for its page metrics, then begins and ends its pages one by one and finishes.
#include "platform/core/PageCanvas.h"
#include "platform/core/RecordingPageCanvas.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace zeph::platform {

// What the printer reports: its horizontal and vertical resolution in dots per inch (the vertical one
// may be reported as 0) and the printable page in dots.
struct PageMetrics {
  int dpiX = 300;
  int dpiY = 300;
  int width = 0;
  int height = 0;
  bool landscape = false;
  // The resolution text sizes are measured in: the vertical one, or the horizontal one without it.
  int FontDpi() const { return dpiY > 0 ? dpiY : dpiX; }
};

class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual PageMetrics Metrics() const = 0;
  // A fresh white page; nullptr when it cannot be started (Error says why).
  virtual PageCanvas* BeginPage() = 0;
  // Puts the page out; false when that failed.
  virtual bool EndPage() = 0;
  // Ends the run: the output is complete. False when that failed.
  virtual bool Finish() { return true; }
  virtual QString Error() const { return {}; }
};

// Each page becomes an image of the page's size in dots, with the page's resolution set.
class ImagePageSink final : public PageSink {
 public:
  explicit ImagePageSink(PageMetrics metrics);
  ~ImagePageSink() override;
  PageMetrics Metrics() const override { return metrics_; }
  PageCanvas* BeginPage() override;
  bool EndPage() override;
  const std::vector<QImage>& Pages() const { return pages_; }

 private:
  PageMetrics metrics_;
  QImage current_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PageCanvas> canvas_;
  std::vector<QImage> pages_;
};

// Each page is kept as the recording of what was drawn on it.
class RecordingPageSink final : public PageSink {
 public:
  explicit RecordingPageSink(PageMetrics metrics) : metrics_(metrics) {}
  PageMetrics Metrics() const override { return metrics_; }
  PageCanvas* BeginPage() override;
  bool EndPage() override;
  const std::vector<std::unique_ptr<RecordingPageCanvas>>& Pages() const { return pages_; }
  const RecordingPageCanvas& Page(std::size_t index) const { return *pages_.at(index); }
  std::size_t EndedPages() const { return ended_; }

 private:
  PageMetrics metrics_;
  std::vector<std::unique_ptr<RecordingPageCanvas>> pages_;
  std::size_t ended_ = 0;
};

}  // namespace zeph::platform

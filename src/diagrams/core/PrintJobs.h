#pragma once
// Where the analysis printout's pages go. Every page is a print job of its own (its title kept), drawn
// on a page canvas at the jobs' resolution: a printer, one numbered PDF file per job, or a recording
// for tests.
#include "diagrams/core/DiagramSurface.h"
#include "platform/core/Canvas.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace zeph::diagrams {

class PrintJobs {
 public:
  virtual ~PrintJobs() = default;
  // The resolution pages are drawn at (150, 300 or 600 dots per inch).
  virtual int dpi() const = 0;
  // Begins a job of one white page; nullptr when the job cannot start.
  virtual platform::Canvas* BeginJob(const QString& title, bool landscape) = 0;
  // Puts the page out; false when that failed.
  virtual bool EndJob() = 0;
  // Where the texts and lines drawn on the current page are kept, when they are (for checks).
  virtual DrawLog* pageLog() { return nullptr; }
};

// Keeps every job's title, orientation, page image and the texts and lines drawn on it.
class RecordingPrintJobs final : public PrintJobs {
 public:
  struct Job {
    QString title;
    bool landscape = false;
    QImage page;
    DrawLog log;
  };
  // Pages of `width` x `height` dots in portrait at `dpi`.
  RecordingPrintJobs(int dpi, int width, int height) : dpi_(dpi), width_(width), height_(height) {}
  int dpi() const override { return dpi_; }
  platform::Canvas* BeginJob(const QString& title, bool landscape) override;
  bool EndJob() override;
  DrawLog* pageLog() override { return jobs_.empty() ? nullptr : &jobs_.back().log; }
  const std::vector<Job>& jobs() const { return jobs_; }
  std::vector<QString> titles() const;

 private:
  int dpi_, width_, height_;
  std::unique_ptr<platform::Canvas> page_;
  std::vector<Job> jobs_;
};

}  // namespace zeph::diagrams

/*
 * Records print jobs in memory. BeginJob appends a job entry and opens a fresh white canvas, and
 * EndJob copies that canvas's image into the last entry.
 */
#include "diagrams/core/PrintJobs.h"

namespace zeph::diagrams {

platform::Canvas* RecordingPrintJobs::BeginJob(const QString& title, bool landscape) {
  jobs_.push_back({title, landscape, QImage(), {}});
  // Landscape swaps the portrait width and height.
  page_ = std::make_unique<platform::Canvas>(landscape ? QSize(height_, width_) : QSize(width_, height_), Qt::white);
  return page_.get();
}

bool RecordingPrintJobs::EndJob() {
  // An EndJob with no BeginJob before it, or a second EndJob in a row, finds no page and returns
  // false.
  if (!page_ || jobs_.empty()) return false;
  jobs_.back().page = page_->image();
  page_.reset();
  return true;
}

std::vector<QString> RecordingPrintJobs::titles() const {
  std::vector<QString> out;
  for (const Job& job : jobs_) out.push_back(job.title);
  return out;
}

}  // namespace zeph::diagrams

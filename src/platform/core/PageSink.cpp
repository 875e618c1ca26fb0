/*
 * Provides two page sinks. ImagePageSink paints each page into a white QImage through a
 * PainterPageCanvas and keeps the finished images in order. RecordingPageSink keeps one
 * RecordingPageCanvas per begun page and counts how many pages were ended.
 */
#include "platform/core/PageSink.h"

#include "platform/core/PainterPageCanvas.h"

#include <QPainter>

namespace zeph::platform {

ImagePageSink::ImagePageSink(PageMetrics metrics) : metrics_(metrics) {}

ImagePageSink::~ImagePageSink() {
  // The canvas holds a reference to the painter, so it goes first; its destructor flushes any
  // held-back lines.
  canvas_.reset();
  painter_.reset();
}

PageCanvas* ImagePageSink::BeginPage() {
  // A page that is still open is ended and kept before the new one starts.
  if (painter_) EndPage();
  current_ = QImage(std::max(1, metrics_.width), std::max(1, metrics_.height), QImage::Format_RGB32);
  current_.fill(Qt::white);
  // QImage stores resolution per metre: 300 dpi / 0.0254 rounds to 11811 dots per metre.
  const int dotsPerMeterX = static_cast<int>(metrics_.dpiX / 0.0254 + 0.5);
  const int dotsPerMeterY = static_cast<int>(metrics_.FontDpi() / 0.0254 + 0.5);
  current_.setDotsPerMeterX(dotsPerMeterX);
  current_.setDotsPerMeterY(dotsPerMeterY);
  painter_ = std::make_unique<QPainter>(&current_);
  canvas_ = std::make_unique<PainterPageCanvas>(*painter_, metrics_.FontDpi());
  return canvas_.get();
}

bool ImagePageSink::EndPage() {
  if (!painter_) return false;
  // The same order as in the destructor: pending lines reach the image before the painter ends.
  canvas_.reset();
  painter_->end();
  painter_.reset();
  pages_.push_back(current_);
  current_ = QImage();
  return true;
}

PageCanvas* RecordingPageSink::BeginPage() {
  pages_.push_back(std::make_unique<RecordingPageCanvas>(metrics_.FontDpi()));
  return pages_.back().get();
}

bool RecordingPageSink::EndPage() {
  // An EndPage without a matching BeginPage is refused, so EndedPages never exceeds the number of
  // pages begun.
  if (ended_ >= pages_.size()) return false;
  ++ended_;
  return true;
}

}  // namespace zeph::platform

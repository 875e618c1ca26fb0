/*
 * Draws a PDF into a QBuffer through QPdfWriter and writes it to the chosen path only when save is
 * called, through the atomic file writer. canWrite checks beforehand that an atomic file can be
 * opened at that path.
 */
#include "platform/core/PdfFile.h"

#include "platform/core/FileCopy.h"
#include "platform/core/PlatformLanguage.h"

namespace zeph::platform {

PdfFile::PdfFile(const QString& path, const QString& title, const QPageLayout& layout, int dpi) : path_(path) {
  document_.open(QIODevice::WriteOnly);
  writer_ = std::make_unique<QPdfWriter>(&document_);
  writer_->setResolution(dpi);
  writer_->setPageLayout(layout);
  writer_->setTitle(title);
}

// The writer goes before the buffer it writes into.
PdfFile::~PdfFile() { writer_.reset(); }

bool PdfFile::canWrite() {
  AtomicFile probe(path_, AtomicFile::Link::Follow);
  if (probe.open()) return true;
  error_ = path_ + ": " + probe.errorString();
  return false;
}

bool PdfFile::save() {
  // The reason stays "nothing was drawn" when the buffer is empty, because the write is then never
  // tried.
  QString reason = platformText("нищо не е изчертано", "nothing was drawn");
  if (!document_.data().isEmpty() && writeFileAtomically(path_, document_.data(), &reason, AtomicFile::Link::Follow))
    return true;
  error_ = path_ + ": " + reason;
  return false;
}

}  // namespace zeph::platform

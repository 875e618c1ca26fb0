#pragma once
// A PDF file written whole or not at all. Qt's PDF output checks none of its writes (QPainter::end()
// returns true on a full disk and leaves a cut or empty file), so the document is drawn into memory
// and then written through the atomic writer: a file that cannot be written is reported with the
// reason, and the previous file under that name stays.
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QString>

#include <memory>

namespace zeph::platform {

class PdfFile {
 public:
  // `path` is a file the user chose: a link there is followed to the file it names.
  PdfFile(const QString& path, const QString& title, const QPageLayout& layout, int dpi);
  ~PdfFile();
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // The device the pages are drawn on; QPdfWriter::newPage() starts the next one.
  QPdfWriter& writer() { return *writer_; }
  // Whether a file can be made under the path at all (its folder exists and takes files), checked
  // before the pages are drawn; a full disk shows only when the document is saved.
  bool canWrite();
  // Writes the document, whose painter must have ended. False with error() ("<path>: <reason>").
  bool save();
  const QString& path() const { return path_; }
  const QString& error() const { return error_; }

 private:
  QString path_;
  QBuffer document_;
  std::unique_ptr<QPdfWriter> writer_;
  QString error_;
};

}  // namespace zeph::platform

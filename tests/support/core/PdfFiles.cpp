#include "support/core/PdfFiles.h"

#include <QProcess>
#include <QStringList>

namespace zeph::test {
namespace {

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(120000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

int PdfPageCount(const QString& pdf) {
  for (const QString& line : Output("pdfinfo", {pdf}).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

QString PdfPageText(const QString& pdf, int page) {
  return Output("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
}

void PdfPagesToPng(const QString& pdf, const QString& prefix) { Output("pdftoppm", {"-png", "-r", "60", pdf, prefix}); }

}  // namespace zeph::test

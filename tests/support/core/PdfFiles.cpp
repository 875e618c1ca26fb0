/*
 * Runs the poppler command-line tools and reads their standard output. Page count and sizes come
 * from pdfinfo's report, searched for one "Key: value" line at a time; page text and pictures come
 * from pdftotext and pdftoppm. A tool that cannot start or read the file gives empty output, which
 * the parsers turn into -1 or an empty value.
 */
#include "support/core/PdfFiles.h"

#include <QProcess>
#include <QStringList>

namespace zeph::test {
namespace {

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // The wait is bounded at two minutes, and whatever output arrived by then is what is returned.
  process.waitForFinished(120000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The value of one "Key: value" line of pdfinfo's report; empty when there is none.
QString InfoValue(const QString& pdf, const QString& key) {
  for (const QString& line : Output("pdfinfo", {pdf}).split('\n'))
    if (line.startsWith(key + ':')) return line.mid(key.size() + 1).trimmed();
  return {};
}

}  // namespace

int PdfPageCount(const QString& pdf) {
  const QString pages = InfoValue(pdf, "Pages");
  // A "Pages" value that is not a number gives 0 from toInt, not -1.
  return pages.isEmpty() ? -1 : pages.toInt();
}

QString PdfPageSizeName(const QString& pdf) {
  const QString size = InfoValue(pdf, "Page size");
  const qsizetype open = size.indexOf('('), close = size.indexOf(')');
  // For "595.276 x 841.89 pts (A4)" the text between the parentheses gives "A4"; a size without
  // parentheses gives an empty name.
  return open >= 0 && close > open ? size.mid(open + 1, close - open - 1) : QString();
}

QSizeF PdfPageSize(const QString& pdf) {
  // "595.276 x 841.89 pts (A4)"
  const QStringList words = InfoValue(pdf, "Page size").split(' ', Qt::SkipEmptyParts);
  // A report without "x" as its second word, or no report at all, gives an empty size.
  if (words.size() < 3 || words[1] != "x") return {};
  return QSizeF(words[0].toDouble(), words[2].toDouble());
}

QString PdfPageText(const QString& pdf, int page) {
  return Output("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
}

void PdfPagesToPng(const QString& pdf, const QString& prefix, int dpi) {
  Output("pdftoppm", {"-png", "-r", QString::number(dpi), pdf, prefix});
}

}  // namespace zeph::test

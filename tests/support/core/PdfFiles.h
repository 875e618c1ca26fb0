#pragma once
// A printed PDF as a reader sees it: its page count and each page's text, through the poppler tools
// (pdfinfo, pdftotext, pdftoppm) that the project's scripts install.
#include <QSizeF>
#include <QString>

namespace zeph::test {

// The number of pages; -1 when the file cannot be read.
int PdfPageCount(const QString& pdf);
// The page size as pdfinfo names it ("A4" for an A4 page); empty when the file cannot be read.
QString PdfPageSizeName(const QString& pdf);
// The size of the first page in points, as pdfinfo reports it; empty when the file cannot be read.
QSizeF PdfPageSize(const QString& pdf);
// The text of one page (from 1), laid out as on the page.
QString PdfPageText(const QString& pdf, int page);
// Pictures of the pages at `dpi` dots per inch: <prefix>-1.png, <prefix>-2.png, ...
void PdfPagesToPng(const QString& pdf, const QString& prefix, int dpi = 60);

}  // namespace zeph::test

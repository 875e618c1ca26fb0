/*
 * Fills the page header texts and draws the parts that report pages share: the title line, the
 * patient line below it and the footer. DrawReportPageFrame draws the title line first and the
 * footer last, and each of them sets the font size it needs. Afterwards the canvas is left normal
 * at size 10.
 */
#include "ecganalysis/report/ReportFrame.h"

namespace zeph::ecganalysis {
namespace {

using platform::PageCanvas;

}  // namespace

ReportHeader FillReportHeader(const ReportHeaderSource& source) {
  ReportHeader header;
  header.ClinicText = source.clinicName;
  header.PatientNameText = source.patientName;
  header.BirthDateText = source.birthDate;
  header.PrintDateText = source.printDate;
  header.IdNumberText = QString::number(source.patientId);
  header.ReviewerName = source.reviewer;
  header.PageNumber = 1;
  return header;
}

void SetReportFontStyle(PageCanvas& canvas, char style) {
  switch (style) {
    case 'b': canvas.font.bold = true, canvas.font.italic = false; break;
    case 'n': canvas.font.bold = false, canvas.font.italic = false; break;
    case 'i': canvas.font.bold = false, canvas.font.italic = true; break;
    default: break;
  }
}

void UseReportStartFont(PageCanvas& canvas) { canvas.font = platform::PageFont{}; }

void TextRightAligned(PageCanvas& canvas, int right, int y, const QString& text) {
  canvas.TextOut(right - canvas.TextWidth(text), y, text);
}

void TextCentred(PageCanvas& canvas, int x, int y, const QString& text) {
  canvas.TextOut(x - canvas.TextWidth(text) / 2, y, text);
}

void DrawReportTitleLine(PageCanvas& canvas, const ReportContext& c, int mm, int clinicSize) {
  const ReportGeometry& g = c.geometry;
  const double dY = g.PrintDotsPerMmY;
  const int y = g.MmY(mm);
  canvas.pen.width = 7;
  canvas.MoveTo(g.ReportLeftMargin, y);
  canvas.LineTo(g.Right(), y);
  canvas.pen.width = 1;
  SetReportFontStyle(canvas, 'b');
  canvas.font.size = 16;
  // mm x dY − dY − FontHeight puts the text's top one font height plus one millimetre above the
  // line, so the text stands a millimetre clear of it.
  canvas.TextOut(g.ReportLeftMargin, static_cast<int>(mm * dY - dY - canvas.FontHeight()), c.Label(0));
  canvas.font.size = clinicSize;
  TextRightAligned(canvas, g.Right(), static_cast<int>(mm * dY - dY - canvas.FontHeight()), c.header.ClinicText);
  canvas.font.size = 16;
}

void DrawReportPageFrame(PageCanvas& canvas, const ReportContext& c) {
  const ReportGeometry& g = c.geometry;
  const double dX = g.PrintDotsPerMmX, dY = g.PrintDotsPerMmY;
  const int left = g.ReportLeftMargin, right = g.Right();
  DrawReportTitleLine(canvas, c, 20, 16);
  SetReportFontStyle(canvas, 'n');
  canvas.font.size = 10;

  // The patient line starts one millimetre below the 20 mm title line.
  const int y = static_cast<int>(g.MmY(20) + dY);
  canvas.TextOut(left, y, c.Text(words::kPatient) + c.header.PatientNameText);
  const QString number = c.Text(words::kPatientNumber) + c.header.IdNumberText;
  TextRightAligned(canvas, right, y, number);
  const QString birth = c.Text(words::kBirthday) + c.header.BirthDateText;
  // The birth date ends 10 mm left of the right-aligned patient number. Its right end is the page
  // width less the right margin, less the number's width, less 10 mm.
  const int birthX = static_cast<int>(g.PrintPageWidth -
                                      (canvas.TextWidth(number) + g.ReportRightMargin + canvas.TextWidth(birth)) -
                                      10 * dX);
  canvas.TextOut(birthX, y, birth);
  DrawReportFooter(canvas, c, c.Text(words::kFramePage));
}

void DrawReportFooter(PageCanvas& canvas, const ReportContext& c, const QString& pagePrefix) {
  const ReportGeometry& g = c.geometry;
  const double dX = g.PrintDotsPerMmX;
  canvas.font.size = 10;
  // The footer's top lies one font height below the bottom margin's line.
  const int y = g.PrintPageHeight - g.ReportBottomMargin + canvas.FontHeight();
  const int left = g.ReportLeftMargin;
  canvas.TextOut(left, y, c.Text(words::kPrinted) + c.header.PrintDateText);
  const QString analysedBy = c.Text(words::kAnalysedBy);
  canvas.TextOut(static_cast<int>(left + 50 * dX), y, analysedBy);
  // The reviewer's name follows the label after a 5 mm gap, and the label itself starts 50 mm
  // right of the left margin.
  canvas.TextOut(static_cast<int>(canvas.TextWidth(analysedBy) + left + 50 * dX + 5 * dX), y, c.header.ReviewerName);
  TextRightAligned(canvas, g.Right(), y, pagePrefix + QString::number(c.header.PageNumber));
}

}  // namespace zeph::ecganalysis

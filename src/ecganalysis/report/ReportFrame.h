#pragma once
// The frame every report page stands on: the report's context (geometry, header texts, language,
// grid levels, page counter), the font styles and the page header and footer.
#include "ecganalysis/report/GridSettings.h"
#include "ecganalysis/report/ReportGeometry.h"
#include "ecganalysis/report/ReportLabels.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "platform/core/PageCanvas.h"

#include <QString>

#include <cstdint>

namespace zeph::ecganalysis {

// The report's clock (RecordClock) and its strips' paper count 1/128 s per sample, whatever the
// channel's rate code says; the strip figures and the event lengths count 7.8 ms (kMsPerSample).
inline constexpr double kClockSecondsPerSample = 0.0078125;
inline constexpr int kStripSamplesPerSecond = 128;

// A rectangle of a page in dots: left..right, top..bottom.
struct ReportRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The texts of the page header and footer, filled at the start of every report run.
struct ReportHeader {
  QString ClinicText;
  QString PatientNameText;
  QString BirthDateText;
  QString PrintDateText;
  QString IdNumberText;
  QString ReviewerName;  // the form's "reviewed by" box
  std::int32_t PageNumber = 1;
};

// What every page routine of one report run shares.
struct ReportContext {
  ReportGeometry geometry;
  ReportHeader header;
  ReportLanguage language = ReportLanguage::Bulgarian;
  GridGreyLevels grid;
  RecordStart start;          // the record's start hour and minute
  std::int32_t memoIndent = 1;  // indent unit of the memo printing, dots
  std::int32_t pageCounter = 0;  // pages begun in this run

  QString Text(const BilingualText& text) const { return text.In(language); }
  QString Label(int slot) const { return ReportLabel(language, slot); }
  // Counts a page begun and numbers it.
  void NextPage() { header.PageNumber = ++pageCounter; }
};

// Where the header texts come from: the settings' clinic name, the study's patient block, today's date
// and the reviewer named on the report form.
struct ReportHeaderSource {
  QString clinicName;
  QString patientName;
  QString birthDate;
  std::uint16_t patientId = 0;
  QString printDate;  // today's date as the system's short date text
  QString reviewer;
};

// The header texts with page number 1.
ReportHeader FillReportHeader(const ReportHeaderSource& source);

// 'b' bold, 'n' normal, 'i' italic: only the style changes, not the face or the size; other letters
// change nothing.
void SetReportFontStyle(platform::PageCanvas& canvas, char style);
// The font every page starts with: the report face, 8 points, normal.
void UseReportStartFont(platform::PageCanvas& canvas);
// Text whose right end lies at `right`.
void TextRightAligned(platform::PageCanvas& canvas, int right, int y, const QString& text);
// Text centred on x.
void TextCentred(platform::PageCanvas& canvas, int x, int y, const QString& text);

// The title line of a page head: a line 7 dots wide `mm` millimetres from the top, the report's title
// (bold, 16 points) standing on it at the left and the clinic (bold, `clinicSize` points) at the right.
// Leaves the canvas bold at 16 points.
void DrawReportTitleLine(platform::PageCanvas& canvas, const ReportContext& context, int mm, int clinicSize);

// The standard header and footer of the strip, overview and selected-areas pages.
void DrawReportPageFrame(platform::PageCanvas& canvas, const ReportContext& context);
// The footer line at size 10 just below the bottom margin: print date, reviewer and the page
// number after `pagePrefix`.
void DrawReportFooter(platform::PageCanvas& canvas, const ReportContext& context, const QString& pagePrefix);

}  // namespace zeph::ecganalysis

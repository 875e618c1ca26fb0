#pragma once
// The results page ("РЕЗУЛТАТИ"): the patient block, the anamnesis and diagnosis boxes and the table
// of the record's figures from the report statistics, at fixed places on the page.
#include "ecganalysis/report/ReportFrame.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "platform/core/PageSink.h"

#include <vector>

namespace zeph::ecganalysis {

// Patient texts of the results and conclusion pages.
struct ReportPatient {
  QString PacemakerText;
  QString BirthDate;
  QString Weight;
  QString SexText;
  QString Height;
  QString FileName;  // the study's file name without its folder
};

// The three memos of the report form.
struct ReportMemos {
  QString Conclusion;  // Memo1
  QString Anamnesis;   // Memo2
  QString Diagnosis;   // Memo3
};

enum class CellStyle { Heading, Label, Value };

struct ResultCell {
  int xMm = 0;
  int yMm = 0;
  QString text;
  CellStyle style = CellStyle::Value;
};

// An average an hour in the page's language: "ср.887/ч", "avr887/h".
QString PerHourText(std::int64_t perHour, ReportLanguage language);
// The largest count in one clock hour and that hour in the page's language, "893/9ч" or "893/9h";
// "-" without an episode.
QString MaxPerHourText(const EpisodeStatistics& episodes, ReportLanguage language);

// The cells of the table, each under the heading that names it. The pacemaker share is "-" without
// beats, the mean pulse "-" without an interval between beats; the pause average is the pauses per
// hour of the record of `recordSamples` samples (PerHourAverage), as every other average.
std::vector<ResultCell> ResultsTable(const ReportStatistics& stats, ReportLanguage language,
                                     std::int64_t recordSamples, const QString& pacemakerText);

// The head of the results and conclusion pages: the title line, the clinic (at `clinicSize` points),
// the page's title slot, the patient's name and the two patient rows; returns the y below them.
int DrawPatientHead(platform::PageCanvas& canvas, const ReportContext& context, const ReportPatient& patient,
                    int clinicSize);

// A bold heading at y, then a box `lines` text lines high holding the memo; returns the y one line
// below the box.
int DrawMemoBox(platform::PageCanvas& canvas, const ReportContext& context, int headingSlot, const QString& memo, int y,
                int lines);

// Prints the page; the statistics' start time becomes the record's start "h:m". False when the page
// could not be begun or put out.
bool PrintResultsPage(platform::PageSink& sink, ReportContext& context, const ReportPatient& patient,
                      const ReportMemos& memos, ReportStatistics& stats, std::int64_t recordSamples);

}  // namespace zeph::ecganalysis

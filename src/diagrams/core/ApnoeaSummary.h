#pragma once
// The apnoea summary's results after the classification: the event list with its clock times and
// duration bands, the count table with totals and events per hour, the time spent in each class and
// the two pie charts; and the SO2 extremes of the saturation channel.
#include "diagrams/core/ApnoeaResults.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace zeph::diagrams {

// The duration band (count-table row 0..5) of an event of `ms`, or -1 when it lies in none.
int DurationBand(std::int32_t ms);
inline constexpr const char* BandTexts[] = {"10-19", "20-29", "30-39", "40-49", "50-59", "60+"};

// The clock time of a position of the detection arrays, "hh::mm", from the record's start and the
// apnoea rate; seconds below a minute are dropped. With no rate the start time is shown.
QString FormatEventTime(std::int64_t offset, int startHour, int startMinute, float fs);

struct ApnoeaList {
  std::vector<QString> lines;               // CheckListBox1's lines
  std::vector<std::int32_t> eventListStarts;  // EventListStarts: the start sample of each line
  ApnoeaCountTable table{};
};

// Lists and counts the first 1000 entries of each class in the order central, obstructive, mixed,
// hypopnoea; fills EventCount and the seconds cells of `summary` (the seconds cells are added to).
ApnoeaList ListApnoeaEvents(const ApnoeaEventTables& tables, int startHour, int startMinute, float fs,
                            ApnoeaSummaryRecord& summary);

// Row and column totals, ApnoeaSeconds and, for a record of more than 0 hours, the events per hour.
void CountApnoeaTotals(ApnoeaCountTable& table, ApnoeaSummaryRecord& summary, double recordHours);

struct PieSlice {
  QString label;
  double value = 0;
  QColor colour;
};
// "Time Spent in Apnoea": shares of the record. A record of 0 s has no slices.
std::vector<PieSlice> TimeSpentSlices(const ApnoeaSummaryRecord& summary, double recordHours);
// "Events Allocation [s]": the seconds of each class that has any.
std::vector<PieSlice> EventAllocationSlices(const ApnoeaSummaryRecord& summary);

// Lowest and highest sample of at least 30 in a saturation channel (after its header); they stay at
// 100 and 0 when there is none.
struct So2Extremes {
  std::uint8_t min = 100, max = 0;
};
So2Extremes SaturationExtremes(std::span<const std::uint8_t> image);

// The event trend of the apnoea events diagram: one entry per sample of the active window's image,
// the event's duration in whole seconds (at most 70) at each event's start, 244 in the last entry;
// and the class letter at the same starts. A later class overwrites an earlier one at the same start.
struct EventTrend {
  std::vector<float> series;
  std::vector<std::uint8_t> letters;
};
EventTrend BuildEventTrend(const ApnoeaEventTables& tables, std::int32_t length);

}  // namespace zeph::diagrams

/*
 * Turns the four class event tables into the summary's results. ListApnoeaEvents walks each table,
 * bins every event of 10 s or more into the count table by DurationBand, writes a clock-time line
 * with the line's start sample at the same index, and adds whole seconds to the class's seconds
 * cell. CountApnoeaTotals then fills the totals row and column, the events per hour and
 * ApnoeaSeconds, which the two pie functions read, so it must run after the listing. The summary
 * record is the shared state, and its seconds cells must be zeroed beforehand because they are
 * only added to. BuildEventTrend and SaturationExtremes read only the tables or a channel image.
 */
#include "diagrams/core/ApnoeaSummary.h"

#include "diagrams/core/ChannelImage.h"

#include <cmath>

namespace zeph::diagrams {

// Bands: 9999 ms gives -1 (not counted); 10000..49999 gives ms / 10000 - 1, so 19999 gives 0 and
// 49999 gives 3; 50000..60000 gives 4; 60001 and above give 5.
int DurationBand(std::int32_t ms) {
  if (ms < 10000) return -1;
  if (ms > 60000) return 5;
  if (ms >= 50000) return 4;
  return ms / 10000 - 1;
}

// Example: offset 9000 at fs 10 is 900 s, so 0 h 15 min; from a start of 23:50 the minutes reach
// 65, carry to 5 and one hour, and (1 + 23) % 24 prints "00::05". One carry is enough because both
// minute terms are at most 59.
QString FormatEventTime(std::int64_t offset, int startHour, int startMinute, float fs) {
  const std::int64_t s = fs > 0 ? std::int64_t(std::trunc(double(offset) / fs)) : 0;
  std::int64_t h = 0, m = 0;
  // Below a minute, and for any negative offset, h and m stay 0, so the line shows the start time.
  if (s >= 60) {
    h = s / 3600;
    m = (s - 3600 * h) / 60;
  }
  m += startMinute;
  if (m > 59) {
    m -= 60;
    ++h;
  }
  h = (h + startHour) % 24;
  return QStringLiteral("%1::%2").arg(h, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0'));
}

namespace {

float& secondsOf(ApnoeaSummaryRecord& s, ApnoeaClass c) {
  switch (c) {
    case ApnoeaClass::Central: return s.CentralSeconds;
    case ApnoeaClass::Obstructive: return s.ObstructiveSeconds;
    case ApnoeaClass::Mixed: return s.MixedSeconds;
    default: return s.HypopnoeaSeconds;
  }
}

}  // namespace

ApnoeaList ListApnoeaEvents(const ApnoeaEventTables& tables, int startHour, int startMinute, float fs,
                            ApnoeaSummaryRecord& summary) {
  ApnoeaList list;
  for (ApnoeaClass c : ApnoeaClasses) {
    const ApnoeaEventTable& table = tables.of(c);
    const ApnoeaClassInfo& info = InfoOf(c);
    // Only the first 1000 slots of a table are read, even when its capacity is larger.
    const std::size_t listed = std::min<std::size_t>(ListedEntriesPerClass, table.DurationMs.size());
    for (std::size_t i = 0; i < listed; ++i) {
      const std::int32_t d = table.DurationMs[i];
      const int band = DurationBand(d);
      // Empty slots (0 ms) and events under 10 s are neither listed, counted nor timed.
      if (band < 0) continue;
      ++list.table[std::size_t(band)][std::size_t(info.column)];
      list.eventListStarts.push_back(table.StartSample[i]);
      list.lines.push_back(FormatEventTime(table.StartSample[i], startHour, startMinute, fs) +
                           QString::fromLatin1(info.lineName.data(), int(info.lineName.size())) + BandTexts[band] + " s");
      // Integer division drops the fraction: 15500 ms adds 15 s.
      secondsOf(summary, c) += float(d / 1000);
    }
  }
  summary.EventCount = std::int32_t(list.lines.size());
  return list;
}

void CountApnoeaTotals(ApnoeaCountTable& table, ApnoeaSummaryRecord& summary, double recordHours) {
  // Row totals come first so that the column pass below, run over column 4 too, puts the grand
  // total in [6][4].
  for (int row = 0; row < TotalsRow; ++row) {
    int sum = 0;
    for (int c = 0; c < TotalColumn; ++c) sum += table[std::size_t(row)][std::size_t(c)];
    table[std::size_t(row)][TotalColumn] = std::int16_t(sum);
  }
  for (int c = 0; c <= TotalColumn; ++c) {
    int sum = 0;
    for (int row = 0; row < TotalsRow; ++row) sum += table[std::size_t(row)][std::size_t(c)];
    table[TotalsRow][std::size_t(c)] = std::int16_t(sum);
    // Example: a column total of 12 over a 6.0 h record gives 2.0 per hour; a record of 0 h gives
    // 0.
    summary.IndexPerHour[std::size_t(c)] = recordHours > 0 ? float(sum / recordHours) : 0.0f;
  }
  summary.ApnoeaSeconds = summary.CentralSeconds + summary.ObstructiveSeconds + summary.MixedSeconds +
                          summary.HypopnoeaSeconds;
}

std::vector<PieSlice> TimeSpentSlices(const ApnoeaSummaryRecord& summary, double recordHours) {
  const double recordSeconds = recordHours * 3600;
  // The negated test also returns no slices for a NaN duration.
  if (!(recordSeconds > 0)) return {};
  std::vector<PieSlice> slices;
  if (summary.ApnoeaSeconds != 0) slices.push_back({"Apnoea", summary.ApnoeaSeconds / recordSeconds, Qt::yellow});
  // Sleep is the rest of the record: 1440 s of apnoea in 8 h (28800 s) give 0.05 and 0.95.
  slices.push_back({"Sleep", (recordSeconds - summary.ApnoeaSeconds) / recordSeconds, Qt::cyan});
  return slices;
}

std::vector<PieSlice> EventAllocationSlices(const ApnoeaSummaryRecord& summary) {
  const PieSlice all[] = {{"Central", summary.CentralSeconds, Qt::red},
                          {"Obstructive", summary.ObstructiveSeconds, Qt::yellow},
                          {"Mixed", summary.MixedSeconds, Qt::green},
                          {"Hypopnea", summary.HypopnoeaSeconds, Qt::darkGreen}};
  std::vector<PieSlice> slices;
  // Values are seconds, not shares; with no seconds in any class the vector is empty.
  for (const PieSlice& slice : all)
    if (slice.value != 0) slices.push_back(slice);
  return slices;
}

So2Extremes SaturationExtremes(std::span<const std::uint8_t> image) {
  So2Extremes e;
  // An image no longer than its header leaves the extremes at 100 and 0.
  for (std::size_t i = ChannelHeaderSize; i < image.size(); ++i) {
    const std::uint8_t v = image[i];
    if (v < 30) continue;
    e.min = std::min(e.min, v);
    e.max = std::max(e.max, v);
  }
  return e;
}

EventTrend BuildEventTrend(const ApnoeaEventTables& tables, std::int32_t length) {
  EventTrend trend;
  if (length <= 0) return trend;
  trend.series.assign(std::size_t(length), 0.0f);
  trend.letters.assign(std::size_t(length), 0);
  // Set first; the start test below keeps any event off the last entry so this value survives.
  trend.series.back() = 244.0f;
  // Index outside and class inside: at one start a later class of the same index wins, and any
  // later index wins over both.
  for (int i = 0; i < ListedEntriesPerClass; ++i) {
    for (ApnoeaClass c : ApnoeaClasses) {
      const ApnoeaEventTable& table = tables.of(c);
      if (std::size_t(i) >= table.DurationMs.size()) continue;
      const std::int32_t d = table.DurationMs[std::size_t(i)];
      const std::int32_t start = table.StartSample[std::size_t(i)];
      if (d == 0 || start < 0 || start >= length - 1) continue;  // the last entry keeps the end value
      // Unlike the list, events under 10 s are plotted too; 70500 ms gives 70, 69999 ms gives 69.
      trend.series[std::size_t(start)] = d > 70000 ? 70.0f : float(d / 1000);
      trend.letters[std::size_t(start)] = std::uint8_t(InfoOf(c).letter);
    }
  }
  return trend;
}

}  // namespace zeph::diagrams

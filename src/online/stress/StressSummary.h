#pragma once
// The printed summary of a stress test, as texts: the patient and test data, the maximal values with
// their times, the notes, and the 98 cells of the stage protocol (14 rows of 7 columns) with a row
// for the lowest ST level of ECG1 put in among the stages.
#include "online/stress/StressCharts.h"
#include "online/stress/StressRecord.h"

#include <QHash>
#include <QString>

#include <array>

namespace zeph::online {

inline constexpr int kProtocolRows = 14, kProtocolColumns = 7;

struct ProtocolCell {
  QString text;
  bool bold = false;
};

// Column c, row r is entry 14 c + r: 0 row name, 1 time m:s, 2 load, 3 heart rate, 4 pressure
// "sys/dia", 5 and 6 the ST levels of ECG1 and ECG2.
struct ProtocolCells {
  std::array<ProtocolCell, kProtocolRows * kProtocolColumns> cells;
  ProtocolCell& at(int column, int row) { return cells[static_cast<std::size_t>(kProtocolRows * column + row)]; }
  const ProtocolCell& at(int column, int row) const { return cells[static_cast<std::size_t>(kProtocolRows * column + row)]; }
};

// The protocol of `record`: every cell cleared (text and font), then the thirteen stage rows in order
// and, before the first stage that ended after it, the row of the second of the header's lowest ST
// level of ECG1 (none when no level was measured: the last table row stays empty).
void fillProtocolTable(const StressRecord& record, ProtocolCells& cells);

struct SummaryNotes {
  QString medication, reason, diagnosis;
};

// The summary's texts keyed by their label ("QRLabel16", ...) and its notes, protocol and charts.
struct StressSummary {
  QHash<QString, QString> labels;
  SummaryNotes notes;
  ProtocolCells protocol;
  std::vector<ChartModel> charts;
  QString text(const char* label) const { return labels.value(QLatin1String(label)); }
};

// Builds the summary of `record` in the interface language.
StressSummary buildStressSummary(const StressRecord& record, const SummaryNotes& notes, const QString& clinicName);

}  // namespace zeph::online

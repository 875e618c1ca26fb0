#pragma once
// What the printed report reads of the analysed record: the mark stream, the two ECG channels (index
// i of a channel and of the mark stream are the same moment), the RR histogram and the texts of the
// overview rows. Reads outside the record give 0, so no page reads past the record's end.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "viewer/core/EventRecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace zeph::ecganalysis {

struct ReportRecord {
  std::span<const std::uint8_t> marks;     // MarkStream; its size is the record length
  std::span<const std::uint8_t> channel1;  // GrSamples of the first two graphic windows
  std::span<const std::uint8_t> channel2;
  int w = 17;                              // BeatHalfWindow
  const std::array<std::uint16_t, 2000>* rrHistogram = nullptr;
  std::array<QString, kEventRowCount> rowNames;   // captions of the overview rows' name labels
  std::array<QString, kEventRowCount> rowCounts;  // captions of their count labels (the overview page
                                                  // counts the print row from the marks itself)

  std::int64_t Length() const { return static_cast<std::int64_t>(marks.size()); }
  bool Inside(std::int64_t i) const { return i >= 0 && i < Length(); }
  std::uint8_t At(std::int64_t i) const { return Inside(i) ? marks[static_cast<std::size_t>(i)] : 0; }
  bool BeatAt(std::int64_t i) const { return IsBeatCode(At(i)); }
  // The event record at i; code 0 and value 0 when its four bytes do not lie inside the record.
  viewer::EventRecordFields RecordAt(std::int64_t i) const {
    if (!Inside(i) || !Inside(i + 3)) return {};
    return viewer::DecodeEventRecord(marks.data() + i);
  }
};

// The report's view of an analysis: rows named and counted as the analysis left them.
ReportRecord ReportRecordOf(const AnalysisEngineState& state);

}  // namespace zeph::ecganalysis

#pragma once
// The apnoea results the summary builds and the views, printout and strip printer read: the summary
// record, the count table by duration band and class, the event tables of the four classes and the
// per-sample event marks.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zeph::diagrams {

// The summary record (the main form's ApnoeaSummary).
struct ApnoeaSummaryRecord {
  std::array<float, 5> IndexPerHour{};  // events per hour by class column: obstructive, mixed, central, hypopnoea, total
  std::int32_t EventCount = 0;          // lines of the event list
  std::int32_t TableCharWidth = 0;      // column distance unit of the count table
  std::int32_t TableRowHeight = 0;
  std::int32_t TableTop = 0;
  std::int32_t TableColumnX = 0;
  std::int32_t CurrentThreshold = 0;    // of the breath detection in progress
  std::int32_t AirflowThreshold = 0;
  std::int32_t EffortThreshold = 0;
  float ApnoeaSeconds = 0;              // the four below added up
  float CentralSeconds = 0, ObstructiveSeconds = 0, MixedSeconds = 0, HypopnoeaSeconds = 0;
  std::int32_t MaxBreathRate = 0, MinBreathRate = 0;  // of the last breath detection
};

enum class ApnoeaClass { Central, Obstructive, Mixed, Hypopnoea };
inline constexpr std::array<ApnoeaClass, 4> ApnoeaClasses = {ApnoeaClass::Central, ApnoeaClass::Obstructive,
                                                              ApnoeaClass::Mixed, ApnoeaClass::Hypopnoea};

struct ApnoeaClassInfo {
  int capacity;      // entries of its event table
  int column;        // column of the count table
  char letter;       // on the event trend and the printed strips
  int markerCode;    // in ApnoeaMarks
  std::string_view lineName;  // in the event list
};
const ApnoeaClassInfo& InfoOf(ApnoeaClass c);
// The class of a marker code (30..33), if it is one.
bool ClassOfMarker(int code, ApnoeaClass& out);

// Rows 0..5 the duration bands 10-19 .. 60+ s, row 6 the column totals; columns 0 obstructive,
// 1 mixed, 2 central, 3 hypopnoea, 4 row total.
using ApnoeaCountTable = std::array<std::array<std::int16_t, 5>, 7>;
inline constexpr int TotalsRow = 6, TotalColumn = 4;

// The events of one class in the order they end. Events beyond the table's capacity are dropped.
struct ApnoeaEventTable {
  std::vector<std::int32_t> DurationMs;  // 0 marks an empty slot
  std::vector<std::int32_t> StartSample;
  std::int32_t count = 0;
  int dropped = 0;

  explicit ApnoeaEventTable(int capacity = 1000)
      : DurationMs(std::size_t(capacity), 0), StartSample(std::size_t(capacity), 0) {}
  void clear();
  void add(std::int32_t durationMs, std::int32_t startSample);
};

struct ApnoeaEventTables {
  ApnoeaEventTable central{InfoOf(ApnoeaClass::Central).capacity};
  ApnoeaEventTable obstructive{InfoOf(ApnoeaClass::Obstructive).capacity};
  ApnoeaEventTable mixed{InfoOf(ApnoeaClass::Mixed).capacity};
  ApnoeaEventTable hypopnoea{InfoOf(ApnoeaClass::Hypopnoea).capacity};

  ApnoeaEventTable& of(ApnoeaClass c);
  const ApnoeaEventTable& of(ApnoeaClass c) const;
  void clear();
};

// The entries of each table that are listed, counted and drawn.
inline constexpr int ListedEntriesPerClass = 1000;

}  // namespace zeph::diagrams

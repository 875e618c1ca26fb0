#pragma once
// A stress test's record: the header with the patient and the test's totals, the stage table, the
// eight per-second trends and the two captured ECG channels. The running test and the stress-test
// browser each hold one of their own.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace zeph::online {

inline constexpr int kStageRows = 14;          // rows 0..13
inline constexpr int kStageTableSize = 99;
inline constexpr int kTrendSeconds = 1200;     // seconds held by each per-second trend
inline constexpr int kCaptureCapacity = 160000;  // ECG bytes held per channel

// The stage table: entry 0 the identity number, then one column of fourteen rows per value.
namespace stage_table {
constexpr int kIdNumber = 0;
constexpr int kDuration = 1;       // ms; row 13's cell is the running sum while the test runs
constexpr int kLoad = 15;          // W
constexpr int kHeartRate = 29;     // bpm
constexpr int kSystolic = 43;      // 0 = none entered during the row
constexpr int kDiastolic = 57;
constexpr int kStLevel1 = 71;      // float32 bit patterns, mm
constexpr int kStLevel2 = 85;
constexpr int kRunningSum = kDuration + 13;
}  // namespace stage_table

struct StageTable {
  std::array<std::int32_t, kStageTableSize> cells{};

  // The ST level of a row closed while no ST was measured; tables of older records hold 0.0 there.
  static constexpr float kNoStLevel = 100.0f;

  // The cell of `column` (a stage_table offset) in `row`; rows outside 0..13 are refused by the
  // callers, never read here.
  std::int32_t& at(int column, int row) { return cells[static_cast<std::size_t>(column + row)]; }
  std::int32_t at(int column, int row) const { return cells[static_cast<std::size_t>(column + row)]; }
  float stLevel(int column, int row) const;
  void setStLevel(int column, int row, float value);
  // Every row of every column cleared; the identity number stays.
  void clearRows();
};

// Values per second since the on-line set-up.
struct SecondTrends {
  template <class T>
  using Trend = std::array<T, kTrendSeconds>;
  Trend<std::int32_t> LoadTrend{}, HrTrend{}, SysTrend{}, DiaTrend{};
  Trend<float> StLevel1Trend{}, StLevel2Trend{}, StSlope1Trend{}, StSlope2Trend{};

  static constexpr float kNoSlope = -10.0f;
  // Loads, rates, pressures and levels 0; slopes "none".
  void clear();
  // ECG1's ST was measured in `second`: a second without a measurement holds the level 0.0 with the
  // slope "none" (a measured isoelectric ST has a slope).
  bool st1Measured(std::size_t second) const;
  bool st2Measured(std::size_t second) const;
  // The first measured second whose ECG1 level is `level`; 0 when there is none.
  int firstSt1Second(float level) const;
};

struct StressRecordHeader {
  QString patientName;   // as typed, at most 30 characters
  QString reviewer;      // the first 50 bytes of the reviewer setting
  double birthDate = 0;  // day numbers since 30 December 1899
  double testDate = 0;
  std::int32_t weight = 0, height = 0;
  StageTable stages;
  QString fileName;      // without folder and without blanks
  char sex = 0;          // '1' male, '0' female
  std::int32_t loadTimeMs = 0, recoveryTimeMs = 0, totalTimeMs = 0;
  std::int32_t maxHeartRate = 0, maxHeartRateSecond = 0;
  std::int32_t maxLoad = 0;
  std::int32_t maxSystolic = 0, maxSystolicSecond = 0;
  std::int32_t maxDiastolic = 0, maxDiastolicSecond = 0;
  float minStLevel1 = kNoStLevel, minStLevel1Second = 0;
  float vo2 = 0;         // l/min; 0 when no estimate was made
  std::int32_t sampleCount = 0;  // captured ECG bytes per channel

  static constexpr float kNoStLevel = StageTable::kNoStLevel;  // the lowest ST level before any second was looked at
};

struct StressRecord {
  StressRecordHeader header;
  SecondTrends trends;
  std::vector<std::uint8_t> capture1 = std::vector<std::uint8_t>(kCaptureCapacity);
  std::vector<std::uint8_t> capture2 = std::vector<std::uint8_t>(kCaptureCapacity);
  std::int32_t captureCount = 0;

  // Keeps one ECG sample of each channel while there is room.
  void captureSample(std::uint8_t ecg1, std::uint8_t ecg2);
  void clearCapture();
};

// The header's totals of a finished test: the load, recovery and total times from the stage table,
// the highest load, heart rate and pressures and the lowest measured ST level of ECG1 over the seconds
// of the total time (kNoStLevel when none was measured), and the first second of each. Seconds beyond
// the trends are never read. `runOnMs` is the time the test went on after its last recovery row (row
// 13's own time, see StressStageEngine::RunOnAfterRowsMs): still recovery at 25 W, it counts in the
// recovery and total times, so that they reach the end of the test.
void computeStressTotals(StressRecordHeader& header, const SecondTrends& trends, std::int64_t runOnMs);

// Day numbers of the record's dates (days since 30 December 1899).
double dayNumber(int year, int month, int day);

}  // namespace zeph::online

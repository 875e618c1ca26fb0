/*
 * Implements the stage table's cell access, the clearing and "measured" tests of the per-second
 * trends, the ECG capture buffer, and the totals a finished test writes into its header.
 * computeStressTotals first sums the row durations of the stage table, then scans the trends over
 * only the seconds that total covers. It uses st1Measured so that seconds without an ST
 * measurement cannot pull the lowest ST level down to 0.0. Day numbers count from 30 December
 * 1899.
 */
#include "online/stress/StressRecord.h"

#include <QDate>

#include <algorithm>
#include <bit>

namespace zeph::online {

// The cell holds a float32's bit pattern: bit_cast reinterprets the bits and does not convert the
// number, so an integer 1 in the cell reads as a tiny denormal, not 1.0.
float StageTable::stLevel(int column, int row) const { return std::bit_cast<float>(at(column, row)); }

void StageTable::setStLevel(int column, int row, float value) { at(column, row) = std::bit_cast<std::int32_t>(value); }

// Starts at cell 1 so that cell 0, the identity number, survives; the cell of row 13's running sum
// is zeroed with the rest.
void StageTable::clearRows() { std::fill(cells.begin() + 1, cells.end(), 0); }

void SecondTrends::clear() {
  for (auto* trend : {&LoadTrend, &HrTrend, &SysTrend, &DiaTrend}) trend->fill(0);
  StLevel1Trend.fill(0.0f);
  StLevel2Trend.fill(0.0f);
  // Slopes get "none" rather than 0 because a 0.0 level paired with kNoSlope is what marks a
  // second as unmeasured.
  StSlope1Trend.fill(kNoSlope);
  StSlope2Trend.fill(kNoSlope);
}

bool SecondTrends::st1Measured(std::size_t second) const {
  // Unmeasured only when both parts hold their "none" values: a level of 0.0 with a slope of 0.3
  // still counts as measured.
  return !(StLevel1Trend[second] == 0.0f && StSlope1Trend[second] == kNoSlope);
}

bool SecondTrends::st2Measured(std::size_t second) const {
  return !(StLevel2Trend[second] == 0.0f && StSlope2Trend[second] == kNoSlope);
}

int SecondTrends::firstSt1Second(float level) const {
  for (std::size_t i = 0; i < kTrendSeconds; ++i) {
    // Exact float equality finds a second whose stored level is the same value that was copied
    // into minStLevel1; a match at second 0 and no match at all both give 0.
    if (StLevel1Trend[i] == level && st1Measured(i)) return static_cast<int>(i);
  }
  return 0;
}

void StressRecord::captureSample(std::uint8_t ecg1, std::uint8_t ecg2) {
  // A negative count or a full buffer drops the sample, so captureCount never grows past
  // kCaptureCapacity here.
  if (captureCount < 0 || captureCount >= kCaptureCapacity) return;
  const auto at = static_cast<std::size_t>(captureCount);
  capture1[at] = ecg1;
  capture2[at] = ecg2;
  ++captureCount;
}

void StressRecord::clearCapture() {
  std::fill(capture1.begin(), capture1.end(), 0);
  std::fill(capture2.begin(), capture2.end(), 0);
  captureCount = 0;
}

namespace {

// Keeps 64-bit sums within int32: 3,000,000,000 ms becomes 2,147,483,647.
std::int32_t saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

template <class T>
int firstSecondOf(const std::array<T, kTrendSeconds>& trend, T value) {
  const auto found = std::find(trend.begin(), trend.end(), value);
  // Absent values give 0, the same result as a match at second 0.
  return found == trend.end() ? 0 : static_cast<int>(found - trend.begin());
}

}  // namespace

void computeStressTotals(StressRecordHeader& header, const SecondTrends& trends, std::int64_t runOnMs) {
  namespace st = stage_table;
  const std::int64_t runOn = std::max<std::int64_t>(runOnMs, 0);
  std::int64_t total = runOn, load = 0, recovery = runOn;
  // Row 13 is left out because its time arrives as runOnMs. Rows 0 and 1 count only in the total,
  // 2..7 in the load and 8..12 in the recovery. For example, rows 0 and 1 at 60000 each, rows 2
  // and 3 at 120000 each, row 8 at 60000 and runOnMs 30000 give total 450000, load 240000 and
  // recovery 90000.
  for (int row = 0; row <= 12; ++row) {
    const std::int64_t duration = header.stages.at(st::kDuration, row);
    total += duration;
    if (row >= 8) recovery += duration;
    if (row >= 2 && row <= 7) load += duration;
  }
  header.totalTimeMs = saturated(total);
  header.loadTimeMs = saturated(load);
  header.recoveryTimeMs = saturated(recovery);
  header.maxLoad = header.maxHeartRate = header.maxSystolic = header.maxDiastolic = 0;
  header.minStLevel1 = StressRecordHeader::kNoStLevel;
  // 450000 ms scans seconds 0..449; the clamp keeps the scan within the 1200 trend seconds.
  const auto seconds = static_cast<std::size_t>(std::clamp<std::int64_t>(total / 1000, 0, kTrendSeconds));
  for (std::size_t k = 0; k < seconds; ++k) {
    header.maxLoad = std::max(header.maxLoad, trends.LoadTrend[k]);
    header.maxHeartRate = std::max(header.maxHeartRate, trends.HrTrend[k]);
    header.maxSystolic = std::max(header.maxSystolic, trends.SysTrend[k]);
    header.maxDiastolic = std::max(header.maxDiastolic, trends.DiaTrend[k]);
    if (trends.st1Measured(k)) header.minStLevel1 = std::min(header.minStLevel1, trends.StLevel1Trend[k]);
  }
  // The search covers the whole trend, but the maximum came from the scanned seconds, so the first
  // occurrence lies at or before them.
  header.maxHeartRateSecond = firstSecondOf(trends.HrTrend, header.maxHeartRate);
  header.maxSystolicSecond = firstSecondOf(trends.SysTrend, header.maxSystolic);
  header.maxDiastolicSecond = firstSecondOf(trends.DiaTrend, header.maxDiastolic);
  header.minStLevel1Second = static_cast<float>(trends.firstSt1Second(header.minStLevel1));
}

// An invalid date gives 0.0; 1 January 1900 gives 2.
double dayNumber(int year, int month, int day) {
  const QDate date(year, month, day);
  return date.isValid() ? static_cast<double>(QDate(1899, 12, 30).daysTo(date)) : 0.0;
}

}  // namespace zeph::online

#pragma once
// The 21 overview rows of the analysis window: a count per row and a density strip of up to 3000
// columns (bits 0-14 the events of the column, bit 15 a print-marked beat in it).
#include <array>
#include <cstdint>

namespace zeph::ecg {

inline constexpr int kOverviewRows = 21;
inline constexpr int kMaxOverviewColumns = 3000;

enum OverviewRow : int {
  kRowRr = 0, kRowArtefact = 1, kRowPause = 2, kRowBradycardia = 3, kRowTachycardia = 4,
  kRowSves = 5, kRowSCouplet = 6, kRowSTriplet = 7, kRowSTachycardia = 8, kRowSBigeminy = 9,
  kRowSTrigeminy = 10, kRowSQuadrigeminy = 11, kRowVes = 12, kRowVCouplet = 13, kRowVTriplet = 14,
  kRowVTachycardia = 15, kRowVBigeminy = 16, kRowVTrigeminy = 17, kRowVQuadrigeminy = 18,
  kRowPmBeats = 19, kRowFound = 20,
};

inline constexpr std::uint16_t kPrintColumnFlag = 0x8000;

struct EventOverview {
  std::array<std::int32_t, kOverviewRows> Count{};
  std::array<std::array<std::uint16_t, kMaxOverviewColumns>, kOverviewRows> Density{};
  int ColumnCount = kMaxOverviewColumns;  // columns in use
  std::int32_t ColumnSamples = 1;         // samples per column

  // The column of a sample: sample / ColumnSamples, kept inside the columns in use.
  int Column(std::int64_t sample) const;
  // One event at `sample`: the row's count and its column's density (which saturates below bit 15).
  void CountEvent(int row, std::int64_t sample);
  void AddDensity(int row, int column, unsigned events = 1);
  // Clears the row's density cells of the columns in use; with keepPrintFlag bit 15 stays.
  void ClearDensity(int row, bool keepPrintFlag);
};

}  // namespace zeph::ecg

#pragma once
// What the rhythm passes keep between runs: their limits, the RR histogram, the heart-rate extremes
// of the record and the heart-rate trend per overview column.
#include <array>
#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

struct RhythmState {
  int TachycardiaLimit = 0;         // bpm
  int BradycardiaLimit = 0;         // bpm
  std::int32_t PauseThreshold = 0;  // the pause limit in tenths of a millisecond
  // "Print mark" checked: the heart-rate pass renews the print marks at the extreme values, whose
  // column flags go to the selected overview row.
  bool AutoPrintMarks = false;
  int SelectedRow = 0;

  std::array<std::uint16_t, 2000> RrHistogram{};  // RR intervals per whole millisecond
  std::uint16_t HrPassMax = 0, HrPassMin = 500, HrPassSinusMax = 0, HrPassSinusMin = 500;
  // Heart-rate trend per column of the first overview row (bpm, at most 255), with ten spare entries:
  // the highest, the lowest (255 without a rate) and the mean of the 10-beat rates of the column (0
  // without a rate).
  std::vector<std::uint8_t> HrColumnMax, HrColumnMin, HrColumnMean;
  // Beat edits left before the editing recounts the events by itself.
  std::uint8_t RecountCountdown = 20;

  void SizeTrend(int overviewWidth);
};

// PauseLimit seconds as the pause threshold in tenths of a millisecond.
std::int32_t PauseThresholdOf(float pauseLimitSeconds);

}  // namespace zeph::ecganalysis

#pragma once
// Main-form members owned by the ECG event map and review.
#include <cstdint>
#include <vector>

struct EventReviewState {
  // One byte per sample of the analysed ECG channel; empty before the R-peak pass.
  std::vector<std::uint8_t> EventMarks;
  std::vector<std::uint8_t> SavedEventMarks;
  std::uint8_t NavigatorBusy = 0;
};

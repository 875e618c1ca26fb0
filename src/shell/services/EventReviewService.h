#pragma once
// What the ECG event map and review offer the other subsystems' forms: the per-sample event maps and
// the "Arrow" entry of the event navigator.
#include <cstdint>
#include <vector>

namespace zeph::services {

class EventReviewService {
 public:
  // One byte per sample of the analysed ECG channel, and its backup copy.
  virtual std::vector<std::uint8_t>& eventMarks() = 0;
  virtual std::vector<std::uint8_t>& savedEventMarks() = 0;
  // "Arrow" (SpeedButton8Click): the event navigator and the express analysis.
  virtual void RunExpressArrow() = 0;

 protected:
  ~EventReviewService() = default;
};

}  // namespace zeph::services

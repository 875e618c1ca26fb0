#pragma once
// The largest and smallest sample of a window that only moves forward, kept in two monotonic queues,
// so a scan over a long record touches each sample a constant number of times. Only the values are
// asked for, never their positions, so ties between equal samples cannot change a result. The queues
// keep the values they were given: a sample that the caller overwrites after the window has passed
// it does not disturb them.
#include <cstdint>
#include <deque>
#include <span>

namespace zeph::eventreview {

class SlidingExtremes {
 public:
  explicit SlidingExtremes(std::span<const std::uint8_t> samples) : samples_(samples) {}

  // Makes the window [first, last] (both inclusive, neither moving backward, last < samples' size).
  void moveTo(std::int64_t first, std::int64_t last) {
    if (first > next_) next_ = first;  // a jump: samples before `first` never enter
    while (next_ <= last) push(next_++);
    while (!max_.empty() && max_.front().index < first) max_.pop_front();
    while (!min_.empty() && min_.front().index < first) min_.pop_front();
  }
  std::uint8_t max() const { return max_.front().value; }
  std::uint8_t min() const { return min_.front().value; }

 private:
  struct Entry {
    std::int64_t index;
    std::uint8_t value;
  };
  void push(std::int64_t i) {
    const std::uint8_t v = samples_[static_cast<std::size_t>(i)];
    while (!max_.empty() && max_.back().value <= v) max_.pop_back();
    max_.push_back({i, v});
    while (!min_.empty() && min_.back().value >= v) min_.pop_back();
    min_.push_back({i, v});
  }

  std::span<const std::uint8_t> samples_;
  std::deque<Entry> max_, min_;
  std::int64_t next_ = 0;
};

}  // namespace zeph::eventreview

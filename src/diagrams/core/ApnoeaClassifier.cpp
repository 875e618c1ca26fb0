/*
 * Walks the breath arrays one sample at a time with four run counters. When airflow is present
 * again, the runs longer than T = 10 x fs samples become stored events and marks. R counts samples
 * without airflow and C samples with neither airflow nor effort. X keeps a mixed run taken from R,
 * and H counts flagged samples while airflow continues. Marks holds the sample-indexed marker
 * array and ignores positions outside it.
 */
#include "diagrams/core/ApnoeaClassifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zeph::diagrams {

std::int32_t EventDurationMs(std::int64_t samples, float fs) {
  if (fs <= 0) return 0;
  // Example: 2500 samples at fs 250 give 10000 ms; a result beyond the int32 range is clamped to
  // its maximum.
  const double ms = std::trunc(double(samples) * 1000 / fs);
  return std::int32_t(std::min<double>(ms, std::numeric_limits<std::int32_t>::max()));
}

namespace {

class Marks {
 public:
  // A negative count gives an empty array, so every mark is then ignored.
  explicit Marks(std::int32_t count) : marks_(std::size_t(std::max(count, 0)), 0) {}

  void event(ApnoeaClass c, std::int64_t start, std::int64_t end) {
    set(start, 1);
    set(end, 1);
    set(start + 1, InfoOf(c).markerCode);
  }
  std::vector<std::int32_t> take() { return std::move(marks_); }

 private:
  void set(std::int64_t at, std::int32_t value) {
    if (at >= 0 && at < std::int64_t(marks_.size())) marks_[std::size_t(at)] = value;
  }
  std::vector<std::int32_t> marks_;
};

std::uint8_t at(const std::vector<std::uint8_t>& flags, std::int64_t p, std::uint8_t beyond) {
  return p < std::int64_t(flags.size()) ? flags[std::size_t(p)] : beyond;
}

}  // namespace

std::vector<std::int32_t> ClassifyApnoeas(const BreathArrays& arrays, std::int32_t sampleCount, float fs,
                                          ApnoeaEventTables& tables) {
  Marks marks(sampleCount);
  if (fs <= 0) return marks.take();
  const double T = 10.0 * fs;
  std::int64_t R = 0, C = 0, X = 0, H = 0;
  const auto store = [&](ApnoeaClass c, std::int64_t length, std::int64_t start, std::int64_t end) {
    tables.of(c).add(EventDurationMs(length, fs), std::int32_t(start));
    marks.event(c, start, end);
  };
  for (std::int64_t p = 0; p < sampleCount; ++p) {
    const bool airflow = at(arrays.AirflowPresent, p, 1) != 0;
    const bool effort = at(arrays.EffortPresent, p, 1) != 0;
    if (!airflow && !effort) {
      // R = ++C makes R include the central run, so R - C is the preceding stretch with effort but
      // no airflow.
      R = ++C;
      H = 0;
      continue;
    }
    if (!airflow) {
      ++R;
      H = 0;
      continue;
    }
    // While both runs are within T, a flagged sample grows H. An unflagged one discards the short
    // runs, though a long H can still be stored below.
    if (R <= T && C <= T) {
      if (at(arrays.HypopnoeaFlags, p, 0) == 1) {
        ++H;
        continue;
      }
      R = C = X = 0;
    }
    // Example at fs 10: R 150 and C 120 give X 150 > 100, a 15 s mixed event. C and R are then
    // reset, so neither a central nor an obstructive event is stored for the same run.
    if (R - C > fs && C > T) X = R;
    if (H > T) store(ApnoeaClass::Hypopnoea, H, p - H + HypopnoeaMarkOffset, p + HypopnoeaMarkOffset);
    if (X > T) {
      store(ApnoeaClass::Mixed, X, p - X, p);
      C = R = 0;
    }
    if (C > T) {
      store(ApnoeaClass::Central, C, p - C, p);
      R = 0;
    }
    if (R > T) store(ApnoeaClass::Obstructive, R, p - R, p);
    // Any sample with airflow present that reaches this point starts every run afresh.
    R = C = X = H = 0;
  }
  return marks.take();
}

}  // namespace zeph::diagrams

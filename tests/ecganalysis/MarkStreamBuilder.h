#pragma once
// Builds mark streams for the rhythm tests: beats with their class fills at chosen samples.
#include "ecganalysis/core/MarkStreamCodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zeph::test {

struct MarkStreamBuilder {
  explicit MarkStreamBuilder(std::int64_t samples, int halfWindow = 17) : marks(samples, 0), w(halfWindow) {}

  // A beat code at r with its class fill on r-W .. r+W-1.
  MarkStreamBuilder& beat(std::int64_t r, std::uint8_t code) {
    for (std::int64_t v = r - w; v < r + w; ++v)
      if (v >= 0 && v < static_cast<std::int64_t>(marks.size())) marks[v] = code & 0xE0;
    marks[r] = code;
    beats.push_back(r);
    return *this;
  }
  // Beats from a pattern of letters (N NN, V VES, S SVES, P PM), `spacing` samples apart from `first`.
  MarkStreamBuilder& pattern(const std::string& letters, std::int64_t first, std::int64_t spacing) {
    std::int64_t r = first;
    for (char c : letters) {
      beat(r, c == 'V' ? zeph::ecg::kVes : c == 'S' ? zeph::ecg::kSves : c == 'P' ? zeph::ecg::kPm : zeph::ecg::kNn);
      r += spacing;
    }
    return *this;
  }
  zeph::ecg::MarkSpan span() { return marks; }

  std::vector<std::uint8_t> marks;
  int w;
  std::vector<std::int64_t> beats;
};

}  // namespace zeph::test

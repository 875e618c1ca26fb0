#pragma once
// DrawHistogram: the RR histogram of an ECG channel (bars of the R-peak pass, 50 ms each, on a
// logarithmic-step count axis) and the SO2 histogram of a saturation channel (share of samples per
// 2 % band from 60 to 100 %), on screen or paper, after DiagramLayout(target, Shape::Histogram).
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"
#include "diagrams/core/EcgDetails.h"

#include <array>
#include <cstdint>
#include <span>

namespace zeph::diagrams {

// Samples of a saturation channel from 60 to 100 % (`kept`) and their 2 % bands 60-61 .. 98-99;
// a sample of exactly 100 is kept but lies in no band.
struct So2Bands {
  std::array<std::int64_t, 20> counts{};
  std::int64_t kept = 0;
};
So2Bands CountSo2Bands(std::span<const std::uint8_t> image);

struct RecordStart {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;
};

struct HistogramInput {
  bool so2 = false;
  std::span<const std::int32_t> rrBars;  // bar heights in pixels, one per 50 ms of RR
  std::span<const std::uint8_t> image;   // the saturation channel, header included
  float recordLengthMs = 0;
  RecordStart start;
  int languageIndex = 1;
  bool printing = false;
  EcgDetails details;
};

enum class HistogramOutcome { Drawn, NoSo2Values };

// Draws the histogram. A saturation channel without any sample from 60 to 100 % has no bars (the
// band heights would divide by zero); its frame and axes are drawn and NoSo2Values tells the caller
// to say so.
HistogramOutcome DrawHistogram(DiagramSurface& surface, DiagramFrame& frame, const HistogramInput& input);

// Value-axis label k (1-based) of the histogram.
int HistogramValueLabel(bool so2, int k);

}  // namespace zeph::diagrams

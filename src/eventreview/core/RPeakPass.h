#pragma once
// The R-peak pass over one ECG channel image: it runs the beat delineation, marks every accepted R
// peak in a new event map, and derives the RR series, the per-beat heart rate, the heart-rate
// extremes, the RR histogram's bars and the heart-rate deviation index. The diagrams read the
// results from RPeakState (the main form inherits it).
#include "eventreview/core/Delineation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zeph::eventreview {

struct RPeakState {
  // One byte per byte of the last image given to the pass (header included): low 7 bits an event
  // code, bit 7 the print mark. SavedEventMarks is its kept copy, of the same length.
  std::vector<std::uint8_t> EventMarks, SavedEventMarks;
  // RR of beat k in samples (the first beat's: its position, which is no interval: the heart-rate
  // extremes, the histogram, the trend's values and the scatter start at the second beat), 0 after the
  // last beat; count / 2 entries.
  std::vector<std::int32_t> RrSeries;
  // Shared with the diagrams: RR histogram bars (entries 0..39 in use, diagram pixels), the per-beat
  // heart rate (0 after the last beat; other diagrams put series of their own here), the deviation
  // index extremes and the record's length in ms.
  std::array<std::int32_t, 100> HistogramBars{};
  std::vector<float> TrendSeries;
  std::int32_t HrDevMax = 0, HrDevMin = 0;
  float RecordDurationMs = 0;
  // Deviation index of beat 301 + k (step 10), one entry per beat; 0 from entry (beats - 301) on.
  std::vector<std::int32_t> HrDevIndex;
  // Heart-rate extremes in whole bpm: of the last pass, and (MinHeartRate, MaxHeartRate) accumulated
  // over the passes since start-up or since the breath detection reset them.
  std::int32_t HrMin = 220, HrMax = 0;
  std::int32_t MinPulseRate = 300, MaxPulseRate = 0;
  std::int32_t MinHeartRate = 300, MaxHeartRate = 0;
  float MsPerSample = 0;
  std::uint16_t ProgressTick = 0;  // accepted beats since the progress bar's last step
  EcgDelineation Delineation;
};

struct RPeakHooks {
  std::function<void()> progressStep;  // every 500 accepted beats: step the main progress bar
};

// The pass's sample rate for an image: the display rate of its channel letter when this study's
// channels were resampled (`resampledLetterRate`), otherwise 128 / (byte 1 + 1), its integer part.
// None for a letter other than 'E' or 'C', a rate below 1 or an image without a header.
std::optional<int> RPeakRate(std::span<const std::uint8_t> image, std::optional<float> resampledLetterRate);

// Runs the pass: false (and nothing changed) when RPeakRate gives none. The image is only read: the
// peaks live in EventMarks, so the samples that the windows show and print, and that a later pass
// reads, stay the recorded ones, and a second pass over the same image gives the same results. The
// detector's half window is a quarter of a second at the pass's rate (the channel's own, which may be
// faster than the study's other channels); `diagramCell` is the histogram's cell height in pixels.
bool ComputeRrSeries(RPeakState& state, std::span<const std::uint8_t> image, std::optional<float> resampledLetterRate,
                     std::int32_t diagramCell, const RPeakHooks& hooks = {});

// The histogram bar of a band holding `count` beats: one cell per step of the scale 10, 50, 100, 500,
// 1000, 5000, 10000 beats, linear within a step; a band above 10000 beats stays at seven cells.
std::int32_t HistogramBarHeight(std::int64_t count, std::int32_t cell);

inline constexpr int kFirstDeviationBeat = 301;

}  // namespace zeph::eventreview

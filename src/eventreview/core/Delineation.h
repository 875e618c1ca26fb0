#pragma once
// Beat delineation of one ECG channel image: a strict R-peak detector of its own, then per beat the
// QRS onset, the end of the S wave, the J point, the end of the previous T wave and the P onset; the
// RR, QRS, PQ and QT intervals; segments of about two minutes and the record's means. Positions are
// byte indexes into the image (header included), intervals are in samples, means in bpm and ms.
#include <cstdint>
#include <span>
#include <vector>

namespace zeph::eventreview {

struct SegmentMeans {
  std::vector<std::int32_t> Hr, Rr, Qrs, Qt, Pq;  // one entry per segment
};

// The slowest channel on which the QRS, QT and PQ durations are measured, in samples per second. On a
// slower channel a QRS spans two or three samples and the walks cannot place the waves' edges: the
// beats, RR and heart rate are kept, the wave durations are not measured.
inline constexpr float MinWaveDurationRate = 128.0f;

struct EcgDelineation {
  std::int32_t BeatCount = 0;
  // False on a channel slower than MinWaveDurationRate: MeanQrs, MeanQt and MeanPq and their segment
  // series then stay 0 and empty, and are shown as not measured.
  bool WaveDurationsMeasured = false;
  std::vector<std::int32_t> RPosition, RrSamples, QrsOnset, JPoint, TEnd, QrsWidth, PqInterval;
  std::vector<std::int32_t> QtInterval;  // BeatCount - 1 entries
  SegmentMeans Segments;
  // 0 when the record has no segment (fewer than 8 beats, or not more than two minutes of them).
  std::int32_t MeanHr = 0, MeanRr = 0, MeanQrs = 0, MeanQt = 0, MeanPq = 0;
};

// Fills `record` from the image (byte 1 the rate code) and computes the segment statistics. Every
// search stays inside the image: a walk that reaches an end of it stops there.
void DelineateBeats(EcgDelineation& record, std::span<const std::uint8_t> image);

// The segments and means from the beat arrays, from zero. The rate is 128 / (code + 1) per second.
void ComputeSegmentStats(EcgDelineation& record, std::uint8_t rateCode);

// The R peaks of the delineation's own detector (half window n = an eighth of a second).
std::vector<std::int32_t> DetectDelineationPeaks(std::span<const std::uint8_t> image);

}  // namespace zeph::eventreview

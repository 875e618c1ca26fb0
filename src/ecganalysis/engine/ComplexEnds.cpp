// A pacemaker patient's complexes, one beat each: a beat found on the end of the complex before it (the
// second half of a wide complex, its T wave) belongs to that complex and goes.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/SlopeEnergy.h"

#include <algorithm>
#include <cstdlib>

namespace zeph::ecganalysis {

namespace {

// Too close: within 2 x W (390 ms) of the beat before, the span the analysis gives a paced complex's
// QRS and T wave. Record 217's second beats on a wide complex's end stand 26 to 51 samples (203 to
// 398 ms) after their beat, all but one under 2 x W; the shortest real interval of records 100, 107,
// 119, 217 and 232 is 54 samples (422 ms).
constexpr int kSpanInW = 2;
// Steeper: by more than a quarter of the first complex's steepest slope (in either channel). In a
// channel where a complex barely shows, its end may rise a little more than it: record 217's second
// beats on normal complexes rise up to 4 units more in channel 2 than their complex, an eighth of its
// slope in channel 1.
constexpr int kSteeperShare = 4;
// Its own complex again (a run of ventricular beats, a tachycardia), not its end: channel 1 from 6
// samples before each beat to 6 after (47 ms) correlates at 0.5 or more. Record 217's second beats
// correlate with their beat under 0.1 (the end swings back against the complex), consecutive beats of
// one kind at 0.72 to 0.95.
constexpr int kSameHalf = 6;
constexpr double kSame = 0.5;

// The steepest rise or fall of a band over kSlopeLag samples, from `from` to `to`.
int Steepest(const std::uint8_t* band, std::int64_t from, std::int64_t to) {
  int most = 0;
  for (std::int64_t i = from; i < to; ++i) most = std::max(most, std::abs(band[i + kSlopeLag] - band[i]));
  return most;
}

}  // namespace

bool AnalysisEngine::EndOfComplex(std::int32_t a, std::int32_t b) const {
  const int w = s_.W();
  if (b - a >= kSpanInW * w) return false;
  const int around = w / kQrsLeadShare;
  // Read to W after the beat, where a paced complex's QRS follows its spike.
  const auto steepest = [&](const std::uint8_t* band, std::int32_t at) {
    return Steepest(band, at - around - kSlopeLag, at + w - kSlopeLag);
  };
  const std::uint8_t* bands[] = {s_.Ch1Band.data(), s_.Ch2Band.data()};
  const int slack = std::max(steepest(bands[0], a), steepest(bands[1], a)) / kSteeperShare;
  for (const std::uint8_t* band : bands)
    if (steepest(band, b) > steepest(band, a) + slack) return false;
  return Correlation(1, a, b, -kSameHalf, kSameHalf + 1) < kSame;
}

void AnalysisEngine::MergeComplexEnds() {
  if (!s_.RecordLoaded || !s_.PacemakerPatient) return;
  const int w = s_.W();
  // Every slope and sample read lies within the record: beats from 2 x W to End() - W.
  const std::int64_t from = 2 * w, to = End() - w;
  std::uint8_t* marks = s_.MarkStream.data();
  std::int64_t a = NextHit(marks, from, to, BeatCodeLanes);
  for (std::int64_t b = NextHit(marks, a + 1, to, BeatCodeLanes); b < to; b = NextHit(marks, b + 1, to, BeatCodeLanes)) {
    if (!EndOfComplex(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b))) {
      a = b;
      continue;
    }
    // Its code goes, and a pacemaker beat's window with it; the beat before keeps its own.
    if (marks[b] == kCodePm)
      std::replace(marks + std::max(b - w, a + w), marks + (b + w), static_cast<std::uint8_t>(kFillPm), std::uint8_t{0});
    marks[b] = 0;
  }
}

}  // namespace zeph::ecganalysis

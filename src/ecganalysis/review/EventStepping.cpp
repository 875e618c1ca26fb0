/*
 * Finds the next or previous mark of the selected overview row in the mark stream and moves the
 * strip so the event sits a fixed offset into it. Plain keys are searched forward with memchr and
 * the extremes key with a sixteen-byte vector scan. Backward searches use a byte loop that applies
 * MatchesRowKey's rules. The EventOffset left by one step sets where the next step starts.
 * VES-group steps keep their own position, count and last direction.
 */
#include "ecganalysis/review/EventStepping.h"

#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/review/OverviewRows.h"

#include <algorithm>
#include <cstring>

namespace zeph::ecganalysis {
namespace {

bool IsRrExtreme(std::uint8_t b) { return b == kMinSinusRr || b == kMaxSinusRr || b == kMinRr || b == kMaxRr; }
bool IsHrExtreme(std::uint8_t b) { return b == kMinSinusHr || b == kMaxSinusHr || b == kMinHr || b == kMaxHr; }

// The first sample in [from, to) matching the key; -1 when none does.
std::int64_t ScanForward(MarkSpan marks, std::int64_t from, std::int64_t to, std::uint8_t key) {
  from = std::max<std::int64_t>(from, 0);
  to = std::min<std::int64_t>(to, static_cast<std::int64_t>(marks.size()));
  if (from >= to) return -1;
  if (key != kKeyExtremes) {
    const std::uint8_t wanted = key == kKeyPrintMarks ? std::uint8_t{kPrintMark} : key;
    const void* hit = std::memchr(marks.data() + from, wanted, static_cast<std::size_t>(to - from));
    return hit ? static_cast<const std::uint8_t*>(hit) - marks.data() : -1;
  }
  // Row 0 looks for the eight extreme-value markers, sixteen bytes at a time.
  const std::int64_t hit = NextHit(marks.data(), from, to, [](Bytes16 v) {
    return (v == Splat(kMinSinusRr)) | (v == Splat(kMaxSinusRr)) | (v == Splat(kMinRr)) | (v == Splat(kMaxRr)) |
           (v == Splat(kMinSinusHr)) | (v == Splat(kMaxSinusHr)) | (v == Splat(kMinHr)) | (v == Splat(kMaxHr));
  });
  // A NextHit result at or past `to` counts as no match.
  return hit < to ? hit : -1;
}

// The last sample in (0, from] matching the key; -1 when none does.
std::int64_t ScanBackward(MarkSpan marks, std::int64_t from, std::uint8_t key) {
  from = std::min<std::int64_t>(from, static_cast<std::int64_t>(marks.size()) - 1);
  // Sample 0 is never tested.
  for (std::int64_t s = from; s > 0; --s)
    if (MatchesRowKey(marks[s], key)) return s;
  return -1;
}

}  // namespace

bool MatchesRowKey(std::uint8_t byte, std::uint8_t key) {
  if (key == kKeyExtremes) return IsRrExtreme(byte) || IsHrExtreme(byte);
  if (key == kKeyPrintMarks) return byte == kPrintMark;
  return byte == key;
}

std::int32_t EventOffsetFor(std::uint8_t byte, std::uint8_t key, std::uint16_t stripWidth) {
  // With the extremes key only the heart-rate markers get the tenth. Any other key except print
  // marks gets it when bit 3 or 4 of the key is set. Width 1000 gives 100 or 500.
  const bool tenth = key == kKeyExtremes ? IsHrExtreme(byte) : key != kKeyPrintMarks && (key & 0x18) != 0;
  return tenth ? stripWidth / 10 : stripWidth / 2;
}

std::int32_t ClampStripPosition(const ReviewState& r, std::int64_t position) {
  // std::clamp needs its lower bound not above its upper one, so a ScrollMax below kStripScrollMin
  // is raised to it.
  const std::int64_t top = std::max(r.ScrollMax, kStripScrollMin);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, kStripScrollMin, top));
}

std::int64_t StepToEvent(ReviewState& r, MarkSpan marks, StepDirection direction) {
  const bool forward = direction == StepDirection::Forward;
  r.EventPlayForward = forward;
  const std::uint8_t key = r.SelectedRowKey;
  // The last step left Position at the event minus EventOffset. Adding EventOffset and one lands
  // one sample past the event, and subtracting one lands one sample before it when going back.
  r.Strip.Position = ClampStripPosition(r, static_cast<std::int64_t>(r.Strip.Position) + r.EventOffset + (forward ? 1 : -1));
  // Forward scans stop a strip's worth of samples before the end, so the last full strip is the
  // farthest a forward match can lie.
  const std::int64_t lastFullStrip = static_cast<std::int64_t>(marks.size()) - r.Strip.Samples();
  const std::int64_t s =
      forward ? ScanForward(marks, r.Strip.Position, lastFullStrip, key) : ScanBackward(marks, r.Strip.Position, key);
  if (s < 0) {
    r.EventPlayForward = !forward;
    return -1;
  }
  const std::uint8_t b = marks[s];
  r.EventOffset = EventOffsetFor(b, key, r.Strip.Width);
  r.Strip.Position = ClampStripPosition(r, s - r.EventOffset);
  if (key == kKeyExtremes) {
    r.PageAnchor = r.Strip.Position;
    r.LastExtremeCode = b;
  } else if (key != kKeyPrintMarks) {
    // Unlike the extremes case, this anchor is not clamped.
    r.PageAnchor = static_cast<std::int32_t>(s - r.EventOffset);
  }
  return s;
}

std::int32_t AdvanceVesGroupStep(ReviewState& r, StepDirection direction, int w) {
  const bool forward = direction == StepDirection::Forward;
  // With W 50, a last step forward and a step backward now, the start moves back 100.
  const std::int32_t amount = forward == r.VesLastStepForward ? w : 2 * w;
  if (forward) {
    r.VesStepPos += amount;
    ++r.VesStepNumber;
  } else {
    // A start not above the amount stays where it is, while the count still drops.
    if (r.VesStepPos > amount) r.VesStepPos -= amount;
    --r.VesStepNumber;
  }
  r.VesLastStepForward = forward;
  return r.VesStepPos;
}

}  // namespace zeph::ecganalysis

/*
 * Edits the event map around one beat or over a range, and turns pixels into samples. Every access
 * is bounded by MapLimit of the map's size and the given limit. ReclassifyBeat clears pauses
 * within kPauseReach of the beat, then walks the beat's 20-byte window either to set a new class
 * or to toggle print marks.
 */
#include "eventreview/core/BeatEditing.h"

#include "eventreview/core/EventCodes.h"
#include "eventreview/core/EventNavigator.h"

#include <algorithm>
#include <cmath>

namespace zeph::eventreview {

namespace {

// Bytes from kFirstEpisodeCode up are cleared by reclassification rather than given the new class.
constexpr std::int64_t kPauseReach = 500;
constexpr std::int64_t kWalkRight = 10, kWalkLeft = 9;
constexpr std::uint8_t kFirstEpisodeCode = 10;

// The bytes of [first, end) that lie inside the map's limit.
template <typename F>
void ForEachIn(std::span<std::uint8_t> marks, std::int64_t limit, std::int64_t first, std::int64_t end, F f) {
  limit = MapLimit(marks.size(), limit);
  for (std::int64_t i = std::max<std::int64_t>(first, 0); i < std::min(end, limit); ++i) f(marks[static_cast<std::size_t>(i)]);
}

void ClearPauses(std::span<std::uint8_t> marks, std::int64_t limit, std::int64_t C) {
  // Below 500 the window starts at C, not 0; for example, C = 300 covers 300 to 799.
  const std::int64_t first = C - kPauseReach < 0 ? C : C - kPauseReach;
  ForEachIn(marks, limit, first, C + kPauseReach, [](std::uint8_t& b) {
    if (b == kPause) b = 0;
  });
}

// The 20 samples C + 10 down to C - 9, right to left, inside the map.
template <typename F>
void WalkBeatWindow(std::span<std::uint8_t> marks, std::int64_t limit, std::int64_t C, F f) {
  limit = MapLimit(marks.size(), limit);
  // For example, C = 5 walks from 15 down to 0.
  for (std::int64_t i = std::min(C + kWalkRight, limit - 1); i >= std::max<std::int64_t>(C - kWalkLeft, 0); --i)
    f(marks[static_cast<std::size_t>(i)]);
}

}  // namespace

// Codes 1 and 2 give 2 and 5; any other code gives 1.
int SpeedFactor(int speedCode) {
  switch (speedCode) {
    case 1: return 2;
    case 2: return 5;
    default: return 1;
  }
}

// A non-positive scale counts as 1.0, and the result truncates toward zero. For example, x = 120,
// code 2, 2.0 per sample and offset 0 give 120 × 5 / 2 = 300.
std::int64_t PixelToSample(int x, int speedCode, double pixelsPerSample, double offset) {
  const double scale = pixelsPerSample > 0 ? pixelsPerSample : 1.0;
  return static_cast<std::int64_t>(std::trunc(static_cast<double>(x) * SpeedFactor(speedCode) / scale + offset));
}

// For a class, episode bytes are cleared and the rightmost nonzero beat byte gets c. With none
// found, c is written at C, unless c is 0. For kPrintToggle, marks are removed or added on m. If
// nothing matched, every nonzero byte in the window flips its mark.
void ReclassifyBeat(std::span<std::uint8_t> marks, std::int64_t limit, std::int64_t C, std::uint8_t m,
                    std::uint8_t c, std::int32_t& markedEventCount) {
  ClearPauses(marks, limit, C);
  bool found = false;
  WalkBeatWindow(marks, limit, C, [&](std::uint8_t& b) {
    if (b == 0) return;
    if (c != kPrintToggle) {
      if (b >= kFirstEpisodeCode) {
        b = 0;
      } else if (!found) {
        b = c;
        found = true;
      }
      return;
    }
    if (IsPrintMarked(b)) {
      b = static_cast<std::uint8_t>(b & kCodeMask);
      --markedEventCount;
      found = true;
    } else if (b == m) {
      b = static_cast<std::uint8_t>(b | kPrintMark);
      ++markedEventCount;
    }
    if (CodeOf(b) == m) found = true;
  });
  if (found || c == 0) return;
  if (c != kPrintToggle) {
    if (C >= 0 && C < MapLimit(marks.size(), limit)) marks[static_cast<std::size_t>(C)] = c;
    return;
  }
  WalkBeatWindow(marks, limit, C, [](std::uint8_t& b) {
    if (b != 0) b ^= kPrintMark;
  });
}

// Nonzero bytes up to 10 become artefacts; larger ones are cleared.
void MarkRangeArtefact(std::span<std::uint8_t> marks, std::int64_t limit, std::int64_t first, std::int64_t end) {
  ForEachIn(marks, limit, first, end, [](std::uint8_t& b) {
    if (b != 0) b = b <= 10 ? kArtefact : 0;
  });
}

// When a is nonzero, bytes whose code is a become b. When a is 0, every nonzero byte becomes b,
// but only if b is 0 or kArtefact.
void ConvertClassInRange(std::span<std::uint8_t> marks, std::int64_t limit, std::uint8_t a, std::uint8_t b,
                         std::int64_t end, std::int64_t start) {
  ForEachIn(marks, limit, start, end, [a, b](std::uint8_t& mark) {
    if (a != 0 && CodeOf(mark) == a) mark = b;
    if (a == 0 && (b == 0 || b == kArtefact) && CodeOf(mark) != 0) mark = b;
  });
}

// Copies from the start the smaller of the two limited sizes.
void CopyEventMarks(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, std::int64_t gr1Size) {
  const std::int64_t n = std::min(MapLimit(from.size(), gr1Size), MapLimit(to.size(), gr1Size));
  std::copy_n(from.begin(), n, to.begin());
}

}  // namespace zeph::eventreview

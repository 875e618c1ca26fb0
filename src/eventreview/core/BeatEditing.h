#pragma once
// Edits of the event map made from GR1: one beat reclassified, deleted, placed or print-marked; a
// span turned into artefact; one class converted to another in a range; the kept copy. Every routine
// works only where both the map and GR1's buffer reach (`limit`, see MapLimit) and does nothing
// without a map.
#include <cstdint>
#include <span>
#include <vector>

namespace zeph::eventreview {

// Sample offsets of GR1 pixels: single-beat and range edits, similar-beat searches.
inline constexpr double kBeatOffset = 6.0;
inline constexpr double kSimilarOffset = 8.0;
// The class code that toggles print marks.
inline constexpr std::uint8_t kPrintToggle = 100;

// The factor that brings a pixel of GR1 at its paper speed to the 50 mm/s scale: 2 at 25 mm/s (code
// 1), 5 at 10 mm/s (code 2), 1 at 50 mm/s and at the speeds the beat editing has no scale of its own.
int SpeedFactor(int speedCode);

// trunc(x * SpeedFactor / pixelsPerSample + offset); a scale not yet set counts as one pixel per sample.
std::int64_t PixelToSample(int x, int speedCode, double pixelsPerSample, double offset);

// The beat at sample C takes class c (0..5), or with c = 100 its print mark is toggled for beats of
// class m. Pause marks within 500 samples are cleared first. Counts print marks set minus cleared in
// `markedEventCount`.
void ReclassifyBeat(std::span<std::uint8_t> marks, std::int64_t limit, std::int64_t C, std::uint8_t m,
                    std::uint8_t c, std::int32_t& markedEventCount);

// Every mark in [first, end) becomes artefact (codes up to 10) or is cleared (the rest).
void MarkRangeArtefact(std::span<std::uint8_t> marks, std::int64_t limit, std::int64_t first, std::int64_t end);

// In [start, end): marks of class a become b; with a = 0 and b = 0 or 5, every mark becomes b.
void ConvertClassInRange(std::span<std::uint8_t> marks, std::int64_t limit, std::uint8_t a, std::uint8_t b,
                         std::int64_t end, std::int64_t start);

// Keep and restore: copies `from` into `to` over GR1's length, as far as both maps reach.
void CopyEventMarks(const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to, std::int64_t gr1Size);

}  // namespace zeph::eventreview

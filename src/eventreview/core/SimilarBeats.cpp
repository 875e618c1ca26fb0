#include "eventreview/core/SimilarBeats.h"

#include "eventreview/core/EventCodes.h"
#include "eventreview/core/EventNavigator.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace zeph::eventreview {

namespace {

constexpr std::int64_t kScanFirst = 300;
constexpr std::int64_t kScanTail = 10000;
constexpr std::int64_t kWalkFirst = 2, kWalkLast = 30;
constexpr std::int64_t kConvertSkip = 30;
constexpr int kArtefactBelow = 90;

using Template = std::array<int, kTemplateLength>;

// The first position of the largest (useMax) or smallest level difference in [first, end).
std::int64_t Extremum(std::span<const std::uint8_t> ld, std::int64_t first, std::int64_t end, bool useMax) {
  std::int64_t at = first;
  for (std::int64_t i = first + 1; i < end; ++i) {
    const int v = ld[static_cast<std::size_t>(i)], best = ld[static_cast<std::size_t>(at)];
    if (useMax ? v > best : v < best) at = i;
  }
  return at;
}

bool HasWindow(std::span<const std::uint8_t> ld, std::int64_t c) {
  return c - kTemplateHalf >= 0 && c + kTemplateHalf <= static_cast<std::int64_t>(ld.size());
}

Template Cut(std::span<const std::uint8_t> ld, std::int64_t c) {
  Template t{};
  for (int i = 0; i < kTemplateLength; ++i) t[i] = ld[static_cast<std::size_t>(c - kTemplateHalf + i)];
  return t;
}

// What the scan works over: the map, GR1's buffer and the level differences all cover it.
struct ScanSpan {
  std::int64_t n;    // the common length
  std::int64_t end;  // the scan stops before it
};
ScanSpan SpanOf(const SimilarityRun& run) {
  const std::int64_t n = std::min(MapLimit(run.marks.size(), run.limit), static_cast<std::int64_t>(run.levelDiff.size()));
  return {n, n - kScanTail};
}

// The template around the click: none when the click lies too near an end of the record.
std::optional<std::int64_t> TemplateCentre(const SimilarityRun& run, bool useMax) {
  const ScanSpan span = SpanOf(run);
  const std::int64_t first = run.clickSample - kTemplateHalf, end = run.clickSample + kTemplateHalf;
  if (first < 0 || end > span.n) return std::nullopt;
  const std::int64_t c = Extremum(run.levelDiff, first, end, useMax);
  if (!HasWindow(run.levelDiff.first(static_cast<std::size_t>(span.n)), c)) return std::nullopt;
  return c;
}

// Step 3.1: over an unmarked stretch p + 2 .. p + 30 the candidate is its largest or smallest
// difference; a mark met on the way (when `stopAtMarks`) ends the walk at its position.
struct Walk {
  std::optional<std::int64_t> stoppedAt;
  std::int64_t centre = 0;
};
Walk WalkStretch(const SimilarityRun& run, std::int64_t p, bool useMax, bool stopAtMarks) {
  Walk walk;
  walk.centre = p + kWalkFirst;
  for (std::int64_t i = p + kWalkFirst; i <= p + kWalkLast; ++i) {
    const int v = run.levelDiff[static_cast<std::size_t>(i)], best = run.levelDiff[static_cast<std::size_t>(walk.centre)];
    if (useMax ? v > best : v < best) walk.centre = i;
    if (stopAtMarks && run.marks[static_cast<std::size_t>(i)] != 0) {
      walk.stoppedAt = i;
      return walk;
    }
  }
  return walk;
}

// The candidate centre at scan position p: with no source class the largest or smallest difference of
// the unmarked stretch after p (a mark that ends the stretch moves p to it plus `afterMark`, and there
// is no candidate); otherwise, at a mark of the source class, the extreme within 15 samples of it.
std::optional<std::int64_t> Candidate(const SimilarityRun& run, std::int64_t& p, bool useMax, bool stopAtMarks,
                                      std::int64_t afterMark) {
  if (run.sourceClass == 0) {
    const Walk walk = WalkStretch(run, p, useMax, stopAtMarks);
    if (!walk.stoppedAt) return walk.centre;
    p = *walk.stoppedAt + afterMark;
    return std::nullopt;
  }
  const std::uint8_t mark = run.marks[static_cast<std::size_t>(p)];
  if (mark == 0 || mark != run.sourceClass) return std::nullopt;
  return Extremum(run.levelDiff, p - kTemplateHalf, p + kTemplateHalf, useMax);
}

void PlaceBeat(std::span<std::uint8_t> marks, std::int64_t c, std::uint8_t code) {
  std::fill(marks.begin() + (c - kTemplateHalf), marks.begin() + (c + kTemplateHalf), std::uint8_t{0});
  marks[static_cast<std::size_t>(c)] = code;
}

SimilarityPlot PlotOf(std::span<const std::uint8_t> ld, std::int64_t c, const Template& t) {
  SimilarityPlot plot;
  plot.candidate = c;
  plot.levels = Cut(ld, c);
  plot.templ = t;
  return plot;
}

bool InsideEnvelope(const SimilarityRun& run, const Template& t, std::int64_t c) {
  const auto inside = [&](std::int64_t at, int reference) {
    const int v = run.levelDiff[static_cast<std::size_t>(at)];
    return v >= reference - run.dnLimit && v <= reference + run.upLimit;
  };
  for (int k = 0; k < kTemplateHalf; ++k)
    if (!inside(c + k, t[kTemplateHalf + k]) || !inside(c - k, t[kTemplateHalf - k])) return false;
  return true;
}

}  // namespace

std::vector<std::uint8_t> BuildLevelDiff(std::span<const std::uint8_t> source, std::int64_t gr1Size) {
  const std::int64_t n = std::clamp<std::int64_t>(gr1Size, 0, static_cast<std::int64_t>(source.size()));
  std::vector<std::uint8_t> ld(static_cast<std::size_t>(n), 128);
  for (std::int64_t i = 0; i < n - 3; ++i) {
    const auto d = static_cast<std::int16_t>(source[static_cast<std::size_t>(i)] - source[static_cast<std::size_t>(i + 3)]);
    ld[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d / 3 + 128);
  }
  return ld;
}

int SimilarityScore(const Template& t, std::span<const std::uint8_t> ld, std::int64_t c) {
  int sum = 0;
  for (int i = 10; i <= 19; ++i) {
    const auto d = static_cast<std::int16_t>(t[i] - ld[static_cast<std::size_t>(c - kTemplateHalf + i)]);
    sum += (255 - std::abs(d)) * 100 / 255;
  }
  return sum / 10;
}

std::int32_t ConvertSimilarBeats(const SimilarityRun& run, std::uint8_t t) {
  const bool useMax = run.band == 1;
  const std::optional<std::int64_t> centre = TemplateCentre(run, useMax);
  if (!centre) return 0;
  const Template templ = Cut(run.levelDiff, *centre);
  const ScanSpan span = SpanOf(run);
  std::int32_t found = 0;
  for (std::int64_t p = kScanFirst; p < span.end; ++p) {
    const std::optional<std::int64_t> candidate = Candidate(run, p, useMax, true, 0);
    if (!candidate) continue;
    const std::int64_t c = *candidate;
    const int score = SimilarityScore(templ, run.levelDiff, c);
    if (run.plot) {
      SimilarityPlot plot = PlotOf(run.levelDiff, c, templ);
      for (int i = 0; i < kTemplateLength; ++i) plot.second[i] = templ[i] - plot.levels[i] + 50;
      plot.text = QString("%1%  T%2%     %3").arg(score).arg(run.similarityFactor).arg(t);
      run.plot(plot);
    }
    const bool convert = t == kArtefact ? score < kArtefactBelow : (t >= 1 && t <= 4 && run.similarityFactor < score);
    if (!convert) continue;
    PlaceBeat(run.marks, c, t);
    if (t != kArtefact) ++found;
    p += kConvertSkip;
  }
  return found;
}

std::int32_t DeleteSimilarBeats(const SimilarityRun& run, std::uint8_t t) {
  const ScanSpan span = SpanOf(run);
  const std::optional<std::int64_t> pMax = TemplateCentre(run, true), pMin = TemplateCentre(run, false);
  if (!pMax || !pMin) return 0;
  const bool useMax = std::abs(*pMax - run.clickSample) <= std::abs(*pMin - run.clickSample);
  const Template templ = Cut(run.levelDiff, useMax ? *pMax : *pMin);
  std::int32_t found = 0;
  for (std::int64_t p = kScanFirst; p < span.end; ++p) {
    // Unmarked stretches stop at a mark only while nothing lay under the cursor; the scan then goes on
    // 16 samples after the mark.
    const std::optional<std::int64_t> candidate = Candidate(run, p, useMax, run.popupBeatCode == 0, kTemplateHalf);
    if (!candidate) continue;
    const std::int64_t c = *candidate;
    const bool inside = InsideEnvelope(run, templ, c);
    if (inside) {
      PlaceBeat(run.marks, c, t);
      ++found;
    }
    if (run.plot) {
      SimilarityPlot plot = PlotOf(run.levelDiff, c, templ);
      for (int i = 0; i < kTemplateLength; ++i) plot.second[i] = templ[i] - run.dnLimit;
      plot.text = QString::number(found);
      run.plot(plot);
    }
  }
  return found;
}

}  // namespace zeph::eventreview

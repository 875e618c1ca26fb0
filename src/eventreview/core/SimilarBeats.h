#pragma once
// Beats that look like a chosen beat, found in the level differences of one ECG channel and
// converted or deleted on the event map: by a similarity score (ConvertSimilarBeats) or by a
// tolerance envelope around the template (DeleteSimilarBeats). The scan covers samples 300 up to
// 10000 before the end of what the map, GR1's buffer and the level differences all cover.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zeph::eventreview {

inline constexpr int kTemplateLength = 30;
inline constexpr int kTemplateHalf = 15;

// Entry i = (s[i] - s[i + 3]) / 3 + 128 (the difference signed, the division truncating) for i below
// n - 3, n the shorter of `source` and GR1's buffer; the last three entries are 128 (no difference).
// Empty when the source is empty.
std::vector<std::uint8_t> BuildLevelDiff(std::span<const std::uint8_t> source, std::int64_t gr1Size);

// One comparison, for the protocol trace window's chart while it is shown.
struct SimilarityPlot {
  std::int64_t candidate = 0;
  std::array<int, kTemplateLength> levels{};    // the level differences around the candidate
  std::array<int, kTemplateLength> second{};    // differences + 50, or the envelope's lower edge
  std::array<int, kTemplateLength> templ{};     // the template
  QString text;                                 // the trace window's panel text
};

struct SimilarityRun {
  std::span<std::uint8_t> marks;
  std::int64_t limit = 0;                 // GrBufferSize of GR1
  std::span<const std::uint8_t> levelDiff;
  std::int64_t clickSample = 0;           // C0: the click's sample (offset 8) plus GR1's scroll position
  std::uint8_t band = 1;                  // 1 upper half: template on the largest difference; 2: smallest
  std::uint8_t sourceClass = 0;           // EditSourceClass; 0 looks at unmarked stretches
  std::uint8_t popupBeatCode = 0;
  std::uint8_t similarityFactor = 95;
  std::uint8_t upLimit = 15, dnLimit = 15;
  std::function<void(const SimilarityPlot&)> plot;  // set while the trace window is shown
};

// Class t 1..4: every candidate scoring above the similarity factor becomes t; t = 5: every candidate
// scoring below 90 becomes artefact. Returns the number converted to 1..4 (artefacts are not counted).
std::int32_t ConvertSimilarBeats(const SimilarityRun& run, std::uint8_t t);

// Every candidate inside the tolerance envelope becomes t (0 deletes). Returns how many.
std::int32_t DeleteSimilarBeats(const SimilarityRun& run, std::uint8_t t);

// The score 0..100 of a candidate centred at c against the template: the middle ten samples' closeness.
int SimilarityScore(const std::array<int, kTemplateLength>& templ, std::span<const std::uint8_t> levelDiff,
                    std::int64_t c);

}  // namespace zeph::eventreview

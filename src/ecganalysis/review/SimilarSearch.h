#pragma once
// The similar-beat search: the slope profile of a stretch picked on the strip is compared with the
// whole record sample by sample; every place whose slopes stay within the tolerance and whose
// amplitude lies within 80 to 120 % of the stretch's is marked as a found beat (code 134, fill 0x80)
// and counted into the last overview row.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/review/ReviewState.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr std::uint8_t kCodeSearched = 167;  // the picked beat's code after a search: no beat code

enum class SearchMode : std::uint8_t { Robust = 1, Normal = 2, Precise = 3 };

// A slope spans four samples: a pattern of fewer than five samples has none to compare.
inline constexpr int kMinSearchPatternSamples = 5;

// The search's own state; the pattern is the review state's SearchPattern (the picked samples of the
// picked channel, a sample value 0 stored as 1, a 0 byte ending them).
struct SimilarSearch {
  std::array<std::uint8_t, kSearchPatternLength> SearchSlopePattern{};
  SearchMode Mode = SearchMode::Normal;
  int SearchTolerance = 0;            // allowed slope difference, both ways (exclusive)
  int TemplateLength = 0;             // slopes of SearchSlopePattern the last search compared (L)
  std::int32_t SearchPosition = 0;    // where the next search continues
  std::vector<std::int16_t> SlopeBuffer;  // (x[i+4] - x[i]) / 4 + 128 of the searched channel
  std::uint8_t SlopeBufferChannel = 0;    // channel SlopeBuffer holds; 0 none
  std::int32_t FoundCount = 0;
};

struct SearchOutcome {
  std::int32_t found = 0;
  bool endOfFile = false;  // the search started at the end of the record: "EndOfFile" in the detail panel
};

// Searches channel 1 or 2 from SearchPosition to the end of the record for r.SearchPattern. The
// picked beat's code r.SelectedBeatCode (0 when the pattern was taken from free samples) decides:
// without one only spans of unmarked samples are compared. A hit on a beat takes its code; afterwards
// a non-zero code becomes 167, so the class-wide deletion touches only picked beats. Row 20 gets the
// name "Founded" and the count; its density counts the hits.
SearchOutcome SearchSimilarBeats(AnalysisEngineState& s, ReviewState& r, SimilarSearch& search, int channel);

// Status bar text after a search: "Founded : n".
QString FoundStatusText(std::int32_t found);
// The detail panel's text when a continued search starts at the end of the record.
inline constexpr const char* kSearchEndOfFile = "EndOfFile";

}  // namespace zeph::ecganalysis

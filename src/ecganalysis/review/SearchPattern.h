#pragma once
// The start of the similarity search: the first pick's samples become the search pattern, and the
// backup copy of the marks is brought up to date without the pick mark in it.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/review/ReviewState.h"

namespace zeph::ecganalysis {

// Fills r.SearchPattern with the samples strictly inside the first pick that lie in the strip window,
// from the picked channel, a zero sample stored as 1 and the pattern ended by a 0; refreshes the
// backup copy unless it is current, gives the picked sample back its old byte there, and clears the
// overview row of found beats. Returns the pattern's length; 0 (and nothing changed) without a pick.
int PrepareSimilaritySearch(AnalysisEngineState& s, ReviewState& r);

}  // namespace zeph::ecganalysis

#pragma once
// The overview rows and the heart-rate trend follow the width the rows are shown at: their columns are
// made again from the mark stream when the rows' width changes, so the whole record always spans them
// however late the window reached its size.
#include "ecganalysis/engine/AnalysisEngine.h"

namespace zeph::ecganalysis {

// Makes the columns of the overview rows and of the trend for rows `width` pixels wide (at most the
// columns the rows keep), unless they are made for that width already: VES, SVES, found beats and artefact zones counted into their columns
// again (row 20 counts the print marks instead while `printMarkRow`), the series, PM beats, pauses,
// extremes and heart rate passed again (they leave the marks as they are). Every row keeps its count,
// a print flag covers the same stretch of the record as before, and the night band is the clock's again
// (its pictures are laid out for the new columns).
void FitOverviewColumns(AnalysisEngine& engine, int width, bool printMarkRow);

}  // namespace zeph::ecganalysis

#pragma once
// The printed apnoea summary page below its page header: "FULL APNOEA ANALYSIS", the count table by
// duration band and class with the events per hour, and the list of SO2, breath-rate, pulse-rate,
// time and threshold parameters. The event and breath-rate trends go right of the table, from
// PrintInsetLeft and PrintInsetTop, which this page sets.
#include "diagrams/core/ApnoeaResults.h"
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"

#include <optional>

namespace zeph::diagrams {

struct PulseRange {
  int min = 0, max = 0;
};

struct ApnoeaPageValues {
  ApnoeaCountTable table{};
  int saturationMin = 100, saturationMax = 0;
  std::optional<PulseRange> pulse;  // none: printed as "-"
  int tachycardiaLimit = 120, bradycardiaLimit = 40;
};

// The pulse-rate extremes of the last R-peak pass, none when that pass found no beat (its extremes
// then stand at their starting values, 300 and 0) or no pass ran over this study's ECG.
std::optional<PulseRange> MeasuredPulseRange(int minPulseRate, int maxPulseRate);

// `summary` gives the indexes, seconds, breath rates and thresholds; its table layout cells are
// rewritten for the page.
void DrawApnoeaSummaryPage(DiagramSurface& surface, DiagramFrame& frame, ApnoeaSummaryRecord& summary,
                           const ApnoeaPageValues& values);

}  // namespace zeph::diagrams

/*
 * Turns the first pick on the strip into the similarity search's pattern and readies the marks for
 * a new search. The pattern bytes come from the picked channel, the backup copy of the marks loses
 * the pick mark, and the found-beats row starts empty.
 */
#include "ecganalysis/review/SearchPattern.h"

#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/review/StripRender.h"

#include <algorithm>

namespace zeph::ecganalysis {

int PrepareSimilaritySearch(AnalysisEngineState& s, ReviewState& r) {
  if (!s.RecordLoaded || r.SelectionCount == 0) return 0;
  const SelectionSpan& span = r.SelectionSpans[0];
  const auto& samples = s.ChannelSamples(r.SelectedChannel == 2 ? 2 : 1);
  const std::int64_t length = std::min(static_cast<std::int64_t>(samples.size()), static_cast<std::int64_t>(s.MarkStream.size()));
  const SampleRange window = VisibleSamples(r.Strip, length);

  r.SearchPattern.fill(0);
  int count = 0;
  std::int64_t pickedSample = -1;
  // Only samples strictly inside the span and inside the visible window are taken. A span from 100
  // to 104 gives samples 101, 102 and 103.
  for (std::int64_t i = std::max<std::int64_t>(window.first, span.Start + 1); i < std::min<std::int64_t>(window.end, span.End); ++i) {
    // Stopping at 53 bytes leaves the last byte, zeroed by the fill, as the terminator.
    if (count == kSearchPatternLength - 1) break;  // the last byte ends the pattern
    // A zero sample is stored as 1 so that it is not read as the pattern's end.
    r.SearchPattern[count++] = std::max<std::uint8_t>(samples[i], 1);
    if (s.MarkStream[i] == kCodePicked) pickedSample = i;
  }
  // The backup is refreshed before the restore below, so the picked sample's old byte goes into a
  // current copy.
  if (!r.BackupCurrent) s.BackupMarkStream = s.MarkStream;
  if (pickedSample >= 0 && pickedSample < static_cast<std::int64_t>(s.BackupMarkStream.size()))
    s.BackupMarkStream[pickedSample] = r.SelectedBeatCode != 0 ? r.SelectedBeatCode : r.SelectedFreeByte;
  s.ClearRow(kRowFound);
  r.SearchEnabled = false;
  r.BackupCurrent = false;
  return count;
}

}  // namespace zeph::ecganalysis

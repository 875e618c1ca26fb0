/*
 * Handles clicks that pick beats on the strip. PickOnStrip builds a span of W samples either side
 * of the clicked column with PickSpan, takes the earliest beat in it, or, if none, refuses inside
 * an artefact zone and otherwise places the pick on the nearest free sample from FreeSampleNear.
 * The chosen MarkStream byte is overwritten with kCodePicked, the span is appended to
 * ReviewState's SelectionSpans, and UpdateArtefactSpan recomputes whether the artefact command
 * applies to the picks.
 */
#include "ecganalysis/review/StripSelection.h"

#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/review/StripRender.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

bool IsPickedOrFound(std::uint8_t b) { return b == kCodePicked || b == kCodeFound; }

// The beat whose window holds samples before `end`: the nearest beat code from end - 1 down to 1.
std::int64_t BeatBefore(MarkSpan marks, std::int64_t end) {
  // Index 0 is never returned; -1 means no beat, pick or find lies in [1, end).
  for (std::int64_t i = std::min<std::int64_t>(end, static_cast<std::int64_t>(marks.size())) - 1; i >= 1; --i)
    if (IsBeatCode(marks[i]) || IsPickedOrFound(marks[i])) return i;
  return -1;
}

// The sample nearest to `c` inside [first, end) whose byte may take a free pick; -1 when none.
std::int64_t FreeSampleNear(MarkSpan marks, std::int64_t c, std::int64_t first, std::int64_t end) {
  // Searches outward: distance 0 tests c twice, then c - 1 before c + 1, so ties go to the earlier
  // sample; the loop ends once both sides have left [first, end).
  for (std::int64_t distance = 0; c - distance >= first || c + distance < end; ++distance) {
    for (const std::int64_t i : {c - distance, c + distance})
      if (i >= first && i < end && HoldsNoMark(marks[i])) return i;
  }
  return -1;
}

void UpdateArtefactSpan(ReviewState& r, std::int64_t length) {
  // The span is cleared first, so it reads 0..0 whenever the command is off. The command is
  // enabled only with exactly two picks that both show a highlight run, the first being span 0;
  // the span then runs from the earlier-starting pick's start to the other's end.
  r.ArtefactSpanStart = r.ArtefactSpanEnd = 0;
  const auto runs = HighlightRuns(r, length, FirstSpanInView(r));
  r.ArtefactItemEnabled = r.SelectionCount == 2 && runs.size() == 2 && runs[0].span == 0;
  if (!r.ArtefactItemEnabled) return;
  const SelectionSpan& a = r.SelectionSpans[0];
  const SelectionSpan& b = r.SelectionSpans[1];
  r.ArtefactSpanStart = a.Start <= b.Start ? a.Start : b.Start;
  r.ArtefactSpanEnd = a.Start <= b.Start ? b.End : a.End;
}

}  // namespace

bool HoldsNoMark(std::uint8_t b) {
  // Zero plus the five fill values that FillColour gives a colour.
  return b == 0 || b == kFillNn || b == kFillVes || b == kFillSves || b == kFillPm || b == 0x80;
}

SelectionSpan PickSpan(const ReviewState& r, int column, int w, std::uint8_t channel, std::int64_t length) {
  const int d = std::max<int>(r.Strip.Decimation, 1);
  const std::int64_t p = r.Strip.Position;
  // The offsets are whole columns: with Decimation 4, position 1000, column 10 and w 30, w/d is 7,
  // so start = 3*4+1000 = 1012 and end = 17*4+1000 = 1068, before clamping into [0, length].
  const std::int64_t start = static_cast<std::int64_t>(column - w / d) * d + p;
  const std::int64_t end = static_cast<std::int64_t>(column + w / d) * d + p;
  return {static_cast<std::int32_t>(std::clamp<std::int64_t>(start, 0, length)),
          static_cast<std::int32_t>(std::clamp<std::int64_t>(end, 0, length)), channel};
}

PickOutcome PickOnStrip(AnalysisEngineState& s, ReviewState& r, int x, std::uint8_t channel, const QRect& plot) {
  // Refuses before any state is touched, so a full list leaves the strip as it was.
  if (r.SelectionCount >= kMaxSelectionSpans) return PickOutcome::Full;
  MarkSpan marks = s.MarkStream;
  const std::int64_t length = static_cast<std::int64_t>(marks.size());
  r.ZoneStart = r.ZoneEnd = 0;
  r.SelectedChannel = channel;
  // A template channel from the other trace is dropped once this trace is clicked.
  if (r.TemplateChannel != channel) r.TemplateChannel = 0;

  const int column = x - plot.left();
  const SelectionSpan span = PickSpan(r, column, s.W(), channel, length);
  PickOutcome outcome = PickOutcome::Beat;
  std::int64_t picked = -1;
  // The earliest beat in the span wins, not the one nearest the click.
  for (std::int64_t j = span.Start; j < span.End; ++j) {
    if (IsBeatCode(marks[j])) {
      picked = j;
      break;
    }
  }
  if (picked >= 0) {
    r.SelectedBeatCode = marks[picked];
  } else {
    const std::int64_t beat = BeatBefore(marks, span.End);
    // With no beat in the span, the beat before its end is checked kBradycardiaOffset bytes on for
    // kArtefactZone; if so, the function warns and returns with MarkStream unchanged.
    if (beat >= 0 && beat + kBradycardiaOffset < length && marks[beat + kBradycardiaOffset] == kArtefactZone) {
      r.ArtefactWarning = true;
      return PickOutcome::ArtefactZone;
    }
    // A free pick only replaces a byte without meaning of its own: a record's value bytes or a
    // marker turned into 101 would change a record or lose a marker.
    const std::int64_t clicked = std::clamp<std::int64_t>(r.Strip.Position + static_cast<std::int64_t>(column) * r.Strip.Decimation,
                                                          0, length - 1);
    // The search end is widened to clicked + 1, so the clicked sample is searched even when the
    // span ends at or before it.
    picked = FreeSampleNear(marks, clicked, span.Start, std::max<std::int64_t>(span.End, clicked + 1));
    if (picked < 0) return PickOutcome::NoFreeSample;
    // SelectedBeatCode 0 marks the pick as free; SelectedFreeByte keeps the byte it overwrites.
    r.SelectedBeatCode = 0;
    r.SelectedFreeByte = marks[picked];
    outcome = PickOutcome::FreeSample;
  }
  marks[picked] = kCodePicked;
  r.SelectedBeatColumn = static_cast<std::uint16_t>(s.ColumnOf(picked));
  r.SelectionSpans[r.SelectionCount++] = span;
  // More than one pick turns off the similarity search.
  if (r.SelectionCount > 1) r.SearchEnabled = false;
  UpdateArtefactSpan(r, length);
  return outcome;
}

std::uint8_t ChannelOfBackgroundClick(int y, const QRect& plot) {
  const int middle = plot.top() + plot.height() / 2;
  if (y < middle) return 1;
  if (y > middle) return 2;
  return 0;
}

}  // namespace zeph::ecganalysis

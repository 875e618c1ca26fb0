/*
 * Draws both ECG channels into their bands and then redraws the picks over them. DrawStripTraces
 * clamps the strip window to the record with VisibleSamples and seeds a running colour with
 * ColourBefore. Each sample is then mapped through SampleColour, StripColumn and TraceY into two
 * TraceBuilders, one per channel, whose coloured runs are drawn after the navy index line. Samples
 * whose mark yields no colour are skipped, so the trace joins straight across them. HighlightRuns,
 * starting at FirstSpanInView, chooses which selection spans of ReviewState are drawn again in the
 * highlight colour at pen width 2.
 */
#include "ecganalysis/review/StripRender.h"

#include "viewer/core/EcgGrid.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zeph::ecganalysis {
namespace {

// A byte counts as a record value byte only when every bit of kRecordValueBits is set in it.
bool IsValueByte(std::uint8_t b) { return (b & kRecordValueBits) == kRecordValueBits; }

// Collects one trace as runs of one colour; a run starts at the last point of the run before it,
// so the line stays joined where the colour changes.
class TraceBuilder {
 public:
  // A run opens on the first point and on every colour change, starting from a copy of the
  // previous run's last point: points A and B in blue, then C in red, give the runs [A,B] and
  // [B,C].
  void add(QPoint point, const QColor& colour) {
    if (runs_.empty() || runs_.back().colour != colour) {
      Run run{colour, {}};
      if (!runs_.empty()) run.points.append(runs_.back().points.back());
      runs_.push_back(std::move(run));
    }
    runs_.back().points.append(point);
  }
  void draw(QPainter& painter, int width) const {
    for (const Run& run : runs_) {
      painter.setPen(QPen(run.colour, width));
      // The polyline leaves out its last pixel; the point completes it.
      if (run.points.size() > 1) painter.drawPolyline(run.points);
      painter.drawPoint(run.points.back());
    }
  }

 private:
  struct Run {
    QColor colour;
    QPolygon points;
  };
  std::vector<Run> runs_;
};

}  // namespace

// The shortest of the three spans, so any index below Length is in range for all of them.
std::int64_t StripRecord::Length() const {
  return static_cast<std::int64_t>(std::min({channel1.size(), channel2.size(), marks.size()}));
}

std::optional<QColor> FillColour(std::uint8_t fill) {
  switch (fill) {
    case kFillNn: return QColor(0, 0, 255);
    case kFillVes: return QColor(255, 0, 0);
    case kFillSves: return QColor(228, 108, 232);
    case kFillPm: return QColor(255, 128, 0);
    case 0x80: return QColor(0, 128, 0);
    default: return std::nullopt;
  }
}

std::optional<QColor> SampleColour(std::uint8_t mark, std::optional<QColor> previous) {
  // A zero mark is black, a value byte inherits `previous` (which may itself be none), and any
  // other byte takes its class fill colour, or none when that fill is not one of the five
  // FillColour knows.
  if (mark == 0) return QColor(Qt::black);
  if (IsValueByte(mark)) return previous;
  return FillColour(ClassBits(mark));
}

std::optional<QColor> ColourBefore(std::span<const std::uint8_t> marks, std::int64_t sample) {
  // Walks back from sample - 1 past value bytes; the first byte that yields a colour wins, and
  // black is returned when none does or when sample is 0.
  sample = std::min<std::int64_t>(sample, static_cast<std::int64_t>(marks.size()));
  for (std::int64_t s = sample - 1; s >= 0; --s) {
    const std::uint8_t b = marks[s];
    if (IsValueByte(b)) continue;
    if (auto colour = SampleColour(b, std::nullopt)) return colour;
  }
  return QColor(Qt::black);
}

// Sample 0 lands on band.bottom() and 255 on the top row; with a band height of 101, sample 128
// gives bottom - 128*100/255 = bottom - 50.
int TraceY(const QRect& band, std::uint8_t sample) { return band.bottom() - sample * (band.height() - 1) / 255; }

int MicrovoltsOfRows(const QRect& band, int rows) {
  if (band.height() <= 1) return 0;
  // Inverts TraceY's scale: rows stand for rows*255/(height-1) sample units, which are converted
  // to microvolts through EcgUnitsPerMv and rounded.
  return static_cast<int>(std::lround(rows * 255 * 1000 / (zeph::viewer::EcgUnitsPerMv * (band.height() - 1))));
}

SampleRange VisibleSamples(const StripView& view, std::int64_t length) {
  // Both ends are clamped into [0, length] and the end is never below the first, so a position
  // past the record gives an empty range.
  const std::int64_t first = std::clamp<std::int64_t>(view.Position, 0, length);
  const std::int64_t end = std::clamp<std::int64_t>(static_cast<std::int64_t>(view.Position) + view.Samples(), first, length);
  return {first, end};
}

std::vector<HighlightRun> HighlightRuns(const ReviewState& r, std::int64_t length, int firstSpan) {
  std::vector<HighlightRun> runs;
  // An all-zero first span means no picks. A span's drawn samples start at Start + 1, and the scan
  // stops at the first span with nothing in view or after a span that reaches the window's end.
  if (r.SelectionSpans[0].Start == 0 && r.SelectionSpans[0].End == 0) return runs;
  const SampleRange window = VisibleSamples(r.Strip, length);
  for (int k = std::max(firstSpan, 0); k < kMaxSelectionSpans; ++k) {
    const SelectionSpan& span = r.SelectionSpans[k];
    const std::int64_t first = std::max<std::int64_t>(static_cast<std::int64_t>(span.Start) + 1, window.first);
    const std::int64_t end = std::min<std::int64_t>(span.End, window.end);
    if (first >= end) break;
    runs.push_back({k, {first, end}});
    if (span.End >= window.end) break;  // the scan never passes this span's end
  }
  return runs;
}

int FirstSpanInView(const ReviewState& r) {
  // The window end here is not clipped to the record, and a span counts only when it starts
  // strictly after the position and ends before that end.
  const std::int64_t windowEnd = static_cast<std::int64_t>(r.Strip.Position) + r.Strip.Samples();
  for (int k = 0; k < r.SelectionCount && k < kMaxSelectionSpans; ++k) {
    const SelectionSpan& span = r.SelectionSpans[k];
    if (span.Start > r.Strip.Position && span.End < windowEnd) return k;
  }
  return r.SelectionCount;
}

void DrawStripTraces(QPainter& painter, const QRect& plot, const StripBands& bands, const StripRecord& record,
                     const ReviewState& r) {
  const StripView& view = r.Strip;
  const std::int64_t length = record.Length();
  const SampleRange window = VisibleSamples(view, length);
  // Nothing is drawn when no sample of the record falls in the window or the plot has no width.
  if (window.first >= window.end || plot.width() <= 0) return;
  const int left = plot.left();
  TraceBuilder upper, lower;
  // Seeding with the colour before the window lets value bytes at the window's start keep the
  // colour they had off screen.
  std::optional<QColor> previous = ColourBefore(record.marks, window.first);
  for (std::int64_t s = window.first; s < window.end; ++s) {
    const std::optional<QColor> colour = SampleColour(record.marks[s], previous);
    // `previous` changes only on samples that draw, so a run of value bytes carries the last drawn
    // colour.
    if (!colour) continue;
    previous = colour;
    // With Decimation above 1, several samples share a column and each still adds a point, giving
    // the vertical spread within the column.
    const int x = left + StripColumn(view, s);
    upper.add({x, TraceY(bands.channel1, record.channel1[s])}, *colour);
    lower.add({x, TraceY(bands.channel2, record.channel2[s])}, *colour);
  }
  painter.setPen(kNavy);
  painter.drawLine(left, plot.bottom(), left + StripColumn(view, window.end - 1), plot.bottom());
  upper.draw(painter, 1);
  lower.draw(painter, 1);

  // The picks, on the trace of the channel each was made on.
  for (const HighlightRun& run : HighlightRuns(r, length, FirstSpanInView(r))) {
    const std::uint8_t channel = r.SelectionSpans[run.span].Channel;
    // Picks made with channel 0 or any other value get no highlight.
    if (channel != 1 && channel != 2) continue;
    TraceBuilder highlight;
    const auto& samples = channel == 1 ? record.channel1 : record.channel2;
    const QRect& band = channel == 1 ? bands.channel1 : bands.channel2;
    for (std::int64_t s = run.samples.first; s < run.samples.end; ++s)
      highlight.add({left + StripColumn(view, s), TraceY(band, samples[s])}, kHighlightColour);
    highlight.draw(painter, 2);
  }
}

}  // namespace zeph::ecganalysis

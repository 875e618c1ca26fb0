/*
 * Draws GR1's event strip on a canvas. DrawEventStrip clears it, tints the night band and resolves
 * the class from the combo item. For an extreme it looks for the first sample holding that byte to
 * scroll to; otherwise it frames the selected range (code classes only) and draws one tick per
 * matching mark in the class colour, returning the count and colours. Ticks and the extreme search
 * share one span of the buffer. RepaintStrip redraws everything but the ticks, and DrawStripCursor
 * clears and redraws only the top rows.
 */
#include "eventreview/core/EventStrip.h"

#include "eventreview/core/EventNavigator.h"

#include <algorithm>

namespace zeph::eventreview {

using zeph::platform::Canvas;

namespace {

const QColor kWhite(Qt::white);
const QColor kBlue(0, 0, 0xFF);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kClRed(0xFF, 0, 0);
const QColor kClGreen(0, 0x80, 0);

// The strip's span of GR1's buffer that the map also covers.
struct Span {
  std::int64_t first, end;
};
// The span starts at sample 300 and ends at the smaller of gr1Size - 10000 and MapLimit of the
// map: gr1Size 50000 with MapLimit giving 50000 yields [300, 40000).
Span StripSpan(const StripView& v) {
  return {kStripFirstSample, std::min(v.gr1Size - kStripTailSamples, MapLimit(v.marks.size(), v.gr1Size))};
}

void ClearStrip(Canvas& canvas) {
  canvas.pen.mode = zeph::platform::PenMode::Copy;
  canvas.brush = {kWhite};
  canvas.pen.color = kWhite;
  canvas.Rectangle(0, 0, canvas.width(), canvas.height());
}

void DrawRangeFrame(Canvas& canvas, const StripView& v) {
  // Equal ends mean no selection; the frame starts at row 7, below the cursor triangle's rows.
  if (v.selStart == v.selEnd) return;
  canvas.pen.color = kBlue;
  canvas.pen.width = 2;
  canvas.Rectangle(v.selStart, 7, v.selEnd, canvas.height() - 1);
  // The width goes back to 1 so the ticks drawn afterwards are one pixel wide.
  canvas.pen.width = 1;
}

void DrawNightBand(Canvas& canvas, const StripView& v, double scale, QColor colour) {
  canvas.brush = {colour};
  canvas.pen.color = kWhite;
  // Night bounds are in samples; dividing by samples per pixel gives pixels, e.g. 36000 at scale
  // 120 is x 300. The white pen leaves no visible outline.
  canvas.Rectangle(static_cast<int>(v.nightStart / scale), 0, static_cast<int>(v.nightEnd / scale), canvas.height());
  // The brush goes back to white for later rectangles.
  canvas.brush = {kWhite};
}

}  // namespace

std::int32_t CountInMap(std::span<const std::uint8_t> marks, const EventClass& c) {
  return static_cast<std::int32_t>(std::count_if(marks.begin(), marks.end(), [&c](std::uint8_t b) { return c.matches(b); }));
}

std::int32_t DrawStripTicks(Canvas* canvas, const StripView& v, const EventClass& c) {
  const Span span = StripSpan(v);
  // Without a canvas the ticks are only counted, so the width here only feeds x, which is then
  // never used.
  const double scale = static_cast<double>(StripSamplesPerPixel(v.gr1Size, canvas ? canvas->width() : 1));
  const bool ves = c.kind == EventClass::Kind::Code && c.value == kVes;
  // VES ticks run from row 8 to three rows above the bottom, all others from row 6 to two rows
  // above it.
  const int top = ves ? 8 : 6;
  const int bottom = canvas ? (ves ? canvas->height() - 3 : canvas->height() - 2) : 0;
  std::int32_t count = 0;
  for (std::int64_t p = span.first; p < span.end; ++p) {
    if (!c.matches(v.marks[static_cast<std::size_t>(p)])) continue;
    ++count;
    if (!canvas) continue;
    // Sample to pixel by truncation: sample 12345 at 100 samples per pixel lands on x 123.
    const int x = static_cast<int>(static_cast<double>(p) / scale);
    canvas->MoveTo(x, top);
    canvas->LineTo(x, bottom);
  }
  return count;
}

std::optional<std::int64_t> FindStripExtreme(const StripView& v, std::uint8_t byte) {
  const Span span = StripSpan(v);
  for (std::int64_t p = span.first; p < span.end; ++p)
    if (v.marks[static_cast<std::size_t>(p)] == byte) return p;
  return std::nullopt;
}

StripResult DrawEventStrip(Canvas& canvas, const StripView& v, const QString& classText, int languageIndex,
                           QColor previousPenColor) {
  StripResult result;
  // The previous pen colour is returned unchanged when no class is found or an extreme is
  // searched.
  result.penColor = previousPenColor;
  const double scale = static_cast<double>(StripSamplesPerPixel(v.gr1Size, canvas.width()));
  ClearStrip(canvas);
  DrawNightBand(canvas, v, scale, kNightBandColor);
  result.eventClass = StripClass(classText, languageIndex);
  // With no class the strip stays cleared with its night band, and the count stays 0.
  if (!result.eventClass) return result;
  const EventClass& c = *result.eventClass;
  if (c.kind == EventClass::Kind::Extreme) {
    // The scroll is the sample's offset from the span's start: a byte at 5300 gives 5000. When
    // none is found extremeScroll stays empty and no ticks are drawn.
    if (auto p = FindStripExtreme(v, c.value)) result.extremeScroll = static_cast<std::int32_t>(*p - kStripFirstSample);
    return result;
  }
  if (c.kind == EventClass::Kind::Code) DrawRangeFrame(canvas, v);
  canvas.pen.color = c.color;
  result.countColor = c.color;
  // Print ticks leave the strip pen green while the count keeps the class colour.
  result.penColor = c.kind == EventClass::Kind::Print ? kClGreen : c.color;
  result.count = DrawStripTicks(&canvas, v, c);
  return result;
}

void RepaintStrip(Canvas& canvas, const StripView& v, float stripScale, QColor penColor) {
  ClearStrip(canvas);
  DrawRangeFrame(canvas, v);
  // A zero scale means no class has been drawn yet, so the band has no pixel position.
  if (stripScale != 0) DrawNightBand(canvas, v, stripScale, kSilver);
  canvas.pen.color = penColor;
}

void DrawStripCursor(Canvas& canvas, int x, bool classBoxRed) {
  canvas.pen.mode = zeph::platform::PenMode::Copy;
  canvas.pen.color = kWhite;
  canvas.brush = {kWhite};
  // Only the top rows are cleared, so the ticks below them stay.
  canvas.Rectangle(0, 0, canvas.width(), 6);
  canvas.pen.color = classBoxRed ? kBlue : kClRed;
  // Outline of a downward triangle with its base on row 1 from x-3 to x+3 and its apex at (x, 5);
  // the two extra strokes fill its middle.
  canvas.MoveTo(x - 3, 1);
  canvas.LineTo(x, 5);
  canvas.LineTo(x + 3, 1);
  canvas.LineTo(x - 3, 1);
  canvas.MoveTo(x, 5);
  canvas.LineTo(x - 1, 1);
  canvas.MoveTo(x + 1, 1);
  canvas.LineTo(x, 5);
}

}  // namespace zeph::eventreview

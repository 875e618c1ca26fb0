#include "ecganalysis/report/ReportStrip.h"

#include "viewer/core/EcgGrid.h"

#include <algorithm>
#include <cmath>

namespace zeph::ecganalysis {
namespace {

using platform::PageCanvas;

int Trunc(double value) { return static_cast<int>(value); }

// The pen of the pulse, the trace and the ticks, in dots; a trace kept off a row keeps its half off too.
constexpr int kStripPenWidth = 3;
constexpr int kHalfPen = kStripPenWidth / 2 + 1;

// The rows of the strip's two bands that hold texts, which no trace runs over: the beat letters at the
// first channel's top, and at the second channel's bottom the event's length over the RR and
// heart-rate rows.
struct StripRows {
  int figureSize = 8;    // points of the letters and figures
  int lettersTop = 0;    // the letters' top, 20 dots under the first band's top
  int lettersBottom = 0;
  int lengthTop = 0;     // the event's length, one line over the RR row
  int rrTop = 0;         // the RR row; the rate row under it
  int rateTop = 0;
  int line = 0;          // the line under the RR figures
  int figureHeight = 0;
};

StripRows RowsOf(PageCanvas& canvas, const ReportContext& c, const ReportStrip& strip, const ReportRect& b,
                 StripChannel channel) {
  const double dY = c.geometry.PrintDotsPerMmY;
  const int size = canvas.font.size;
  StripRows rows;
  rows.figureSize = strip.Speed == 25 ? 8 : 6;
  canvas.font.size = rows.figureSize;
  const int h = rows.figureHeight = canvas.FontHeight();
  canvas.font.size = size;
  // The second band is the first moved down by its height.
  const int firstTop = channel == StripChannel::First ? b.top : b.top - b.Height();
  rows.lettersTop = firstTop + 20;
  rows.lettersBottom = rows.lettersTop + h;
  rows.rrTop = Trunc(b.bottom - 3 * h - dY);
  rows.rateTop = Trunc(b.bottom - 2 * h + dY);
  rows.line = b.bottom - 2 * h;
  rows.lengthTop = Trunc(rows.rrTop - h - dY);
  return rows;
}

// The rows a channel's trace may take: the first channel's band under the letters, the second's over
// its figures (and over the event's length where the strip prints one).
struct TraceRoom {
  int top = 0, bottom = 0;
  int Height() const { return bottom - top; }
};

TraceRoom RoomOf(const StripRows& rows, const ReportStrip& strip, StripChannel channel, const ReportRect& b) {
  const int top = channel == StripChannel::First ? rows.lettersBottom + kHalfPen : b.top;
  int bottom = b.bottom;
  if (channel == StripChannel::Second) bottom = (strip.EventValue != 0 ? rows.lengthTop : rows.rrTop) - kHalfPen;
  return {std::min(top, b.bottom), std::clamp(bottom, std::min(top, b.bottom), b.bottom)};
}

// The trace at the gain of its calibration pulse: `gain` millimetres to the 53.5 sample units of a
// millivolt, the strip's range of samples centred in its room and cut at the room's edges.
struct StripScale {
  double unitDots = 0;  // dots per sample unit
  double lowest = 0;    // the y of sample value 0, before the cut
  TraceRoom room;
  int Y(std::uint8_t sample) const {
    return std::clamp(static_cast<int>(std::lround(lowest - sample * unitDots)), room.top, room.bottom);
  }
};

StripScale ScaleFor(const ReportContext& c, std::span<const std::uint8_t> samples, int gain, const TraceRoom& room) {
  StripScale scale;
  scale.unitDots = gain * c.geometry.PrintDotsPerMmY / viewer::EcgUnitsPerMv;
  scale.room = room;
  int lowest = 255, highest = 0;
  for (const std::uint8_t sample : samples) {
    lowest = std::min<int>(lowest, sample);
    highest = std::max<int>(highest, sample);
  }
  const double middle = samples.empty() ? 0 : (lowest + highest) / 2.0;
  scale.lowest = room.bottom - room.Height() / 2.0 + middle * scale.unitDots;
  return scale;
}

void DrawCalibrationPulse(PageCanvas& canvas, const ReportContext& c, int gain, StripChannel channel,
                          const ReportRect& b) {
  const double dY = c.geometry.PrintDotsPerMmY;
  const int mid = b.bottom - b.Height() / 2;
  const int cx = Trunc(b.left - 8 * dY);
  // Rounded, as the trace is, so that the pulse and a 1 mV wave stand within a dot of each other.
  const int top = mid - static_cast<int>(std::lround(gain * dY));
  canvas.MoveTo(cx, mid);
  canvas.LineTo(Trunc(cx + 2 * dY), mid);
  canvas.LineTo(Trunc(cx + 2 * dY), top);
  canvas.LineTo(Trunc(cx + 4 * dY), top);
  canvas.LineTo(Trunc(cx + 4 * dY), mid);
  canvas.LineTo(Trunc(cx + 6 * dY), mid);
  const QString text = c.Text(channel == StripChannel::First ? words::kChannel1 : words::kChannel2);
  canvas.TextOut(Trunc(cx + 2 * dY), Trunc(mid - gain * dY - 2 * canvas.FontHeight()), text);
}

// The heading over the first channel, each text at its place from the page's left margin: the time at
// 0 mm, the heart rate at 25, the event's name at 70, the speed at 130 and the gain at 145. Where the
// strip is narrower than those places (117 mm on a page across), a text moves left until it ends a
// gap before the one right of it, the gain at the strip's right end.
void DrawStripHeading(PageCanvas& canvas, const ReportContext& c, const ReportStrip& strip, const ReportRect& b) {
  struct HeadingText {
    QString text;
    int size;
    double mm;
  };
  const HeadingText texts[] = {{strip.TimeText, 10, 0},
                               {strip.HrText + c.Text(words::kBpmAfterRate), 10, 25},
                               {strip.EventName, 10, 70},
                               {QString::number(strip.Speed) + "mm/s", 8, 130},
                               {QString::number(strip.Gain) + "mm/mV", 8, 145}};
  const ReportGeometry& g = c.geometry;
  const double dX = g.PrintDotsPerMmX, dY = g.PrintDotsPerMmY;
  const int gap = Trunc(3 * dX), size = canvas.font.size;
  int limit = b.right;  // where the text placed next ends at the latest
  for (auto text = std::rbegin(texts); text != std::rend(texts); ++text) {
    canvas.font.size = text->size;
    const int place = Trunc(g.ReportLeftMargin + text->mm * dX);
    const int x = std::max(b.left, std::min(place, limit - canvas.TextWidth(text->text)));
    canvas.TextOut(x, Trunc(b.top - canvas.FontHeight() - dY), text->text);
    limit = x - gap;
  }
  canvas.font.size = size;
}

// Draws the trace and returns the x of the event mark.
int DrawTrace(PageCanvas& canvas, std::span<const std::uint8_t> samples, const ReportStrip& strip,
              const StripScale& scale, double dotsPerSample, const ReportRect& b) {
  int markX = std::min(b.right, Trunc(b.left + strip.MarkIndex * dotsPerSample));
  if (samples.empty()) return markX;
  canvas.MoveTo(b.left, scale.Y(samples[0]));
  double x = 0;
  for (std::size_t p = 0; b.right - b.left > x; ++p) {
    if (static_cast<std::int64_t>(p) == strip.MarkIndex) markX = Trunc(b.left + x);
    canvas.LineTo(Trunc(b.left + x), scale.Y(samples[p]));
    if (p + 1 == samples.size()) break;
    x += dotsPerSample;
  }
  return markX;
}

struct BeatLetter {
  QString letter;
  bool bold;
};

BeatLetter LetterOf(std::uint8_t code) {
  switch (code) {
    case kCodeVes: return {QStringLiteral("V"), true};
    case kCodeSves: return {QStringLiteral("S"), true};
    case kCodePm: return {QStringLiteral("P"), false};
    default: return {QStringLiteral("N"), false};
  }
}

// Beat letters at the top of the first channel's band, RR and heart-rate figures centred between the
// beats above and under the line at B - 2h, a tick at each beat.
void DrawBeatFigures(PageCanvas& canvas, const ReportContext& c, const ReportRecord& record, const StripRows& rows,
                     std::size_t sampleCount, const ReportStrip& strip, double dotsPerSample, const ReportRect& b) {
  const double dY = c.geometry.PrintDotsPerMmY;
  canvas.font.size = rows.figureSize;
  const int h = rows.figureHeight;
  bool seen = false;
  std::int64_t count = 0;
  int previousX = 0;
  for (std::size_t p = 0; p < sampleCount; ++p) {
    const double x = b.left + p * dotsPerSample;
    const std::int64_t q = strip.StartSample + static_cast<std::int64_t>(p);
    if (x > b.right || !record.Inside(q)) break;
    if (seen) ++count;
    const std::uint8_t code = record.At(q);
    if (!IsBeatCode(code)) continue;
    const int thisX = Trunc(x);
    if (p * dotsPerSample > canvas.TextWidth(QStringLiteral("N"))) {
      const BeatLetter letter = LetterOf(code);
      SetReportFontStyle(canvas, letter.bold ? 'b' : 'n');
      canvas.TextOut(Trunc(x - 10), rows.lettersTop, letter.letter);
      SetReportFontStyle(canvas, 'n');
    }
    if (seen) {
      const QString rr = QString::number(static_cast<std::int64_t>(count * kMsPerSample));
      const QString hr = StripHeartRateText(count);
      canvas.TextOut((thisX - previousX - canvas.TextWidth(rr)) / 2 + previousX, rows.rrTop, rr);
      canvas.TextOut((thisX - previousX - canvas.TextWidth(hr)) / 2 + previousX, rows.rateTop, hr);
    } else {
      canvas.TextOut(Trunc(b.left + 2 * dY), rows.rateTop, QStringLiteral("bpm"));
      canvas.TextOut(Trunc(b.left + 2 * dY), rows.rrTop, QStringLiteral("ms"));
    }
    canvas.MoveTo(thisX, rows.line - h / 2);
    canvas.LineTo(thisX, rows.line + h / 2);
    previousX = thisX;
    count = 0;
    seen = true;
  }
  canvas.MoveTo(b.left, rows.line);
  canvas.LineTo(b.right, rows.line);
}

// The event's length and its mark on the boundary between the channels (the second band's top).
void DrawEventMark(PageCanvas& canvas, const ReportContext& c, const ReportStrip& strip, const StripRows& rows,
                   int markX, const ReportRect& b) {
  const double dY = c.geometry.PrintDotsPerMmY;
  if (strip.EventValue != 0)
    canvas.TextOut(markX, rows.lengthTop,
                   c.Text(words::kLength) + QString::number(strip.EventValue) + words::kSeconds);
  const int shift = std::max(0, canvas.TextWidth(QStringLiteral("V")) / 3 - 1);
  const int t = b.top;
  canvas.pen.width = 5;
  auto chevron = [&](int apexX, int apexY, int armX1, int armX2, int armY) {
    canvas.MoveTo(armX1, armY);
    canvas.LineTo(apexX, apexY);
    canvas.LineTo(armX2, armY);
  };
  if (markX > b.left + 10 * dY) {
    const int x = markX + shift;
    chevron(x, Trunc(t - 3 * dY), Trunc(x - 2 * dY), Trunc(x + 2 * dY), Trunc(t - 2 * dY));
    chevron(x, Trunc(t + 3 * dY), Trunc(x - 2 * dY), Trunc(x + 2 * dY), Trunc(t + 2 * dY));
    canvas.Ellipse(Trunc(x - dY), Trunc(t - dY), Trunc(x + dY), Trunc(t + dY));
  } else {
    const int apexX = Trunc(markX + 5 * dY), armX = Trunc(markX + 2 * dY);
    canvas.MoveTo(armX, Trunc(t - 2 * dY));
    canvas.LineTo(apexX, t);
    canvas.LineTo(armX, Trunc(t + 2 * dY));
    canvas.Ellipse(Trunc(markX + dY), Trunc(t - dY), Trunc(markX + 3 * dY), Trunc(t + dY));
  }
}

}  // namespace

QString StripHeartRateText(std::int64_t samples) {
  if (samples <= 0) return QStringLiteral("-");
  return QString::number(static_cast<std::int64_t>(60000 / (samples * kMsPerSample)));
}

void DrawEcgStripPrinted(PageCanvas& canvas, const ReportContext& c, const ReportRecord& record,
                         std::span<const std::uint8_t> samples, const ReportStrip& strip, StripChannel channel,
                         const ReportRect& b) {
  canvas.font.size = 8;
  canvas.pen = platform::Pen{};
  canvas.pen.width = kStripPenWidth;
  const StripRows rows = RowsOf(canvas, c, strip, b, channel);
  const StripScale scale = ScaleFor(c, samples, strip.Gain, RoomOf(rows, strip, channel, b));
  DrawCalibrationPulse(canvas, c, strip.Gain, channel, b);
  if (channel == StripChannel::First) DrawStripHeading(canvas, c, strip, b);
  const double dotsPerSample = strip.Speed * c.geometry.PrintDotsPerMmX / kStripSamplesPerSecond;
  const int markX = DrawTrace(canvas, samples, strip, scale, dotsPerSample, b);
  if (channel == StripChannel::First) return;
  DrawBeatFigures(canvas, c, record, rows, samples.size(), strip, dotsPerSample, b);
  DrawEventMark(canvas, c, strip, rows, markX, b);
  canvas.pen.width = 1;
}

}  // namespace zeph::ecganalysis

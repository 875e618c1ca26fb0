#include "ecganalysis/report/ReportStrip.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

using platform::PageCanvas;

int Trunc(double value) { return static_cast<int>(value); }

// One sample value in the strip's scaled units (1000/720 per step).
int Scaled(std::uint8_t sample) { return sample * 1000 / 720; }

struct StripScale {
  double unitDots = 0;  // dots per scaled unit
  int offset = 0;       // lifts the trace to the middle of the band
};

StripScale ScaleFor(const ReportContext& c, std::span<const std::uint8_t> samples, int gain, const ReportRect& b) {
  StripScale scale;
  scale.unitDots = c.geometry.Dots40MmY * gain * 0.000390625;
  int highest = 0, lowest = 255;
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    highest = std::max<int>(highest, samples[i]);
    lowest = std::min<int>(lowest, samples[i]);
  }
  scale.offset = Trunc((b.Height() / 2 - (highest - lowest) * scale.unitDots * 1000 / 720) * 0.5);
  return scale;
}

void DrawCalibrationPulse(PageCanvas& canvas, const ReportContext& c, int gain, StripChannel channel,
                          const ReportRect& b) {
  const double dY = c.geometry.PrintDotsPerMmY;
  const int mid = b.bottom - b.Height() / 2;
  const int cx = Trunc(b.left - 8 * dY);
  const int top = Trunc(mid - gain * dY);
  canvas.MoveTo(cx, mid);
  canvas.LineTo(Trunc(cx + 2 * dY), mid);
  canvas.LineTo(Trunc(cx + 2 * dY), top);
  canvas.LineTo(Trunc(cx + 4 * dY), top);
  canvas.LineTo(Trunc(cx + 4 * dY), mid);
  canvas.LineTo(Trunc(cx + 6 * dY), mid);
  const QString text = c.Text(channel == StripChannel::First ? words::kChannel1 : words::kChannel2);
  canvas.TextOut(Trunc(cx + 2 * dY), Trunc(mid - gain * dY - 2 * canvas.FontHeight()), text);
}

void DrawStripHeading(PageCanvas& canvas, const ReportContext& c, const ReportStrip& strip, const ReportRect& b) {
  const ReportGeometry& g = c.geometry;
  const double dX = g.PrintDotsPerMmX, dY = g.PrintDotsPerMmY;
  const int left = g.ReportLeftMargin;
  canvas.font.size = 10;
  int y = Trunc(b.top - canvas.FontHeight() - dY);
  canvas.TextOut(left, y, strip.TimeText);
  canvas.TextOut(Trunc(left + 25 * dX), y, strip.HrText + c.Text(words::kBpmAfterRate));
  canvas.TextOut(Trunc(left + 70 * dX), y, strip.EventName);
  canvas.font.size = 8;
  y = Trunc(b.top - canvas.FontHeight() - dY);
  canvas.TextOut(Trunc(left + 130 * dX), y, QString::number(strip.Speed) + "mm/s");
  canvas.TextOut(Trunc(left + 145 * dX), y, QString::number(strip.Gain) + "mm/mV");
}

// Draws the trace and returns the x of the event mark.
int DrawTrace(PageCanvas& canvas, std::span<const std::uint8_t> samples, const ReportStrip& strip,
              const StripScale& scale, double dotsPerSample, const ReportRect& b) {
  int markX = std::min(b.right, Trunc(b.left + strip.MarkIndex * dotsPerSample));
  if (samples.empty()) return markX;
  canvas.MoveTo(b.left, b.bottom - Trunc(samples[0] * 1000 / 720.0 * scale.unitDots + scale.offset));
  double x = 0;
  for (std::size_t p = 0; b.right - b.left > x; ++p) {
    if (static_cast<std::int64_t>(p) == strip.MarkIndex) markX = Trunc(b.left + x);
    const int y = Trunc(Scaled(samples[p]) * scale.unitDots + scale.offset);
    canvas.LineTo(Trunc(b.left + x), b.bottom - y);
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
// beats above the line at B - 2h, a tick at each beat.
void DrawBeatFigures(PageCanvas& canvas, const ReportContext& c, const ReportRecord& record,
                     std::size_t sampleCount, const ReportStrip& strip, double dotsPerSample, const ReportRect& b) {
  const double dY = c.geometry.PrintDotsPerMmY;
  canvas.font.size = strip.Speed == 25 ? 8 : 6;
  const int h = canvas.FontHeight();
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
      canvas.TextOut(Trunc(x - 10), 2 * b.top - b.bottom + 20, letter.letter);
      SetReportFontStyle(canvas, 'n');
    }
    if (seen) {
      const QString rr = QString::number(static_cast<std::int64_t>(count * kMsPerSample));
      const QString hr = StripHeartRateText(count);
      canvas.TextOut((thisX - previousX - canvas.TextWidth(rr)) / 2 + previousX, Trunc(b.bottom - 3 * h - dY), rr);
      canvas.TextOut((thisX - previousX - canvas.TextWidth(hr)) / 2 + previousX, Trunc(b.bottom - 2 * h + dY), hr);
    } else {
      canvas.TextOut(Trunc(b.left + 2 * dY), Trunc(b.bottom - 2 * h + dY), QStringLiteral("bpm"));
      canvas.TextOut(Trunc(b.left + 2 * dY), Trunc(b.bottom - 3 * h - dY), QStringLiteral("ms"));
    }
    canvas.MoveTo(thisX, b.bottom - 2 * h - h / 2);
    canvas.LineTo(thisX, b.bottom - 2 * h + h / 2);
    previousX = thisX;
    count = 0;
    seen = true;
  }
  canvas.MoveTo(b.left, b.bottom - 2 * h);
  canvas.LineTo(b.right, b.bottom - 2 * h);
}

// The event's length and its mark on the boundary between the channels (the second band's top).
void DrawEventMark(PageCanvas& canvas, const ReportContext& c, const ReportStrip& strip, int markX,
                   const ReportRect& b) {
  const double dY = c.geometry.PrintDotsPerMmY;
  if (strip.EventValue != 0)
    canvas.TextOut(markX, b.bottom - 80 - 2 * canvas.FontHeight(),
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
  const StripScale scale = ScaleFor(c, samples, strip.Gain, b);
  canvas.font.size = 8;
  canvas.pen = platform::Pen{};
  canvas.pen.width = 3;
  DrawCalibrationPulse(canvas, c, strip.Gain, channel, b);
  if (channel == StripChannel::First) DrawStripHeading(canvas, c, strip, b);
  const double dotsPerSample = strip.Speed * c.geometry.PrintDotsPerMmX / kStripSamplesPerSecond;
  const int markX = DrawTrace(canvas, samples, strip, scale, dotsPerSample, b);
  if (channel == StripChannel::First) return;
  DrawBeatFigures(canvas, c, record, samples.size(), strip, dotsPerSample, b);
  DrawEventMark(canvas, c, strip, markX, b);
  canvas.pen.width = 1;
}

}  // namespace zeph::ecganalysis

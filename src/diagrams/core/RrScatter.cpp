/*
 * Draws the RR scatter, each interval against the next one, at the frame's position. The frame,
 * axis captions, details box and title come first, then a grid whose labels advance the frame's
 * ScatterGridMs by 400 per line, and finally one mark per consecutive pair of intervals.
 */
#include "diagrams/core/RrScatter.h"

#include <algorithm>
#include <cmath>

namespace zeph::diagrams {

std::int32_t ClampScatterInterval(std::int32_t samples, float msPerSample) {
  // At 128 Hz msPerSample is 7.8125, so 300 samples are 2343.75 ms and become trunc(1990 / 7.8125)
  // = 254 samples, or 1984.375 ms.
  if (double(samples) * msPerSample > 2000) return std::int32_t(std::trunc(1990 / msPerSample));
  return samples;
}

int DrawRrScatter(DiagramSurface& s, DiagramFrame& f, const ScatterInput& in) {
  // The scaled size is written back into the frame, so each call on the same frame multiplies
  // ScatterWidth and ScatterHeight by ScatterScale again.
  f.ScatterWidth = int(std::trunc(f.ScatterWidth * f.ScatterScale));
  f.ScatterHeight = int(std::trunc(f.ScatterHeight * f.ScatterScale));
  const int L = f.DiagramLeft, T = f.DiagramTop, W = f.ScatterWidth, H = f.ScatterHeight;
  s.setFontSize(8);
  const int h = s.fontHeight();

  s.setBrush(Qt::white);
  s.setPen(Qt::black);
  if (!in.printing) s.ClearWithBorder();
  s.Rectangle(L, T, L + W, T + H);
  s.setPen(Qt::darkBlue);
  s.MoveTo(L, T + H);
  s.LineTo(L + W, T);

  s.fontColor() = Qt::red;
  s.TextOut(L + 5 * h, T + H / 2, "RR n+1");
  s.TextOut(L + 5 * h, T + H / 2 - h, "  (ms)");
  s.TextOut(int(std::trunc(L + 0.4 * W)), T + H - 3 * h, "RR n (ms)");

  // The details box right of the frame, on the line of the title (on paper the box keeps its right edge).
  const int detailsX = L + W + 20;
  s.fontColor() = Qt::darkBlue;
  // On paper the box runs from detailsX to the right edge at 10 * DiagramSpan past L; on screen it
  // is 20 font sizes wide.
  const int detailsWidth = in.printing ? 10 * f.DiagramSpan - (detailsX - L) : 20 * s.fontSize();
  DrawEcgDetails(s, in.details, detailsX, T, detailsWidth, -11 * h);

  const QString title = in.languageIndex == 0 ? QString::fromUtf8("Анализ на последователността на RR")
                                              : QString::fromUtf8("RR Successive Interval Analysе");
  s.fitFontSize(title, 12, W);
  s.fontColor() = Qt::red;
  s.TextOut(L, T + s.fontHeight(), title);

  s.setFontSize(8);
  s.fontColor() = Qt::black;
  s.setPen(Qt::lightGray);
  // There are five grid steps across the square; the max keeps the step positive when W is under
  // 5, so the loop ends.
  const int step = std::max(1, W / 5);
  for (int k = step; k <= W; k += step) {
    const int x = L + k - 1, y = T + H - k + 1;
    // The labels read ScatterGridMs, which must hold the first line's value on entry; it ends 400
    // higher per line drawn.
    s.TextOut(x, T + H - 2 * h, QString::number(f.ScatterGridMs));
    s.TextOut(L + 3 * h, y, QString::number(f.ScatterGridMs));
    s.MoveTo(x, T);
    s.LineTo(x, T + H);
    s.MoveTo(L, y);
    s.LineTo(L + W, y);
    f.ScatterGridMs += 400;
  }

  s.setPen(Qt::black, in.printing ? 4 : 2);
  s.MoveTo(L + W, T + H);
  s.LineTo(L, T + H);
  s.LineTo(L, T);

  int plotted = 0;
  if (in.sampleRate > 0) {
    // Float division: at 128 Hz this is 7.8125 ms per sample.
    const float msPerSample = 1000 / in.sampleRate;
    std::size_t n = 0;
    // Clamping writes back into the caller's buffer through the span.
    for (std::int32_t& rr : in.rrSeries) rr = ClampScatterInterval(rr, msPerSample);
    while (n < in.rrSeries.size() && in.rrSeries[n] != 0) ++n;
    s.setBrush(Qt::black);
    s.setPen(in.printing ? QColor(Qt::black) : QColor(Qt::red), in.printing ? 4 : 1);
    // Pixels per sample: 2000 ms spans W, so at W = 500 an interval of 1000 ms lands 250 pixels
    // from the axis.
    const double toPixels = double(msPerSample) * W * 0.0005;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const double x = in.rrSeries[i] * toPixels, y = in.rrSeries[i + 1] * toPixels;
      const int px = int(std::trunc(L + x)), py = int(std::trunc(T + H - y));
      s.MoveTo(px, py);
      // On paper each point is a 7-dot square filled with the black brush, below and right of the
      // point; on screen it is a 2-pixel horizontal dash.
      if (in.printing) s.Rectangle(px, py, int(std::trunc(L + x + 7)), int(std::trunc(T + H - y + 7)));
      else s.LineTo(int(std::trunc(L + x + 2)), py);
      ++plotted;
    }
  }
  // Restores the white brush and black pen for whatever draws next.
  s.setBrush(Qt::white);
  s.setPen(Qt::black);
  return plotted;
}

}  // namespace zeph::diagrams

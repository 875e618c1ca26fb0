/*
 * Draws the rhythm overview's three charts on a page canvas inside a rectangle the caller gives,
 * in dots, with the rectangle's bottom as the zero line. Each chart first draws its grid, axis
 * values and title at pen width 1 through the helpers below, then widens the pen for its data and
 * sets width 1 again at the end. Title switches the font to bold and back to normal, so the canvas
 * is left in the normal style.
 */
#include "ecganalysis/report/ReportCharts.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

using platform::PageCanvas;

int Trunc(double value) { return static_cast<int>(value); }

void HorizontalLine(PageCanvas& canvas, const ReportRect& r, int y) {
  canvas.MoveTo(r.left, y);
  canvas.LineTo(r.right, y);
}

// A value of the vertical axis left of the chart, at the height of its grid line.
void AxisValue(PageCanvas& canvas, const ReportRect& r, int offset, const QString& text) {
  canvas.TextOut(r.left - canvas.TextWidth(text) - 10, r.bottom - canvas.FontHeight() / 2 - offset, text);
}

void Title(PageCanvas& canvas, const ReportRect& r, int y, const QString& text) {
  SetReportFontStyle(canvas, 'b');
  TextCentred(canvas, (r.left + r.right) / 2, y, text);
  SetReportFontStyle(canvas, 'n');
}

}  // namespace

std::vector<HourTick> AxisHourTicks(const RecordStart& start, std::int64_t samplesPerBin, int bins) {
  std::vector<HourTick> ticks = HourTicks(samplesPerBin * std::max(bins, 0), static_cast<std::uint32_t>(samplesPerBin),
                                          start.Hour, start.Minute);
  // The caller prints the start hour at the axis's left end, so a tick at bin 0 would print it
  // twice.
  std::erase_if(ticks, [](const HourTick& tick) { return tick.x == 0; });
  return ticks;
}

int HistogramGridStep(int top) {
  int step = top / 5;
  // The limits are tried largest first and the first one below the fifth wins: top 12000 gives
  // 2400, lowered to 1000; top 300 gives 60, which is kept; top 3 gives 0, raised to 1.
  for (int limit : {20000, 10000, 5000, 1000, 500, 250, 100}) {
    if (step > limit) {
      step = limit;
      break;
    }
  }
  return std::max(1, step);
}

void DrawHeartRateTrend(PageCanvas& canvas, const ReportContext& c, const HrTrendBins& trend, const ReportRect& r) {
  const std::int64_t samplesPerBin = std::max<std::int64_t>(1, trend.samplesPerBin);
  const double dX = c.geometry.PrintDotsPerMmX;
  const int h = canvas.FontHeight();
  canvas.pen.width = 1;
  // 255 bpm fills the chart height, so the top grid value 240 stands at 240/255 of the height.
  const double s = r.Height() / 255.0;
  for (int v = 0; v <= 240; v += 20) {
    HorizontalLine(canvas, r, r.bottom - Trunc(v * s));
    AxisValue(canvas, r, Trunc(v * s), QString::number(v));
  }
  const QString bpm = QStringLiteral("[bpm]");
  canvas.TextOut(r.left - canvas.TextWidth(bpm) - 20, r.top - h, bpm);
  const int axisY = Trunc(r.bottom + dX);
  TextCentred(canvas, r.left, axisY, QString::number(c.start.Hour));
  for (const HourTick& tick : AxisHourTicks(c.start, samplesPerBin, r.Width())) {
    canvas.MoveTo(r.left + tick.x, r.bottom + 5);
    canvas.LineTo(r.left + tick.x, r.top);
    TextCentred(canvas, r.left + tick.x, axisY, QString::number(tick.hour));
  }
  const QString hour = QStringLiteral("[hour]");
  canvas.TextOut(r.right - canvas.TextWidth(hour) - 20, r.bottom - 2 * h, hour);
  Title(canvas, r, Trunc(r.bottom + 2 * h - dX), words::kHeartRateTitle);
  canvas.pen.width = 2;
  const int bins = std::min<int>(r.Width(), static_cast<int>(trend.avg.size()));
  // Bins whose rates lie at most kTrendJoinSamples apart are joined. With 100 samples a bin that
  // is 3 bins; with 1000, the quotient 0 is raised to 1, so only neighbouring bins are joined.
  const int joined = static_cast<int>(std::max<std::int64_t>(1, kTrendJoinSamples / samplesPerBin));
  int previous = -1;
  for (int i = 0; i < bins; ++i) {
    if (!trend.HasRate(static_cast<std::size_t>(i))) continue;
    const int y = Trunc(r.bottom - trend.avg[static_cast<std::size_t>(i)] * s);
    if (previous < 0 || i - previous > joined) {
      canvas.MoveTo(r.left + i, y);
      canvas.LineTo(r.left + i + 1, y);  // a piece of the line begins: a rate standing alone is a dot
    } else {
      canvas.LineTo(r.left + i, y);
    }
    previous = i;
  }
  canvas.pen.width = 1;
}

void DrawRrHistogram(PageCanvas& canvas, const ReportContext&, const std::array<std::uint16_t, 2000>& histogram,
                     const ReportRect& r) {
  const int w = r.Width();
  if (w <= 0) return;
  const int h = canvas.FontHeight();
  const double d = 2000.0 / w;  // milliseconds per column
  std::vector<int> columns(static_cast<std::size_t>(w) + 1, 0);
  for (int m = 0; m < 1999; ++m) columns[static_cast<std::size_t>(m / d)] = histogram[static_cast<std::size_t>(m)];
  const int top = *std::max_element(columns.begin(), columns.end());
  canvas.pen.width = 1;
  // 50 dots stay free above the highest column.
  const double s = top > 0 ? (r.Height() - 50.0) / top : 0;
  if (top > 0) {
    const int step = HistogramGridStep(top);
    for (int v = 0; v < top; v += step) {
      AxisValue(canvas, r, Trunc(v * s), QString::number(v));
      HorizontalLine(canvas, r, r.bottom - Trunc(v * s));
    }
  }
  TextCentred(canvas, r.left, r.bottom + h, QStringLiteral("0"));
  // The 0 ms mark is the label above. A tick goes at the first column of each later quarter
  // second: with 1000 columns of 2 ms each, column 125 is labelled 250.
  int previousQuarter = 0;
  for (int column = 0; column < w; ++column) {
    const int ms = Trunc(column * d);
    if (ms / 250 == previousQuarter) continue;
    previousQuarter = ms / 250;
    canvas.MoveTo(r.left + column, r.bottom + 5);
    canvas.LineTo(r.left + column, r.top);
    TextCentred(canvas, r.left + column, r.bottom + h, QString::number(ms - ms % 250));
  }
  canvas.TextOut(r.right, r.bottom + h, QStringLiteral("[ms]"));
  Title(canvas, r, r.bottom + 2 * h, words::kRrHistogramTitle);
  // The curve: short runs of empty columns are bridged, longer ones drawn along the base.
  canvas.pen.width = 5;
  canvas.MoveTo(r.left, r.bottom);
  // run counts the empty columns since the last drawn one, and past 30 of them the line follows
  // the base. Adding run to x when a filled column comes keeps x equal to r.left + i.
  int x = r.left + 1, run = 0;
  for (int i = 1; i < w; ++i) {
    const int y = Trunc(r.bottom - columns[static_cast<std::size_t>(i)] * s);
    if (y == r.bottom) {
      if (++run > 30) canvas.LineTo(x + run, r.bottom);
      continue;
    }
    x += run;
    run = 0;
    canvas.LineTo(x, y);
    ++x;
  }
  canvas.pen.width = 1;
}

void DrawRrScatter(PageCanvas& canvas, const ReportContext&, const ReportRecord& record, const ReportRect& r) {
  if (r.Height() <= 0 || r.Width() <= 0) return;
  const int h = canvas.FontHeight();
  canvas.pen.width = 1;
  // 2000 ms fills the chart height, and the same scale serves the horizontal axis.
  const double s = r.Height() * 0.0005;
  const QString ms = QStringLiteral("[ms]");
  for (int v = 0; v < 2000; v += 500) {
    const int offset = Trunc(v * s);
    AxisValue(canvas, r, offset, QString::number(v));
    HorizontalLine(canvas, r, r.bottom - offset);
    TextCentred(canvas, r.left + offset, r.bottom + h, QString::number(v));
    canvas.MoveTo(r.left + offset, r.bottom);
    canvas.LineTo(r.left + offset, r.top);
  }
  canvas.TextOut(r.left - canvas.TextWidth(ms) - 10, r.top + h, ms);
  canvas.TextOut(r.right - canvas.TextWidth(ms), r.bottom + h, ms);
  Title(canvas, r, r.bottom + 2 * h, words::kRrScatterTitle);
  canvas.MoveTo(r.left, r.bottom);
  canvas.LineTo(r.right, r.top);

  // One mark per point: a point drawn again changes nothing on the page.
  const int side = std::max(1, Trunc(2000 * s) + 2);
  // side covers every scaled interval from 0 to Trunc(2000 x s) on both axes, so previous x side +
  // x stays inside drawn. A height of 1000 dots gives s = 0.5 and a 1002 x 1002 grid.
  std::vector<bool> drawn(static_cast<std::size_t>(side) * side, false);
  canvas.pen.width = 2;
  std::int64_t count = 0;
  int beats = 0, previous = 0;
  for (std::int64_t q = 0; q < record.Length(); ++q) {
    // count includes the beat's own sample. It counts the samples since the previous beat, or
    // since the record start for the first beat.
    ++count;
    if (!record.BeatAt(q)) continue;
    const int x = Trunc(std::min<std::int64_t>(2000, static_cast<std::int64_t>(count * kMsPerSample)) * s);
    count = 0;
    if (++beats >= 3) {
      const std::size_t cell = static_cast<std::size_t>(previous) * side + x;
      if (!drawn[cell]) {
        drawn[cell] = true;
        canvas.MoveTo(r.left + x, r.bottom - previous);
        // A diagonal stroke one dot long at pen width 2 marks the point.
        canvas.LineTo(r.left + x + 1, r.bottom - previous - 1);
      }
    }
    previous = x;
  }
  canvas.pen.width = 1;
}

}  // namespace zeph::ecganalysis

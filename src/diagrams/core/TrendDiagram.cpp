/*
 * Draws one trend diagram (pulse, breath rate, HR deviation index, SO2 or apnoea events) from a
 * series of entries. DrawTrendDiagram sets the frame's span and value scale through trendScale,
 * sizes the box, and draws the grid and time axis. CurveWalk then goes through the series one
 * pixel column at a time, adding up each entry's duration until the column's share of the record
 * is filled. It draws event strokes and the raw curve as it goes and stores each column's
 * mid-range value, which smoothAndDraw fills, averages and draws as the smoothed curve. Limits,
 * titles, legend and units are drawn last.
 */
#include "diagrams/core/TrendDiagram.h"

#include "diagrams/core/ChannelImage.h"

#include <algorithm>
#include <cmath>

namespace zeph::diagrams {

using platform::PenStyle;

// Copies the image's bytes after the header in order; the series then ends in ChannelHeaderSize +
// 5 entries of 255, and an image no longer than its header gives all 255.
std::vector<float> So2TrendSeries(std::span<const std::uint8_t> image) {
  std::vector<float> series(image.size() + 5, 255.0f);
  for (std::size_t i = ChannelHeaderSize; i < image.size(); ++i) series[i - ChannelHeaderSize] = float(image[i]);
  return series;
}

QString AxisClockText(int hour, int minute) {
  // Minutes are zero-padded but hours are not: 7 and 5 give "7:05".
  return QString::number(hour) + ":" + (minute < 10 ? "0" : "") + QString::number(minute);
}

AxisClock AxisClockAt(int startHour, int startMinute, int axisMinutes, int step) {
  // The axis has ten steps of axisMinutes / 10 each. With a start of 22:50, a 125-minute axis and
  // step 3, elapsed is trunc(37.5) = 37 and the clock reads 23:27; past midnight the hour wraps by
  // % 24.
  const int elapsed = int(std::trunc(double(step) * axisMinutes / 10));
  const int minutes = startHour * 60 + startMinute + elapsed;
  return {(minutes / 60) % 24, minutes % 60};
}

int TrendAxisMinutes(double recordMinutes) {
  // Records over an hour get 10 spare minutes and shorter ones get one: 125.5 minutes gives 135,
  // 30.2 gives 31.
  return int(std::trunc(recordMinutes > 60 ? recordMinutes + 10 : recordMinutes + 1));
}

namespace {

struct Scale {
  int max = 0, min = 0;
};

// Step 3 of the drawer: the value scale of each kind, with a range of at least 1 and a y scale of
// at least 1 pixel per unit, so the grid always advances.
Scale trendScale(DiagramFrame& f, const TrendInput& in, int targetHeight) {
  const int half = in.printing ? targetHeight / 4 : targetHeight / 2;
  // The heart-rate and breath-rate axes run from the tens below the lowest value to the tens above the
  // highest: half the height spreads over that span, so a steady rate (68 to 72 bpm) keeps its frame
  // inside the box as a wide range does.
  const auto spanScale = [&](const Scale& range) {
    // The span runs from min rounded down to tens up to max rounded down to tens plus 10, and is
    // at least 10. For 68 to 72 bpm it is 80 - 60 = 20, so with half = 300 the scale is 15 pixels
    // per unit.
    return std::max(1, half / std::max(10, (range.max / 10 * 10 + 10) - range.min / 10 * 10));
  };
  Scale sc;
  switch (in.kind) {
    case TrendKind::Pulse:
      sc = {in.hrMax, in.hrMin};
      // An inverted range, with min above max, falls back to 0 to 100.
      if (sc.min > sc.max) sc = {100, 0};
      f.AxisLift = 0;
      // The step only grows with the maximum; at 50 or below, the frame's own step is kept.
      if (sc.max > 200) f.YAxisStep = 40;
      else if (sc.max > 120) f.YAxisStep = 20;
      else if (sc.max > 50) f.YAxisStep = 10;
      f.DiagramYScale = spanScale(sc);
      break;
    case TrendKind::BreathRate:
      sc = {in.breathMax, in.breathMin};
      if (sc.min > sc.max) sc = {in.breathMin, in.breathMax};  // no breath: the detector's initial 0 and 70
      f.AxisLift = 0;
      // A maximum of exactly 10 matches no branch and keeps the frame's step.
      if (sc.max > 80) f.YAxisStep = 20;
      else if (sc.max > 40) f.YAxisStep = 10;
      else if (sc.max > 10) f.YAxisStep = 5;
      else if (sc.max < 10) f.YAxisStep = 2;
      f.DiagramYScale = spanScale(sc);
      break;
    case TrendKind::HrDeviation:
      // A zero maximum gives a 50 to 100 axis, and drawTitles then prints the no-data notice; this
      // case leaves AxisLift and YAxisStep as they came.
      sc = in.deviationMax == 0 ? Scale{100, 50} : Scale{in.deviationMax, in.deviationMin};
      f.DiagramYScale = std::max(1, f.DiagramYScale);
      break;
    case TrendKind::So2:
      sc = {100, 0};
      f.AxisLift = 0;
      f.YAxisStep = 5;
      // One hundred units fill the full height on screen and half of it on paper; with the axis
      // starting at 60, ScaleMin becomes 60 and ScaleMax 110.
      f.DiagramYScale = std::max(1, (in.printing ? targetHeight / 2 : targetHeight) / 100);
      sc.min = 60;
      break;
    case TrendKind::ApnoeaEvents:
      sc = {60, 0};
      f.YAxisStep = 10;
      f.AxisLift = 10;
      // The 60 s range spreads over half the height, above a 10-pixel lift that drawGrid leaves
      // without lines.
      f.DiagramYScale = std::max(1, half / 60);
      break;
  }
  // Keeps the grid distance and the height computed in DrawTrendDiagram positive, since the height
  // divides by this step.
  f.YAxisStep = std::max(1, f.YAxisStep);
  return sc;
}

// Gives the milliseconds one entry covers: 2000 ms per SO2 step, one sample period per apnoea
// entry, and for rates the beat interval 60000 / v (75 bpm gives 800 ms). A zero rate adds no
// time.
double entryDuration(TrendKind kind, float v, float sampleRate) {
  switch (kind) {
    case TrendKind::So2: return 2000;
    case TrendKind::ApnoeaEvents: return 1000.0 / sampleRate;
    default: return v == 0 ? 0 : 60000.0 / v;
  }
}

// The pen of an apnoea event's class letter.
void eventPen(DiagramSurface& s, std::uint8_t letter, bool olive) {
  // Every case keeps the current pen width; any other letter leaves the pen as it is, so the
  // stroke keeps the previous colour.
  switch (letter) {
    case 'C': s.setPen(Qt::red, s.pen().width, PenStyle::Solid); break;
    case 'O': s.setPen(Qt::darkGreen, s.pen().width, PenStyle::Dot); break;
    case 'M': s.setPen(olive ? QColor(Qt::darkYellow) : QColor(Qt::darkMagenta), s.pen().width, PenStyle::Dash); break;
    case 'H': s.setPen(Qt::blue, s.pen().width, PenStyle::DashDot); break;
    default: break;
  }
}

// The raw curve: the entries of one pixel column are joined by vertical strokes at its x, so
// the column is drawn as one stroke over their range, joined to the last point of the column before.
// The first point is joined to where the pen stands unless the curve starts at that point (the
// deviation index, which has no value before beat 301).
class RawCurve {
 public:
  RawCurve(DiagramSurface& s, bool joinFirstPoint) : s_(s), joined_(joinFirstPoint) {}
  // Destruction flushes a column that is still open, so its stroke is not lost.
  ~RawCurve() { flush(); }

  void to(int x, int y) {
    // In the same column the call only widens the range and remembers the newest y; nothing is
    // drawn yet.
    if (open_ && x == x_) {
      low_ = std::min(low_, y);
      high_ = std::max(high_, y);
      last_ = y;
      return;
    }
    flush();
    // A new column joins the previous column's last point, because flush left the pen there.
    if (joined_) s_.LineTo(x, y);
    else s_.MoveTo(x, y);
    joined_ = true;
    open_ = true;
    x_ = x;
    low_ = high_ = last_ = y;
  }
  void flush() {
    if (!open_) return;
    open_ = false;
    // A column with a single y draws no stroke; a stroke reaches one past high_.
    if (high_ > low_) {
      s_.MoveTo(x_, low_);
      s_.LineTo(x_, high_ + 1);
    }
    // Leaves the pen on the column's newest point, ready for the next column's join.
    s_.MoveTo(x_, last_);
  }

 private:
  DiagramSurface& s_;
  bool joined_;
  bool open_ = false;
  int x_ = 0, low_ = 0, high_ = 0, last_ = 0;
};

// Walks the series from its start, one pixel column per outer pass of run. Apnoea events are drawn
// directly, while other kinds feed the raw curve and record each column's mid-range value into
// columns.
class CurveWalk {
 public:
  CurveWalk(DiagramSurface& s, DiagramFrame& f, const TrendInput& in, std::vector<int>& columns)
      : s_(s), f_(f), in_(in), columns_(columns), end_(float(f.TrendEndValue)) {
    // SO2 advances by two seconds of samples per step (256 entries at 128 Hz), matching the 2000
    // ms that entryDuration gives it.
    if (in.kind == TrendKind::So2) step_ = std::max<std::size_t>(1, std::size_t(std::trunc(2 * in.sampleRate)));
  }

  int run(double msPerColumn) {
    // There are at most ten grid spans of columns; the walk stops earlier at the series' end.
    const int columnCount = 10 * f_.DiagramSpan;
    double a = 0;
    for (int column = 0; column < columnCount; ++column) {
      if (ended()) break;
      bool took = false, stop = false;
      for (;;) {
        // Time is counted for the entry at pos_ before pos_ moves on, and the pass that fills the
        // column's share ends without taking a value.
        a += entryDuration(in_.kind, entry(pos_), in_.sampleRate);
        pos_ += step_;
        if (a >= msPerColumn) break;
        if (ended()) {
          stop = true;
          break;
        }
        took = take(false) || took;
      }
      // c is the column before x_ advances, so the values taken belong to the column being closed.
      const int c = int(std::trunc(x_));
      if (!stop) {
        // x_ moves by a / msPerColumn, which is at least one column. An entry longer than a
        // column, such as a slow beat, skips columns; those stay 0 and smoothAndDraw later copies
        // the previous value into them.
        x_ += float(a / msPerColumn);
        // A column in which nothing was taken still plots the entry it ended on, using the olive
        // variant for mixed events.
        if (!took) {
          if (ended()) stop = true;
          else took = take(true);
        }
      }
      // Apnoea events keep no columns. Other kinds store the column unless the walk ended with
      // nothing taken, and only inside the columns vector.
      if (in_.kind != TrendKind::ApnoeaEvents && (took || !stop) && c >= 0 && std::size_t(c) < columns_.size()) {
        columns_[std::size_t(c)] = value_;
        last_ = c;
      }
      if (stop) break;
      if (in_.kind == TrendKind::ApnoeaEvents) s_.setPen(Qt::cyan, s_.pen().width);
      // Resets the range for the next column, while value_ keeps the last midpoint until something
      // new is taken.
      low_ = 255;
      high_ = 0;
      // Each event column restarts at the zero line, so take's LineTo draws a stroke up from the
      // base to the event's value.
      if (in_.kind == TrendKind::ApnoeaEvents) {
        s_.MoveTo(f_.DiagramLeft + int(std::trunc(x_)), f_.valueY(0));
        s_.setPen(Qt::yellow, s_.pen().width);
      }
      a = 0;
    }
    // Draws the last open raw column, then returns the last stored column, or -1 when none was
    // stored.
    raw_.flush();
    return last_;
  }

 private:
  // The raw curve, each column a stroke from its lowest to its highest value, is drawn on screen, and on
  // paper for SO2: there the smoothed curve alone would average a desaturation of half a minute away.
  bool rawCurve() const { return !in_.printing || in_.kind == TrendKind::So2; }

  // Entries past the end of the series count as its end value.
  float entry(std::size_t i) const { return i < in_.series.size() ? in_.series[i] : end_; }
  // The series counts as ended once pos_ is past it or the entry six places on is the end value,
  // so the walk stops six entries short of the end marker.
  bool ended() const { return pos_ >= in_.series.size() || entry(pos_ + 6) == end_; }

  // The value a column plots for the entry at the position, if any.
  bool plotted(float& v) const {
    // The deviation index starts at FirstDeviationBeat, so positions before it, or past the
    // index's length, plot nothing.
    if (in_.kind == TrendKind::HrDeviation) {
      if (pos_ < FirstDeviationBeat || pos_ - FirstDeviationBeat >= in_.deviation.size()) return false;
      v = float(in_.deviation[pos_ - FirstDeviationBeat]);
      return true;
    }
    v = entry(pos_);
    return true;
  }

  // Returns whether the current column got a value from the entry at pos_.
  bool take(bool olive) {
    const int x = f_.DiagramLeft + int(std::trunc(x_));
    if (in_.kind == TrendKind::ApnoeaEvents) {
      const float v = entry(pos_);
      // A zero entry is no event: nothing is drawn and the pen stays where it is.
      if (v == 0) return false;
      // Positions beyond the letters pass letter 0, which keeps the previous pen.
      eventPen(s_, pos_ < in_.letters.size() ? in_.letters[pos_] : 0, olive);
      s_.LineTo(x, f_.valueY(v));
      return true;
    }
    float v = 0;
    if (!plotted(v)) return false;
    if (rawCurve()) raw_.to(x, f_.valueY(v));
    // Tracks the column's range in whole units; value_ is its midpoint, so 62 and 71 give 66.
    low_ = std::min(low_, int(std::trunc(v)));
    high_ = std::max(high_, int(std::trunc(v)));
    value_ = (low_ + high_) / 2;
    return true;
  }

  DiagramSurface& s_;
  DiagramFrame& f_;
  const TrendInput& in_;
  std::vector<int>& columns_;
  // Initialized after s_ and in_, both of which the initializer reads, so the members must stay
  // declared in this order.
  RawCurve raw_{s_, in_.kind != TrendKind::HrDeviation};
  const float end_;
  std::size_t pos_ = 0, step_ = 1;
  float x_ = 0;
  // last_ stays -1 until a column is stored.
  int low_ = 200, high_ = 0, value_ = 0, last_ = -1;
};

// Gives the moving-average width in columns. For breath rate on paper it scales 10 screen columns
// by the page-to-screen width ratio: a 4800-dot page over a 1200-pixel screen gives 40.
int smoothingWindow(const TrendInput& in, int pageWidth) {
  switch (in.kind) {
    case TrendKind::BreathRate: return in.printing ? pageWidth * 10 / std::max(1, in.screenDeviceWidth) : 10;
    case TrendKind::So2: return in.printing ? 15 : 3;
    default: return in.printing ? 40 : 15;
  }
}

void smoothAndDraw(DiagramSurface& s, const DiagramFrame& f, const TrendInput& in, std::vector<int>& cols, int last) {
  // Columns left at 0 take the value before them, so gaps keep the curve level; leading zeros stay
  // 0, which is how the deviation start is found below.
  for (std::size_t c = 1; c < cols.size(); ++c)
    if (cols[c] == 0) cols[c] = cols[c - 1];
  // The deviation trend starts where its index starts.
  int first = 0;
  if (in.kind == TrendKind::HrDeviation) {
    while (first <= last && cols[std::size_t(first)] == 0) ++first;
    // If no column up to last is nonzero, nothing is drawn.
    if (first > last) return;
  }
  const int w = std::max(1, smoothingWindow(in, s.width()));
  for (int c = first; c <= last; ++c) {
    // A forward window c to c + w - 1 is used while it ends before last, and near the end a
    // backward window ending at c, clipped at first. With w = 15 and last = 100, column 90
    // averages 76 to 90. Averaging is done in place, so backward windows read columns already
    // smoothed.
    const int from = c + w < last ? c : std::max(first, c - w + 1);
    const int to = c + w < last ? c + w - 1 : c;
    long long sum = 0;
    for (int k = from; k <= to; ++k) sum += cols[std::size_t(k)];
    cols[std::size_t(c)] = int(sum / (to - from + 1));
  }
  s.setPen(Qt::blue, in.printing ? 4 : 2);
  s.MoveTo(f.DiagramLeft + first, f.valueY(cols[std::size_t(first)]));
  // Draws one vertex every w columns, starting half a window in, so the line joins window centres;
  // it stops before last.
  for (int c = first + w / 2; c < last; c += w) s.LineTo(f.DiagramLeft + c, f.valueY(cols[std::size_t(c)]));
}

// True when a nonzero entry comes before the first end value. An end value first, or an all-zero
// series, counts as no events, and the event curve is then skipped.
bool hasEvents(const TrendInput& in, float end) {
  for (float v : in.series) {
    if (v == end) return false;
    if (v != 0) return true;
  }
  return false;
}

void drawGrid(DiagramSurface& s, DiagramFrame& f, const TrendInput& in, int axisMinutes, int g) {
  const int L = f.DiagramLeft, T = f.DiagramTop, H = f.DiagramHeight;
  const int h = s.fontHeight();
  s.setPen(Qt::lightGray);
  s.fontColor() = Qt::black;
  int spanCounter = 0, steps = 0;
  for (int x = 0; x < 10 * f.DiagramSpan; ++x) {
    // x doubles as the height above the bottom edge, so horizontal lines come every g pixels above
    // the lift, and only below the box height. Each label is YLabelValue, which advances by
    // YAxisStep, so it has to start at ScaleMin.
    if (x > f.AxisLift && x < H && (x - f.AxisLift - 1) % g == 0) {
      const int y = T + H - x;
      s.MoveTo(L, y);
      s.LineTo(f.right(), y);
      // SO2 labels above 100 are left off, since that axis tops out at 110.
      if (in.kind != TrendKind::So2 || f.YLabelValue <= 100) s.TextOut(L + 2 * h, y + h, QString::number(f.YLabelValue));
      f.YLabelValue += f.YAxisStep;
    }
    // Every DiagramSpan columns there is a time tick, ten across the diagram, each labelled with
    // the clock at its step.
    if (++spanCounter >= f.DiagramSpan) {
      spanCounter = 0;
      // Event diagrams get 10-pixel ticks at the bottom instead of full-height lines.
      if (in.kind == TrendKind::ApnoeaEvents) {
        s.MoveTo(L + x, T + H);
        s.LineTo(L + x, T + H - 10);
      } else {
        s.MoveTo(L + x, T);
        s.LineTo(L + x, T + H);
      }
      const AxisClock clock = AxisClockAt(in.startHour, in.startMinute, axisMinutes, ++steps);
      // AxisLabelValue ends up holding the last tick's minute.
      f.AxisLabelValue = float(clock.minute);
      s.TextOut(L + x + h, T + H + 5, AxisClockText(clock.hour, clock.minute));
    }
  }
}

// Draws a full-width line at the value's height, labelled 20 pixels in and half a line below it.
void drawLimitLine(DiagramSurface& s, const DiagramFrame& f, double value, const QString& text) {
  const int y = f.valueY(value);
  s.MoveTo(f.DiagramLeft, y);
  s.LineTo(f.right(), y);
  s.TextOut(f.DiagramLeft + 20, y + s.fontHeight() / 2, text);
}

void drawLimits(DiagramSurface& s, const DiagramFrame& f, const TrendInput& in) {
  s.setPen(Qt::red);
  s.fontColor() = Qt::red;
  s.setFontSize(8);
  if (in.kind == TrendKind::Pulse) {
    // The limits are held to 10 to 90 and 60 to 200 bpm. Bradycardia is drawn only when the axis
    // reaches below it, tachycardia only when the maximum heart rate is above it.
    const int brady = std::clamp(in.bradycardiaLimit, 10, 90);
    const int tachy = std::clamp(in.tachycardiaLimit, 60, 200);
    if (f.ScaleMin < brady) drawLimitLine(s, f, brady, "Bradycardia");
    if (tachy < in.maxHeartRate) drawLimitLine(s, f, tachy, "Taphycardia");
  } else if (in.kind == TrendKind::HrDeviation) {
    // Fixed lines mark 109 and 90 percent.
    drawLimitLine(s, f, 109, "109 %");
    drawLimitLine(s, f, 90, "90 %");
  }
}

void drawTitles(DiagramSurface& s, const DiagramFrame& f, const TrendInput& in) {
  s.setFontSize(12);
  s.fontColor() = Qt::red;
  const int y = f.DiagramTop + s.fontHeight() - 5;
  const char* title = "";
  switch (in.kind) {
    case TrendKind::So2: title = "Oxigen Saturation Trend Diagram"; break;
    case TrendKind::Pulse: title = in.printing ? "Mean Beat Per Minute (bpm)" : "Heart Rate Diagram"; break;
    case TrendKind::BreathRate: title = in.printing ? "Mean Respiration Rate" : "Respiration Rate Diagram"; break;
    case TrendKind::HrDeviation: title = "HR Deviation Index Diagram"; break;
    case TrendKind::ApnoeaEvents: title = "Apnoea Events Diagram"; break;
  }
  s.TextOut(f.DiagramLeft + 20, y, title);
  // A zero deviation maximum is the case that trendScale also gives a 50 to 100 axis.
  if (in.kind == TrendKind::HrDeviation && in.deviationMax == 0)
    s.TextOut(100, f.DiagramTop + f.DiagramHeight / 2, "Not ENOUGH data for Analysis !!!");
}

// Four legend rows are stacked upward from the frame's top, right of the frame; the line styles
// that eventPen uses appear in the legend only on paper.
void drawEventLegend(DiagramSurface& s, const DiagramFrame& f, bool printing) {
  struct Entry {
    const char* name;
    QColor color;
    PenStyle paperStyle;
  };
  const Entry entries[] = {{"Central", Qt::red, PenStyle::Solid},
                           {"Obstructive", Qt::darkGreen, PenStyle::Dot},
                           {"Mixed", Qt::darkMagenta, PenStyle::Dash},
                           {"Hypopnea", Qt::blue, PenStyle::DashDot}};
  s.setFontSize(8);
  s.fontColor() = Qt::darkBlue;
  const int h = s.fontHeight();
  const int x = f.right() + 10;
  for (int i = 0; i < 4; ++i) {
    const int y = f.DiagramTop - i * h;
    s.setPen(entries[i].color, 1, printing ? entries[i].paperStyle : PenStyle::Solid);
    s.MoveTo(x, y);
    s.LineTo(x + 90, y);
    s.fontColor() = entries[i].color;
    s.TextOut(x + 110, y + h / 2, entries[i].name);
  }
}

}  // namespace

TrendOutcome DrawTrendDiagram(DiagramSurface& s, DiagramFrame& f, const TrendInput& in) {
  TrendOutcome out;
  // The time axis starts at the record's start minute; drawGrid overwrites this at each tick.
  f.AxisLabelValue = float(in.startMinute);
  // The lift defaults to the incoming y scale. trendScale sets it to 0 for pulse, breath and SO2
  // and to 10 for events, so only the deviation index keeps this value.
  f.AxisLift = f.DiagramYScale;
  // A span is five x steps and the diagram is ten spans wide: a DiagramXStep of 12 gives spans of
  // 60 and 600 columns.
  f.DiagramSpan = std::max(1, 5 * f.DiagramXStep);

  const double recordMinutes = double(in.recordLengthMs) / 60000;
  const int axisMinutes = TrendAxisMinutes(recordMinutes);
  const double minutesPerStep = axisMinutes / 10.0;
  const Scale sc = trendScale(f, in, s.height());
  // g is the pixel distance between horizontal grid lines.
  const int g = std::max(1, f.YAxisStep * f.DiagramYScale);
  // Both ends are rounded down to tens, and the top gets ten more. For pulse 45 to 132, ScaleMin
  // is 40 and ScaleMax 140; with YAxisStep 20 and DiagramYScale 3 the height is 100 / 20 * 60 =
  // 300 pixels plus the lift.
  f.ScaleMax = (sc.max / 10) * 10 + 10;
  f.ScaleMin = (sc.min / 10) * 10;
  f.YLabelValue = f.ScaleMin;
  f.DiagramHeight = (f.ScaleMax - f.ScaleMin) / f.YAxisStep * g + f.AxisLift;

  const int L = f.DiagramLeft, T = f.DiagramTop;
  s.setBrush(Qt::white);
  s.setPen(Qt::black);
  if (!in.printing) s.ClearWithBorder();
  s.Rectangle(L, T, f.right(), T + f.DiagramHeight);
  // Printing at 150 dpi uses a 6-point font for the grid labels.
  s.setFontSize(in.printing && s.dpi() == 150 ? 6 : 8);
  drawGrid(s, f, in, axisMinutes, g);

  const bool printedEvents = in.printing && in.kind == TrendKind::ApnoeaEvents;
  s.setPen(Qt::cyan, printedEvents ? 1 : 2);
  // A column covers one tenth of the axis spread over a span: a 135-minute axis with DiagramSpan
  // 60 gives 13.5 * 60000 / 60 = 13500 ms per column.
  const double msPerColumn = minutesPerStep * 60000 / f.DiagramSpan;
  // The event curve needs a sample rate and at least one event before the end value; the other
  // kinds walk any nonempty series.
  const bool curve = in.kind != TrendKind::ApnoeaEvents || (in.sampleRate > 0 && hasEvents(in, float(f.TrendEndValue)));
  if (curve && !in.series.empty()) {
    // There is one column slot per pixel, of the page width on paper or of the screen width on
    // screen, all 0 to start.
    out.columns.assign(std::size_t(std::max(1, in.printing ? s.width() : in.screenWidth)), 0);
    float first = in.series[0];
    // The deviation curve starts at the index's first value, or 0 when there is none.
    if (in.kind == TrendKind::HrDeviation) first = in.deviation.empty() ? 0.0f : float(in.deviation[0]);
    // The first beat's entry only times the curve's start (its rate counts from the record's start):
    // the curve starts at the second beat's rate.
    if (in.kind == TrendKind::Pulse && in.series.size() > 1 && in.series[1] != 0) first = in.series[1];
    // Sets the pen on the left edge at the first value, which the raw curve's or the events' first
    // stroke joins from.
    s.MoveTo(L, f.valueY(first));
    s.setPen(Qt::cyan, s.pen().width);
    CurveWalk walk(s, f, in, out.columns);
    out.lastColumn = walk.run(msPerColumn);
    // Smoothing needs at least one stored column, and event diagrams store none.
    if (in.kind != TrendKind::ApnoeaEvents && out.lastColumn >= 0) smoothAndDraw(s, f, in, out.columns, out.lastColumn);
  }

  if (in.kind == TrendKind::Pulse && !in.printing) {
    s.setFontSize(8);
    const int fh = s.fontHeight();
    s.setPen(Qt::black);
    s.fontColor() = Qt::black;
    // Only the on-screen pulse diagram carries the ECG details box, right of the frame.
    DrawEcgDetails(s, in.details, f.right() + 20, T, 20 * s.fontSize(), -11 * fh);
  }
  // The axes are drawn after the curves so that they lie on top, and they are thicker on paper.
  s.setPen(Qt::black, in.printing ? 4 : 2);
  s.MoveTo(f.right(), T + f.DiagramHeight);
  s.LineTo(L, T + f.DiagramHeight);
  s.LineTo(L, T);
  drawLimits(s, f, in);
  drawTitles(s, f, in);
  if (in.kind == TrendKind::ApnoeaEvents) drawEventLegend(s, f, in.printing);
  s.setFontSize(8);
  s.fontColor() = Qt::black;
  s.setPen(Qt::black);
  const int h = s.fontHeight();
  // Unit labels go at the top left: percent for SO2, seconds for events.
  if (in.kind == TrendKind::So2) s.TextOut(L + 2 * h, T + h, "[%]");
  if (in.kind == TrendKind::ApnoeaEvents) s.TextOut(L + 2 * h, T + h, "[s]");
  // The columns stay empty when no curve was walked.
  return out;
}

}  // namespace zeph::diagrams

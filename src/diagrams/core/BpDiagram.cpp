/*
 * Draws the blood-pressure trend of a BpData record. DrawBpDiagram derives the minutes per axis
 * step from the record's duration, scale sets the value range and the frame's sizes, grid draws
 * value lines and clock lines, curve draws each of the four series and legend names them; with
 * printTable, TablePrinter lists the measurements over as many pages as nextPage provides. The
 * DiagramFrame is shared state: scale must run before grid and curve, which read DiagramSpan,
 * DiagramHeight and DiagramYScale, and grid advances YLabelValue as it labels. BpClickLine maps a
 * click to a list line through the pulse x positions that curve records.
 */
#include "diagrams/core/BpDiagram.h"

#include "diagrams/core/TrendDiagram.h"

#include <algorithm>
#include <cmath>

namespace zeph::diagrams {

using platform::PenStyle;

BpMeasurementPositions EmptyBpPositions() {
  BpMeasurementPositions p;
  // Entry 0 of 0 lets a click left of the first measurement fall into interval 0; the 1000 fill
  // closes the interval after the last one.
  p.fill(1000);
  p[0] = 0;
  return p;
}

namespace {

struct Series {
  int index;
  QColor colour;
  int screenWidth, paperWidth;
  PenStyle paperStyle;
  const char* name;
};
const Series kSeries[] = {{0, Qt::blue, 2, 4, PenStyle::Solid, "Systola"},
                          {1, Qt::darkGreen, 2, 7, PenStyle::Solid, "Diastola"},
                          {2, Qt::darkMagenta, 1, 1, PenStyle::DashDot, "MeanBP"},
                          {3, Qt::red, 1, 1, PenStyle::Dot, "Pulse"}};

void scale(DiagramFrame& f, const BpData& d, int targetHeight, bool printing) {
  // Starting values keep an empty record set from dividing by zero: top 0 and bottom 255 lead to a
  // 0..20 scale.
  int sysMax = 0, pulseMax = 0, diaMin = 255, pulseMin = 255;
  for (const BpRecord& r : d.records) {
    pulseMax = std::max(pulseMax, r.pulse());
    pulseMin = std::min(pulseMin, r.pulse());
    // Measurements with systolic under 40 still count for the pulse extremes but not for systolic
    // and diastolic.
    if (r.systolic() < 40) continue;
    sysMax = std::max(sysMax, r.systolic());
    diaMin = std::min(diaMin, r.diastolic());
  }
  const int top = std::max(sysMax, pulseMax), bottom = std::min(diaMin, pulseMin);
  f.YAxisStep = 10;
  f.ScaleMax = (top / 10) * 10 + 20;
  // Taking min with top keeps ScaleMin at least 20 below ScaleMax. Example: systolic max 165 and
  // pulse min 55 give 180 and 50; at a height of 600 the half is 300, DiagramYScale 300 / 130 = 2
  // and DiagramHeight 260 plus AxisLift.
  f.ScaleMin = (std::min(bottom, top) / 10) * 10;
  f.YLabelValue = f.ScaleMin;
  const int half = printing ? targetHeight / 4 : targetHeight / 2;
  f.DiagramYScale = std::max(1, half / (f.ScaleMax - f.ScaleMin));
  // The time axis is 10 * DiagramSpan pixels wide, one span per step.
  f.DiagramSpan = std::max(1, 5 * f.DiagramXStep);
  f.DiagramHeight = (f.ScaleMax - f.ScaleMin) / 10 * (10 * f.DiagramYScale) + f.AxisLift;
}

void grid(DiagramSurface& s, DiagramFrame& f, const BpData& d, int minutesPerStep) {
  const int L = f.DiagramLeft, T = f.DiagramTop, H = f.DiagramHeight, S = f.DiagramSpan;
  const int g = 10 * f.DiagramYScale, h = s.fontHeight();
  s.setPen(Qt::lightGray);
  int steps = 0;
  for (int x = 0; x < 10 * S; ++x) {
    // x doubles as the height above the axis: a value line every 10 * DiagramYScale pixels above
    // the lift, labelled 10 higher each time from ScaleMin.
    if (x > f.AxisLift && x < H && (x - f.AxisLift - 1) % g == 0) {
      const int y = T + H - x;
      s.MoveTo(L, y);
      s.LineTo(f.right(), y);
      s.TextOut(L + 3 * h, y - 5, QString::number(f.YLabelValue));
      f.YLabelValue += 10;
    }
    // A clock line closes each span, at x = S - 1, 2S - 1 and so on.
    if ((x + 1) % S == 0) {
      s.MoveTo(L + x, T);
      s.LineTo(L + x, T + H);
      const AxisClock clock = AxisClockAt(d.startHour, d.startMinute, 10 * minutesPerStep, ++steps);
      f.AxisLabelValue = float(clock.minute);
      s.TextOut(L + x + h, T + H + 5, AxisClockText(clock.hour, clock.minute));
    }
  }
}

// Draws one series; the pulse series also records the x of its measurements.
void curve(DiagramSurface& s, const DiagramFrame& f, const BpData& d, const Series& series, double msPerPixel,
           bool printing, BpMeasurementPositions* positions) {
  const std::vector<BpRecord>& records = d.records;
  // Leading measurements below 40 in this series are skipped; with none left nothing is drawn.
  std::size_t j = 0;
  while (j < records.size() && records[j].values[std::size_t(series.index)] < 40) ++j;
  if (j == records.size()) return;
  const int width = printing ? series.paperWidth : series.screenWidth;
  s.setPen(series.colour, width, printing ? series.paperStyle : PenStyle::Solid);
  const int first = records[j].values[std::size_t(series.index)];
  // A short vertical stroke at the left edge leaves the pen at the first value's height, so the
  // first segment starts there.
  s.MoveTo(f.DiagramLeft, f.valueY(first - 1));
  s.LineTo(f.DiagramLeft, f.valueY(first));
  std::size_t entry = 1;
  // The measurements in file order, each at its own time; those beyond the time axis are left out.
  for (; j < records.size(); ++j) {
    // The pulse positions are recorded before the mean and value checks, so measurements with mean
    // 0 still get an entry though they are not plotted.
    const BpRecord& r = records[j];
    const int t = BpOffsetSeconds(r.hour, r.minute, d.startHour, d.startMinute);
    const double x = t * 1000.0 / msPerPixel;
    // t seconds at msPerPixel: with 43 min per step and a span of 50, one pixel is 51600 ms.
    if (x >= 10 * f.DiagramSpan) continue;
    const int px = f.DiagramLeft + int(std::trunc(x));
    if (positions) {
      if (entry < positions->size()) {
        (*positions)[entry] = px;
        if ((*positions)[entry - 1] != px) ++entry;  // measurements on one pixel share its entry
      }
      if (r.mean() == 0) continue;
    }
    const int v = r.values[std::size_t(series.index)];
    // Values of 40 or less are not plotted; the line then joins the neighbouring plotted points.
    if (v <= 40) continue;
    const int y = f.valueY(v);
    s.LineTo(px, y);
    // The dot is drawn with width 1 and the pen is then put back at the measurement, so the next
    // segment starts from it.
    const QPoint at = s.canvas().penPos();
    s.pen().width = 1;
    s.Ellipse(px, y - 3, px + 1, y + 3);
    s.pen().width = width;
    s.MoveTo(at.x(), at.y());
  }
}

void legend(DiagramSurface& s, const DiagramFrame& f, int k, const Series& series) {
  const int h = s.fontHeight(), S = f.DiagramSpan;
  // Legend k sits k + 1 lines above the diagram, its sample line right of the time axis and its
  // name after that.
  const int y = int(std::trunc(f.DiagramTop - (k + 1.5) * h));
  s.MoveTo(f.DiagramLeft + 10 * S + 5, y);
  s.LineTo(f.DiagramLeft + 11 * S, y);
  s.fontColor() = series.colour;
  s.TextOut(f.DiagramLeft + 11 * S + 5, f.DiagramTop - (k + 1) * h, series.name);
}

class TablePrinter {
 public:
  TablePrinter(DiagramSurface* s, const DiagramFrame& f, const BpDiagramInput& in) : s_(s), f_(f), in_(in) {}

  // Returns the number of surfaces used, 1 for the first; a row past 90 % of the page height moves
  // to a new page.
  int print(const BpData& data) {
    s_->setFontSize(12);
    r_ = s_->lineHeight();
    heading(f_.DiagramTop + f_.DiagramHeight + 3 * r_);
    bool aqua = true;
    for (const BpTableRow& row : BpTableRows(data)) {
      y_ += r_;
      const int L = f_.DiagramLeft, S = f_.DiagramSpan;
      s_->setPen(Qt::black);
      // Rows alternate cyan and white; the four columns sit at quarters of the time axis.
      s_->setBrush(aqua ? QColor(Qt::cyan) : QColor(Qt::white));
      s_->canvas().FillRect(QRect(QPoint(L, y_), QPoint(L + 10 * S - 1, y_ + r_ - 1)));
      aqua = !aqua;
      s_->fontColor() = Qt::black;
      if (row.error) {
        s_->TextOut(L, y_ + 10, row.time);
        if (!row.errorText.isEmpty()) s_->TextOut(L + 10 * S / 4, y_ + 5, row.errorText);
      } else {
        s_->TextOut(L, y_ + 5, row.time);
        s_->TextOut(L + 10 * S / 4, y_ + 5, row.sysDia);
        s_->TextOut(L + 20 * S / 4, y_ + 5, row.mean);
        s_->TextOut(L + 30 * S / 4, y_ + 5, row.pulse);
      }
      // When no next surface is given, the table stops there without the END line.
      if (y_ > s_->height() * 9 / 10 && !newPage()) return pages_;
    }
    s_->setBrush(Qt::white);
    y_ += 3 * r_;
    s_->TextOut(f_.DiagramLeft, y_, "=========== END ===========");
    return pages_;
  }

 private:
  void heading(int y) {
    s_->setBrush(Qt::white);
    s_->fontColor() = Qt::black;
    s_->setFontSize(12);
    r_ = s_->lineHeight();
    y_ = y;
    const int L = f_.DiagramLeft, S = f_.DiagramSpan;
    s_->TextOut(L, y_, "Time");
    s_->TextOut(L + 10 * S / 4, y_, "Sys/Dia");
    s_->TextOut(L + 20 * S / 4, y_, "Mean BP");
    s_->TextOut(L + 30 * S / 4, y_, "Pulse Rate");
    y_ += r_;
    s_->setFontSize(10);
  }

  bool newPage() {
    y_ += 3 * r_;
    s_->setBrush(Qt::white);
    s_->TextOut(f_.DiagramLeft, y_, "=========== Next Page ===========");
    DiagramSurface* next = in_.nextPage ? in_.nextPage() : nullptr;
    if (!next) return false;
    // From here every row goes to the new surface; the caller's own surface reference is
    // untouched.
    s_ = next;
    ++pages_;
    // On the new page the heading restarts three lines below the diagram top.
    heading(f_.DiagramTop + 3 * r_);
    return true;
  }

  DiagramSurface* s_;
  const DiagramFrame& f_;
  const BpDiagramInput& in_;
  int r_ = 0, y_ = 0, pages_ = 1;
};

}  // namespace

BpDiagramOutcome DrawBpDiagram(DiagramSurface& s, DiagramFrame& f, const BpDiagramInput& in) {
  BpDiagramOutcome out;
  // Without data the outcome is empty: positions at their initial state, no lines, no table.
  if (!in.data) return out;
  const BpData& d = *in.data;
  // Takes the frame's DiagramYScale before scale recomputes it.
  f.AxisLift = f.DiagramYScale;
  const int recordMinutes = BpDurationSeconds(d) / 60;
  // The axis covers the record plus 10 minutes in ten steps: 420 minutes give 430 and 43 minutes
  // per step.
  const int axisMinutes = int(std::trunc(recordMinutes + 10.0));
  const int minutesPerStep = std::max(1, axisMinutes / 10);
  f.AxisLabelValue = float(d.startMinute);
  scale(f, d, s.height(), in.printing);
  const int L = f.DiagramLeft, T = f.DiagramTop, S = f.DiagramSpan;

  out.listLines = BpListLines(d);
  // The list box goes right of the legend.
  out.listLeft = L + 10 * S + 115;
  out.listTop = T;
  out.listHeight = f.DiagramHeight;

  if (!in.printing) s.ClearWithBorder();
  s.setBrush(Qt::white);
  s.setPen(Qt::black);
  s.Rectangle(L, T, f.right(), T + f.DiagramHeight);
  s.setFontSize(8);
  s.fontColor() = Qt::black;
  grid(s, f, d, minutesPerStep);

  const double msPerPixel = minutesPerStep * 60000.0 / S;
  for (int k = 0; k < 4; ++k) {
    const Series& series = kSeries[k];
    // Reset for every series and filled only by the pulse series; pulse is drawn last, so its
    // positions are what remain.
    out.positions = EmptyBpPositions();
    const bool pulse = series.index == 3;
    curve(s, f, d, series, msPerPixel, in.printing, pulse ? &out.positions : nullptr);
    const int width = in.printing ? series.paperWidth : series.screenWidth;
    s.setPen(series.colour, width, in.printing ? series.paperStyle : PenStyle::Solid);
    legend(s, f, k, series);
  }
  s.setPen(Qt::black);
  s.setFontSize(12);
  s.fontColor() = Qt::red;
  s.TextOut(L + 20, T + s.fontHeight() - 5,
            in.languageIndex == 0 ? QString::fromUtf8("Диаграма на АКН") : QStringLiteral("Blood Pressure TREND Diagram"));
  s.setFontSize(8);
  s.fontColor() = Qt::black;
  // The axes are drawn last, over the curves, thicker on paper.
  s.setPen(Qt::black, in.printing ? 4 : 2);
  s.MoveTo(f.right(), T + f.DiagramHeight);
  s.LineTo(L, T + f.DiagramHeight);
  s.LineTo(L, T);
  s.setPen(Qt::black);
  if (in.printTable) out.tablePages = TablePrinter(&s, f, in).print(d);
  return out;
}

std::optional<BpClick> BpClickLine(int x, int y, const DiagramFrame& f, const BpMeasurementPositions& p) {
  // A click must lie strictly inside the diagram and above the axis lift.
  if (!(f.DiagramLeft < x && x < f.right() && f.DiagramTop < y && y < f.DiagramTop + f.DiagramHeight - f.AxisLift))
    return std::nullopt;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    // The top index keeps up to five lines above the selected one: i = 8 gives top 3, any i up to
    // 5 gives 0.
    if (p[i] <= x && x < p[i + 1]) return BpClick{int(i) > 5 ? int(i) - 5 : 0, int(i)};
  }
  return std::nullopt;
}

}  // namespace zeph::diagrams

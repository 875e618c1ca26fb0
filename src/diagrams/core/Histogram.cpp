/*
 * Counts saturation samples into 2 % bands. DrawHistogram then walks the chart width pixel by
 * pixel, placing a grid cell every DiagramCell pixels and, for RR, a bar every r pixels. It
 * advances the frame's counters and label values in place, so the layout must set them before the
 * call. The title, record date and length and, on screen only, the ECG details box are drawn
 * afterwards.
 */
#include "diagrams/core/Histogram.h"

#include "diagrams/core/ChannelImage.h"
#include "diagrams/core/NumberText.h"

#include <cmath>

namespace zeph::diagrams {

So2Bands CountSo2Bands(std::span<const std::uint8_t> image) {
  So2Bands bands;
  // The channel header bytes are skipped.
  for (std::size_t i = ChannelHeaderSize; i < image.size(); ++i) {
    const int v = image[i];
    if (v < 60 || v > 100) continue;
    ++bands.kept;
    // For example, 73 falls into band 6 (72-73).
    const std::size_t band = std::size_t(v - 60) / 2;
    if (band < bands.counts.size()) ++bands.counts[band];
  }
  return bands;
}

// SO2 labels go 10, 20, 30 and so on; RR labels come from the table for k from 1 to 7, and are 0
// outside it.
int HistogramValueLabel(bool so2, int k) {
  if (so2) return 10 * k;
  static constexpr int rr[] = {10, 50, 100, 500, 1000, 5000, 10000};
  return k >= 1 && k <= 7 ? rr[k - 1] : 0;
}

namespace {

// Index 0 picks the Bulgarian text, and any other index the English.
QString chosen(int languageIndex, const char* bulgarian, const char* english) {
  return QString::fromUtf8(languageIndex == 0 ? bulgarian : english);
}

}  // namespace

HistogramOutcome DrawHistogram(DiagramSurface& s, DiagramFrame& f, const HistogramInput& in) {
  So2Bands bands;
  if (in.so2) bands = CountSo2Bands(in.image);
  // RR always has bars; SO2 has bars only with kept samples, which keeps the division by kept
  // below from seeing zero.
  const bool bars = !in.so2 || bands.kept > 0;

  const int R = f.HistogramRows, C = std::max(1, f.DiagramCell), L = f.DiagramLeft, T = f.DiagramTop;
  const int H = R * C, W = 20 * C;
  s.setFontSize(8);
  s.fontColor() = Qt::black;
  s.setBrush(Qt::white);
  s.setPen(Qt::black);
  if (!in.printing) s.ClearWithBorder();
  s.Rectangle(L, T, L + W, T + H);
  // With a cell of 20, W is 400 and the bars stand 10 pixels apart.
  const int r = std::max(1, W / 40);
  const int h = s.fontHeight();
  const int paperInset = in.printing ? 4 : 0;
  std::size_t nextBand = 0;

  for (int x = 0; x < W; ++x) {
    // Vertical lines come every cell across the width; horizontal lines only while x is inside the
    // chart's height.
    if (++f.GridCounter >= C) {
      if (x < H) {
        ++f.HistLabelIndex;
        f.YLabelValue = HistogramValueLabel(in.so2, f.HistLabelIndex);
        s.MoveTo(L, T + x);
        s.LineTo(L + W, T + x);
        const int labelY = T + H - x + h;
        s.TextOut(L + 3 * h, labelY, QString::number(f.YLabelValue));
        if (in.so2 && f.YLabelValue == 100) s.TextOut(L + 3 * h, labelY + h, "[%]");
      }
      s.MoveTo(L + x, T);
      s.LineTo(L + x, T + H);
      if (!in.so2) {
        f.AxisLabelValue += 0.1f;
      } else if (f.AxisLabelValue >= 60) {
        if (bars && nextBand < bands.counts.size()) {
          // With H 200 and 30 of 120 kept samples, the bar is 50 pixels high.
          const int height = int(H * bands.counts[nextBand] / bands.kept);
          s.setPen(Qt::yellow);
          s.setBrush(Qt::blue);
          s.Rectangle(L + x - C + paperInset, T + H - height, L + x - paperInset, T + H);
          s.setBrush(Qt::white);
          s.setPen(Qt::black);
        }
        // nextBand advances even without bars, so bands stay aligned with their cells.
        ++nextBand;
        f.AxisLabelValue += 2;
      }
      if (in.so2 && f.AxisLabelValue == 100) s.TextOut(L + x + h / 2, T + H + 5 - h, "[%SO2]");
      s.TextOut(L + x + h / 2, T + H + 5, AxisNumberText(f.AxisLabelValue));
      f.GridCounter = 0;
    }
    if (!in.so2 && ++f.BarCounter >= r) {
      // Bar k comes from rrBars and is drawn as zero height past its end; bars stand on a baseline
      // 7 cells below the top.
      const std::size_t k = std::size_t(x / r);
      const int bar = k < in.rrBars.size() ? in.rrBars[k] : 0;
      s.setBrush(Qt::darkBlue);
      s.setPen(Qt::white);
      s.Rectangle(L + x - r / 2, T + 7 * C - bar, L + x + r / 2, T + 7 * C);
      s.setBrush(Qt::white);
      // The following grid lines are drawn in this pen: black on paper, light grey on screen.
      s.setPen(in.printing ? QColor(Qt::black) : QColor(Qt::lightGray));
      f.BarCounter = 0;
    }
  }

  s.setPen(Qt::black, in.printing ? 4 : 2);
  s.MoveTo(L + W, T + H);
  s.LineTo(L, T + H);
  s.LineTo(L, T);
  s.setPen(Qt::black);

  s.setFontSize(12);
  s.fontColor() = Qt::red;
  const QString title = in.so2 ? chosen(in.languageIndex, "SO2 Хистограма", "Oxygen Saturation Histogram")
                               : chosen(in.languageIndex, "R-R  Хистограма", "R-R  Histogram");
  s.TextOut(L + 20, T + s.fontHeight() - 5, title);

  s.setFontSize(8);
  s.fontColor() = Qt::darkBlue;
  const RecordStart& d = in.start;
  s.TextOut(f.DiagramTextX, T, QStringLiteral("%1/%2/%3     %4:%5").arg(d.day).arg(d.month).arg(d.year).arg(d.hour).arg(d.minute));
  // The length is truncated to whole minutes: 5,430,000 ms gives 90.
  const int minutes = int(std::trunc(double(in.recordLengthMs) * 0.001 / 60));
  s.TextOut(f.DiagramTextX, T - s.fontHeight(),
            chosen(in.languageIndex, "Дължина на записа  => ", "Record Length  => ") + QString::number(minutes) +
                chosen(in.languageIndex, " мин.", " min."));
  if (!in.printing) {
    const int fh = s.fontHeight();
    // The box is 20 times the font size wide and eleven lines high, since fh is negative.
    DrawEcgDetails(s, in.details, f.DiagramTextX, T - 3 * fh, 20 * s.fontSize(), -11 * fh);
  }
  s.setFontSize(8);
  s.fontColor() = Qt::black;
  return bars ? HistogramOutcome::Drawn : HistogramOutcome::NoSo2Values;
}

}  // namespace zeph::diagrams

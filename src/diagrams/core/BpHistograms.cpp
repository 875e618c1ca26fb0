/*
 * Counts the blood-pressure records into per-period histograms and draws them as eight bar charts.
 * CountBpHistograms sorts each valid record by its hour into the active or relax histogram of each
 * of the four quantities; BpBinPercents scales a histogram to the percent axis; BpAxisLabels
 * places the axis numbers; DrawBpHistogramChart paints one chart from these. The grid and page
 * routines only choose the eight chart rectangles and pair chart k with quantity k / 2, even k
 * active and odd k relax, so the same chart code serves the window and the printout.
 */
#include "diagrams/core/BpHistograms.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zeph::diagrams {

// Hours 8 through 22 inclusive; 23 and 0..7 count as the relax period.
bool IsActiveHour(int hour) { return hour >= 8 && hour <= 22; }

std::array<BpQuantityHistograms, 4> CountBpHistograms(const BpData& data) {
  std::array<BpQuantityHistograms, 4> out{};
  for (const BpRecord& r : data.records) {
    // A systolic byte of 40 or below marks an error record, which is left out of all four
    // quantities.
    if (r.systolic() <= 40) continue;
    for (std::size_t q = 0; q < 4; ++q) {
      // The period is chosen by the record's hour alone, so all four quantities of one record land
      // in the same period.
      BpPeriodHistogram& h = IsActiveHour(r.hour) ? out[q].active : out[q].relax;
      ++h.count;
      // A diastolic of 87 goes to bin 8; values of 200 and more give bin 20 or higher.
      const std::size_t bin = r.values[q] / 10;
      if (bin < h.bins.size()) ++h.bins[bin];  // 200 and more: in the period's count only
    }
  }
  return out;
}

std::array<double, 20> BpBinPercents(const BpPeriodHistogram& h) {
  std::array<double, 20> percent{};
  if (h.count <= 0) return percent;
  // The count includes values of 200 and more that have no bin, so the 20 percents can add up to
  // less than 100.
  for (std::size_t j = 0; j < percent.size(); ++j) percent[j] = 100.0 * h.bins[j] / h.count;
  return percent;
}

BpChartTexts BpChartTextsOf(int k) {
  static const BpChartTexts texts[] = {
      {"Systola Histogram Active Period", "Pressure [mmHg]", "Measurements [%]"},
      {"Systola Histogram Relax period", "Pressure [mmHg]", "Measurements [%]"},
      {"Dyastola Histogram Active Period", "Pressure [mm Hg]", "Measurements[%]"},
      {"Dyastola Histogram Relax Period", "Pressure [mmHg]", "Measurements [%]"},
      {"Mean BP Histogram Active Period", "Pressure [mmHg]", "Measurements [%]"},
      {"Mean BP Histogram Relax Period", "Pressure [mmHg]", "Measurements [%]"},
      {"Pulse Rate Histogram Active Period", "Beam per minute [bpm]", "Measurements [%]"},
      {"Pulse Rate Histogram Relax Period", "Beam per minute [bpm]", "Measurements [%]"},
  };
  // An out-of-range k is clamped, so k below 0 gets the first texts and k above 7 the last.
  return texts[std::clamp(k, 0, 7)];
}

std::vector<BpAxisLabel> BpAxisLabels(QRect plot, const QFontMetrics& m) {
  std::vector<BpAxisLabel> labels;
  const int line = m.height();
  const auto place = [&](const QRect& room, int alignment, const QString& text) {
    labels.push_back({m.boundingRect(room, alignment, text), text});
  };
  // Left axis: 0 .. 100 % of the period's measurements, half a digit and 3 pixels from the axis: the
  // bottom axis's first value, centred on the axis, takes half a digit left of it.
  const int gap = (m.horizontalAdvance(QLatin1Char('0')) + 1) / 2 + 3;
  const int divisions = int(kBpPercentAxis.size()) - 1;
  for (int k = 0; k <= divisions; ++k) {
    // Five marks from the bottom edge upward in quarter steps of the plot height, truncated by
    // integer division.
    const int y = plot.bottom() - plot.height() * k / divisions;
    place(QRect(plot.left() - 3 * line, y - line / 2, 3 * line - gap, line), Qt::AlignRight | Qt::AlignVCenter,
          QString::number(kBpPercentAxis[std::size_t(k)]));
  }
  // Bottom axis: 0 .. 180 under every other bin of 10.
  const double slot = plot.width() / 20.0;
  for (int j = 0; j < 20; j += 2) {
    const int x = plot.left() + int(j * slot);
    place(QRect(x - line, plot.bottom() + 2, 2 * line, line), Qt::AlignHCenter, QString::number(10 * j));
  }
  return labels;
}

void DrawBpHistogramChart(QPainter& p, QRect area, const BpChartTexts& texts, const BpPeriodHistogram& h) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(area, Qt::white);
  QFont font = p.font();
  // Text scales with the chart: a 440-pixel-high area gives 20-pixel text, and small areas stop at
  // 8 pixels.
  font.setPixelSize(std::max(8, area.height() / 22));
  p.setFont(font);
  const int line = p.fontMetrics().height();
  p.setPen(Qt::black);
  p.drawText(QRect(area.left(), area.top() + 2, area.width(), line), Qt::AlignHCenter, texts.title);
  // The plot leaves three text lines at the left for the percents and the rotated title, two at
  // the top for the title, one at the right and three at the bottom for the values and the bottom
  // title.
  const QRect plot(area.left() + 3 * line, area.top() + 2 * line, area.width() - 4 * line, area.height() - 5 * line);
  // With too little room for bars, only the white background and the title appear.
  if (plot.width() < 20 || plot.height() < 20) {
    p.restore();
    return;
  }
  // The rectangle is shrunk by one pixel so the outline stays inside the plot.
  p.drawRect(plot.adjusted(0, 0, -1, -1));

  for (const BpAxisLabel& label : BpAxisLabels(plot, p.fontMetrics())) p.drawText(label.box, Qt::AlignCenter, label.text);
  p.save();
  // Translating to the left margin and rotating by -90 degrees writes the left title bottom-up,
  // centred on the plot's vertical middle.
  p.translate(area.left() + line / 2, plot.center().y());
  p.rotate(-90);
  p.drawText(QRect(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignHCenter, texts.leftTitle);
  p.restore();

  // Bottom axis 0 .. 200, one bar per bin, 80 % of its slot wide.
  const double slot = plot.width() / 20.0;
  const std::array<double, 20> percent = BpBinPercents(h);
  for (int j = 0; j < 20; ++j) {
    const int x = plot.left() + int(j * slot);
    // A bin's percent maps onto the full plot height, e.g. 25 % of a 200-pixel plot is 50 pixels;
    // empty bins draw nothing.
    const int height = std::min(plot.height(), int(std::lround(plot.height() * percent[std::size_t(j)] / 100)));
    if (height <= 0) continue;
    // Each bar starts 10 % into its slot and is 80 % of the slot wide, at least one pixel.
    const QRect bar(x + int(slot * 0.1), plot.bottom() - height, std::max(1, int(slot * 0.8)), height);
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, Qt::cyan);
    p.fillRect(bar, fill);
    p.drawRect(bar.adjusted(0, 0, -1, -1));
  }
  p.drawText(QRect(plot.left(), plot.bottom() + 2 + line, plot.width(), line), Qt::AlignHCenter, texts.bottomTitle);
  p.restore();
}

void DrawBpHistogramGrid(QPainter& p, QRect area, const std::array<BpQuantityHistograms, 4>& histograms) {
  // Two columns and four rows; integer division leaves any remainder pixels at the right and
  // bottom unused.
  const int w = area.width() / 2, h = area.height() / 4;
  for (int k = 0; k < 8; ++k) {
    const QRect cell(area.left() + (k % 2) * w, area.top() + (k / 2) * h, w, h);
    const BpQuantityHistograms& q = histograms[std::size_t(k / 2)];
    DrawBpHistogramChart(p, cell, BpChartTextsOf(k), k % 2 == 0 ? q.active : q.relax);
  }
}

QRect BpPrintedChartRect(int k, int pageLeftMargin, int diagramLeft, int diagramTop, int printRight, int pageHeight) {
  // The four rows share the page height below the diagram top, less 100 pixels kept free at the
  // bottom.
  const int w = (printRight - diagramLeft) / 2, h = (pageHeight - diagramTop - 100) / 4;
  const int left = k % 2 == 0 ? pageLeftMargin : diagramLeft + w;
  return QRect(left, diagramTop + (k / 2) * h, w, h);
}

void DrawBpHistogramPage(QPainter& p, int pageLeftMargin, int diagramLeft, int diagramTop, int printRight,
                         int pageHeight, const std::array<BpQuantityHistograms, 4>& histograms) {
  for (int k = 0; k < 8; ++k) {
    const BpQuantityHistograms& q = histograms[std::size_t(k / 2)];
    DrawBpHistogramChart(p, BpPrintedChartRect(k, pageLeftMargin, diagramLeft, diagramTop, printRight, pageHeight),
                         BpChartTextsOf(k), k % 2 == 0 ? q.active : q.relax);
  }
}

}  // namespace zeph::diagrams

#pragma once
// The eight blood-pressure histograms: systolic, diastolic and mean pressure and pulse rate, each for
// the active period (08:00 to 22:59) and the relax period, in bins of 10 from 0 to 199. One painter
// routine draws the charts on the Charts window and on the printed page.
#include "diagrams/core/BpFile.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QFontMetrics;
class QPainter;

namespace zeph::diagrams {

struct BpPeriodHistogram {
  std::array<std::int32_t, 20> bins{};  // bin j: values 10 j .. 10 j + 9
  std::int32_t count = 0;               // measurements of the period, values of 200 and more included
};

struct BpQuantityHistograms {
  BpPeriodHistogram active, relax;
};

// Systolic, diastolic, mean pressure and pulse rate of the records whose systolic byte is above 40.
std::array<BpQuantityHistograms, 4> CountBpHistograms(const BpData& data);
bool IsActiveHour(int hour);

// The left axis of every chart, "Measurements [%]": percent of the period's measurements, bottom up.
inline constexpr std::array<int, 5> kBpPercentAxis{0, 25, 50, 75, 100};
// Each bin's share of its period's measurements, in percent (the bars' heights on that axis); all 0
// for a period without measurements.
std::array<double, 20> BpBinPercents(const BpPeriodHistogram& histogram);

struct BpChartTexts {
  QString title, bottomTitle, leftTitle;
};
// Chart k (0..7): the active and relax charts of each quantity in turn.
BpChartTexts BpChartTextsOf(int k);

// A number on one of a chart's axes, in the box its text takes.
struct BpAxisLabel {
  QRect box;
  QString text;
};
// The numbers of both axes around `plot` in a font of `metrics`: the percents right-aligned before the
// left axis at their heights, the values 0..180 centred under every other bin's left edge. The percents
// stand so far from the left axis that the lowest, centred on the bottom axis, keeps clear of the first
// value under it.
std::vector<BpAxisLabel> BpAxisLabels(QRect plot, const QFontMetrics& metrics);

// One histogram chart in `area`: title, bars of the 20 bins, bottom axis 0..200, left axis 0..100 %.
void DrawBpHistogramChart(QPainter& painter, QRect area, const BpChartTexts& texts, const BpPeriodHistogram& histogram);

// The eight charts in two columns and four rows of `area`.
void DrawBpHistogramGrid(QPainter& painter, QRect area, const std::array<BpQuantityHistograms, 4>& histograms);

// The printed page: two columns from the page's left margin, four rows below the diagram top.
QRect BpPrintedChartRect(int k, int pageLeftMargin, int diagramLeft, int diagramTop, int printRight, int pageHeight);
void DrawBpHistogramPage(QPainter& painter, int pageLeftMargin, int diagramLeft, int diagramTop, int printRight,
                         int pageHeight, const std::array<BpQuantityHistograms, 4>& histograms);

}  // namespace zeph::diagrams

/*
 * Draws the printed apnoea summary page: the title, the count table with the events per hour, then
 * a column of labelled parameters. Every distance is scaled by the page resolution's analysis
 * scale, and the table layout is written into the summary record so that rows are placed at
 * TableTop plus row times TableRowHeight. The page also sets the frame's PrintInsetTop and
 * PrintInsetLeft, from which the trends are placed right of the table. MeasuredPulseRange decides
 * whether the page shows pulse numbers or "-".
 */
#include "diagrams/core/ApnoeaSummaryPage.h"

#include "diagrams/core/NumberText.h"
#include "diagrams/core/PrintGeometry.h"

#include <cmath>

namespace zeph::diagrams {
namespace {

// Truncates toward zero, so 37.9 dots become 37.
int dots(double v) { return int(std::trunc(v)); }

}  // namespace

std::optional<PulseRange> MeasuredPulseRange(int minPulseRate, int maxPulseRate) {
  // A pass that found no beat leaves max at 0 (and min at 300), which yields none; 55 and 92 yield
  // a range.
  if (maxPulseRate <= 0 || minPulseRate > maxPulseRate) return std::nullopt;
  return PulseRange{minPulseRate, maxPulseRate};
}

void DrawApnoeaSummaryPage(DiagramSurface& s, DiagramFrame& frame, ApnoeaSummaryRecord& sum,
                           const ApnoeaPageValues& v) {
  const PageResolution res = PageResolutionFor(s.dpi());
  const double scale = res.analysisPageScale;
  const int left = dots(50 * scale);
  // Example at scale 2.0: left 100, TableTop 800, row height 100 and char width 50.
  sum.TableTop = dots(400 * scale);
  sum.TableColumnX = left;
  sum.TableRowHeight = dots(50 * scale);
  sum.TableCharWidth = sum.TableRowHeight / 2;
  const int cw = sum.TableCharWidth;
  const auto text = [&](int row, const QString& t) { s.TextOut(sum.TableColumnX, sum.TableTop + row * sum.TableRowHeight, t); };

  s.fontColor() = Qt::black;
  s.setBrush(Qt::white);
  s.setFontSize(14);
  text(1, "FULL APNOEA ANALYSIS");
  // The title has already been placed from the old TableTop; the table and the parameters below it
  // start 100 * scale lower (1000 at scale 2.0).
  frame.PrintInsetTop = dots(600 * scale);
  sum.TableTop = dots(sum.TableTop + 100 * scale);
  s.setFontSize(10);

  text(2, "Duration   ");
  const char* bands[] = {"10-19", "20-29", "30-39", "40-49", "50-59", "60->..."};
  for (int row = 0; row < 6; ++row) text(3 + row, bands[row]);
  text(9, "Totals ");
  text(10, "Index(hour)");
  const char* headers[] = {"Obstructive   ", "Mixed   ", "Central  ", "Hipopnea   ", "Totals   "};
  const int advance[] = {15, 14, 8, 9, 11};
  sum.TableColumnX = left;
  for (std::size_t c = 0; c < 5; ++c) {
    // Column 0 is measured from x 0, not from the left margin, and each later column from the one
    // before: at char width 50 the columns fall at 750, 1450, 1850, 2300 and 2850.
    sum.TableColumnX = (c == 0 ? 0 : sum.TableColumnX) + advance[c] * cw;
    text(2, headers[c]);
    // The trends start 35 mm (converted to dots through the printer's dpi) right of the totals
    // column; at 300 dpi that is about 413 dots.
    if (c == 4) frame.PrintInsetLeft = dots(sum.TableColumnX + s.dpi() * 35 * 0.0393700787);
    for (int row = 0; row < 6; ++row) text(3 + row, QString::number(v.table[std::size_t(row)][c]));
    text(9, QString::number(v.table[TotalsRow][c]));
    text(10, IndexNumberText(sum.IndexPerHour[c]));
  }

  struct Parameter {
    int row;
    const char* label;
    const char* unit;
    QString value;
  };
  const auto seconds = [](float x) { return QString::number(int(std::trunc(x))); };
  const QString maxPulse = v.pulse ? QString::number(v.pulse->max) : QStringLiteral("-");
  const QString minPulse = v.pulse ? QString::number(v.pulse->min) : QStringLiteral("-");
  // Rows count from the shifted TableTop; the table uses rows 1..10, so the parameters begin below
  // it at 13.
  const Parameter parameters[] = {
      {13, "Maximum Oxygen Saturation         ", "[%]", QString::number(v.saturationMax)},
      {14, "Minimum Oxygen Saturation         ", "[%]", QString::number(v.saturationMin)},
      {15, "Maximum Respiratory Rate          ", "[bpm]", QString::number(sum.MaxBreathRate)},
      {16, "Minimum Respiratory Rate          ", "[bpm]", QString::number(sum.MinBreathRate)},
      {17, "Maximum Pulse Rate                ", "[bpm]", maxPulse},
      {18, "Minimum Pulse Rate                ", "[bpm]", minPulse},
      {19, "Time Spent in Apnoea              ", "[s]", seconds(sum.ApnoeaSeconds)},
      {20, "Time Spent in Central Apnoea      ", "[s]", seconds(sum.CentralSeconds)},
      {21, "Time Spent in Obstructive Apnoea  ", "[s]", seconds(sum.ObstructiveSeconds)},
      {22, "Time Spent in Mixed Apnoea        ", "[s]", seconds(sum.MixedSeconds)},
      {23, "Time Spent in  Hypopnea           ", "[s]", seconds(sum.HypopnoeaSeconds)},
      {25, "Parameters Setting", "", QString()},
      {27, "Duration of Apnoea Event Up       ", "[s]", "10"},
      {28, "Tachycardia Limit                 ", "[bpm]", QString::number(v.tachycardiaLimit)},
      {29, "Bradycardia Limit                 ", "[bpm]", QString::number(v.bradycardiaLimit)},
      {30, "Air Flow Threshold Limit          ", "", QString::number(sum.AirflowThreshold)},
      {31, "Respiratory Threshold Limit       ", "", QString::number(sum.EffortThreshold)},
  };
  for (const Parameter& p : parameters) {
    const int y = sum.TableTop + p.row * sum.TableRowHeight;
    const QString label = QString::fromLatin1(p.label);
    s.TextOut(left, y, label);
    // Units align because the labels are padded to equal lengths and each character is counted as
    // one char width; values follow at the resolution's fixed offset.
    const int unitX = left + int(label.size()) * cw;
    if (*p.unit) s.TextOut(unitX, y, p.unit);
    // The heading row carries a null value and an empty unit, so only its label is printed.
    if (!p.value.isNull()) s.TextOut(unitX + res.valueOffset, y, p.value);
  }
  s.setFontSize(8);
}

}  // namespace zeph::diagrams

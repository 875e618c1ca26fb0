#include "viewer/core/EcgGrid.h"

#include "viewer/core/EcgGain.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace zeph::viewer {

using platform::Canvas;
using platform::PenMode;
using platform::PenStyle;

namespace {

// k × pixels per millimetre to the nearer integer, a fraction of exactly one half going down.
int nearestHalfDown(double v) {
  const double below = std::floor(v);
  return static_cast<int>(v - below > 0.5 ? below + 1 : below);
}

// The 1 mV step: 10 pixels at the base line, 10 at the top, 10 at the base line again.
void stepShape(Canvas& c, int x, int base, int top) {
  c.MoveTo(x, base);
  c.LineTo(x + 10, base);
  c.LineTo(x + 10, top);
  c.LineTo(x + 20, top);
  c.LineTo(x + 20, base);
  c.LineTo(x + 30, base);
}

void calibrationStep(Canvas& c, const GridArea& area, int x, const GridSurface& surface) {
  // Sample units × 1000 per pixel of the ECG trace a 255-unit band draws.
  const int unitsPerPixel = EcgScale(area.height, surface.screenPixels);
  if (unitsPerPixel == 0) return;
  const double h1 = EcgUnitsPerMv * 1000 / unitsPerPixel;
  if (!surface.onLineDisplay) {
    stepShape(c, x, static_cast<int>(area.top + 20 + h1), area.top + 20);
    c.TextOut(x + 35, static_cast<int>(area.top + 20 + h1 / 2), "1mV");
    return;
  }
  const double h = h1 * std::clamp(surface.onLineStepGain, 0.0f, 1.0f);
  const int xs = surface.onLineBoxWidth - 40;
  const int ys = area.top + area.height - 10;
  c.fontColor = Qt::white;
  stepShape(c, xs, ys, static_cast<int>(ys - h));
  c.TextOut(xs - 20, static_cast<int>(ys - h / 2), "1mV");
}

// The widest value a legend row shows in practice: what the columns are measured for, so that the
// legend keeps its place while its values change.
const QString kWidestLegendValue = QStringLiteral("-88.8mV/s");
const char* const kLegendNames[] = {"QRS", "QT", "PQ", "STL", "SLP"};

// The legend's three columns (name, "=", value) in the font: their left edges from the legend's left.
struct LegendColumns {
  int equals = 0, value = 0, width = 0;
};

LegendColumns legendColumns(const QFontMetrics& fm) {
  int names = 0;
  for (const char* name : kLegendNames) names = std::max(names, fm.horizontalAdvance(QLatin1String(name)));
  const int gap = std::max(2, fm.horizontalAdvance(QLatin1Char(' ')) / 2);
  LegendColumns columns;
  columns.equals = names + gap;
  columns.value = columns.equals + fm.horizontalAdvance(QLatin1Char('=')) + gap;
  columns.width = columns.value + fm.horizontalAdvance(kWidestLegendValue);
  return columns;
}

constexpr int kLegendMargin = 4;

// The legend's left edge in a box `boxWidth` wide: at the right, or at the left margin of a box
// narrower than the legend.
int legendLeft(const LegendColumns& columns, int boxWidth) {
  return std::max(kLegendMargin / 2, boxWidth - columns.width - kLegendMargin);
}

// The tops of the legend's rows QRS, QT, PQ, STL and SLP below the area's top, in a font `pixels` high.
std::array<int, 5> legendRowTops(int pixels) { return {10, 12 + pixels, 14 + 2 * pixels, 16 + 3 * pixels, 30 + 3 * pixels}; }

// The legend at the top right of the complex box, its columns measured in the canvas's font; a box
// narrower than the legend keeps the names and cuts the values at its right edge.
void onLineLegend(Canvas& c, const GridArea& area, const GridSurface& surface) {
  const QFontMetrics fm(c.font);
  const LegendColumns columns = legendColumns(fm);
  const int x0 = legendLeft(columns, surface.onLineBoxWidth);
  const std::array<int, 5> tops = legendRowTops(c.font.pixelSize());
  const ComplexMeasures& m = surface.measures;
  c.fontColor = Qt::yellow;
  const QString values[] = {
      QString::number(m.qrsMs) + "ms",
      QString::number(m.qtMs) + "ms",
      m.pqMs < 0 ? QStringLiteral("-") : QString::number(m.pqMs) + "ms",
      OneDecimalNumber(m.stLevelMm) + "mm",
      OneDecimalNumber(m.stSlopeMvPerS) + "mV/s",
  };
  for (std::size_t row = 0; row < tops.size(); ++row) {
    const int y = area.top + tops[row];
    c.TextOut(x0, y, kLegendNames[row]);
    c.TextOut(x0 + columns.equals, y, "=");
    c.TextOut(x0 + columns.value, y, values[row]);
  }
}

// `font` at the height the monitor's grid writes in.
QFont onLineGridFont(const QFont& font) {
  QFont grid = font;
  grid.setPixelSize(GridFontPixels(GridSurface{}));
  return grid;
}

}  // namespace

QString OneDecimalNumber(double value, const QLocale& locale) {
  if (!std::isfinite(value)) return QStringLiteral("-");
  const QString text = locale.toString(value, 'f', 1);
  const bool zero = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); });
  return zero ? locale.toString(0.0, 'f', 1) : text;
}

QRect DrawMillivoltStep(Canvas& c, int x, int base, int height) {
  stepShape(c, x, base, base - height);
  const QString text = QStringLiteral("1mV");
  const QFontMetrics fm(c.font);
  const int textTop = base + 1 - std::max(height + fm.height(), 2 * fm.height()) / 2;
  c.TextOut(x + 35, textTop, text);
  return QRect(QPoint(x, std::min(base - height, textTop)), QPoint(x + 35 + fm.horizontalAdvance(text) - 1, base));
}

int GridFontPixels(const GridSurface& surface) {
  constexpr int screenPixels = 11;
  constexpr double screenPixelsPerMm = 96 / 25.4;
  if (!surface.printerPass || !(surface.pixelsPerMm > screenPixelsPerMm)) return screenPixels;
  return static_cast<int>(std::lround(screenPixels * surface.pixelsPerMm / screenPixelsPerMm));
}

int OnLineLegendWidth(const QFont& font) { return legendColumns(QFontMetrics(onLineGridFont(font))).width + 2 * kLegendMargin; }

QRect OnLineLegendRect(int boxWidth, const QFont& font) {
  const QFont grid = onLineGridFont(font);
  const QFontMetrics fm(grid);
  const LegendColumns columns = legendColumns(fm);
  const int left = legendLeft(columns, boxWidth);
  const std::array<int, 5> tops = legendRowTops(grid.pixelSize());
  return QRect(QPoint(left, tops.front()), QPoint(std::min(left + columns.width, boxWidth) - 1, tops.back() + fm.height() - 1));
}

void DrawGrid(Canvas& c, const GridArea& area, int mode, const GridSurface& surface) {
  const bool onLineMode = mode == OnLineGridMode;
  const double ppm = onLineMode ? OnLinePixelsPerMm : surface.pixelsPerMm;
  if (area.width <= 0 || area.height <= 0 || !(ppm >= 1.0)) return;
  const platform::Pen saved = c.pen;
  const int top = area.top, width = area.width, height = area.height;
  c.font.setPixelSize(GridFontPixels(surface));
  c.pen.mode = PenMode::Copy;
  c.pen.style = PenStyle::Solid;
  c.pen.color = Qt::black;
  c.brush.style = platform::BrushStyle::Solid;
  c.brush.color = onLineMode ? QColor(Qt::black) : PaperColor;
  const int dotStep = static_cast<int>(ppm - 1) + 1;
  const QColor lineColor = onLineMode ? ClGray : GridLineColor;
  if (surface.printerPass) {
    c.pen.color = Qt::cyan;
    c.pen.width = 7;
  }
  c.Rectangle(0, top, width, top + height);
  if (surface.printerPass) {
    c.pen.width = 1;
    c.pen.style = PenStyle::Dot;
  }

  // The calibration step stands at the first strong line but is drawn over the finished paper, so
  // that no later grid line crosses it or its "1mV".
  std::optional<std::pair<int, platform::Pen>> calibration;
  for (int x = 0, k = 1; x < width; ++x) {
    if (x != static_cast<int>(k * ppm)) continue;
    c.MoveTo(x, top + height);
    const bool fifth = k % 5 == 0;
    ++k;
    if (fifth) {
      c.pen.color = surface.printerPass ? QColor(Qt::cyan) : lineColor;
      if (surface.printerPass) c.pen.style = PenStyle::Dot;
      c.LineTo(x, top);
      if (!calibration) calibration.emplace(x, c.pen);
    }
    c.pen.color = surface.printerPass ? QColor(Qt::cyan) : lineColor;
    for (int y = height; y >= 1; y -= dotStep) {
      c.MoveTo(x, top + y);
      c.LineTo(x, top + y + 1);
    }
  }

  for (int y = 0, k = 1; y < height; ++y) {
    if (nearestHalfDown(k * ppm) != y) continue;
    c.MoveTo(0, top + height - y);
    const bool fifth = k % 5 == 0;
    ++k;
    if (!fifth) continue;
    c.pen.style = surface.printerPass || onLineMode ? PenStyle::Dot : PenStyle::Solid;
    c.pen.color = lineColor;
    c.LineTo(width, top + height - y);
  }

  if (calibration && surface.calibrationStep) {
    c.pen = calibration->second;
    c.pen.color = c.fontColor = onLineMode ? QColor(Qt::white) : QColor(Qt::blue);
    calibrationStep(c, area, calibration->first, surface);
  }
  if (surface.onLineDisplay && surface.complexMeasured) onLineLegend(c, area, surface);
  c.pen = saved;
}

}  // namespace zeph::viewer

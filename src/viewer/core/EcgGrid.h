#pragma once
// ECG paper on a canvas: paper colour, a dotted millimetre grid, a stronger line every fifth
// millimetre, the 1 mV calibration step and, on the on-line monitor, the legend of the measured
// complex. The graphic windows draw it under every trace, the analysis printouts under every band and
// the on-line monitor in its complex window.
#include "platform/core/Canvas.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QRect>
#include <QString>

#include <cstdint>

namespace zeph::viewer {

inline const QColor PaperColor{253, 255, 255};
inline const QColor GridLineColor{198, 236, 255};
inline const QColor ClGray{128, 128, 128};

// The rectangle (0, top) .. (width, top + height) of the canvas.
struct GridArea {
  int top = 0;
  int width = 0;
  int height = 0;
};

// Mode 7: the on-line monitor's black paper at 3 pixels per millimetre. Any other mode (the graphic
// windows pass their window number, the printouts 1): white paper.
inline constexpr int OnLineGridMode = 7;
inline constexpr float OnLinePixelsPerMm = 3.0f;

// The recorders' ECG samples: 1 mV is 53.5 sample units, as the calibration step draws it; on paper
// 1 mV is 10 mm.
inline constexpr double EcgUnitsPerMv = 53.5;
inline constexpr double PaperMmPerMv = 10.0;

struct ComplexMeasures {
  static constexpr std::int32_t kNoPq = -1;  // no measurement saw the onset of P: the legend shows "-"
  std::int32_t qrsMs = 0, qtMs = 0, pqMs = 0;
  float stLevelMm = 0, stSlopeMvPerS = 0;
};

// What the grid reads of the surface it draws on and of the on-line monitor.
struct GridSurface {
  float pixelsPerMm = 0;
  float screenPixels = 1;        // screen pixels a pixel of the surface covers: 1.5 on a desktop at 1.5×
  bool printerPass = false;      // drawing a printout: aqua frame 7 dots wide, dotted aqua lines
  bool onLineDisplay = false;    // the on-line monitor runs: calibration step at the right
  bool complexMeasured = false;  // ... and has measured a complex: legend drawn
  bool calibrationStep = true;    // false: the caller draws the 1 mV step in a place of its own
  int onLineBoxWidth = 0;        // width of the monitor's complex box
  float onLineStepGain = 1;      // the complex box's complex is drawn at this part of the box's scale: its 1 mV step too
  ComplexMeasures measures;      // of the ECG channel shown
};

// The height in pixels of the grid's font, which the strips drawn over the grid write their labels in:
// 11 pixels of a 96-dpi screen; a printout keeps that height on paper (34 dots at 300 dpi), so that the
// printed time labels and apnoea class letters can be read.
int GridFontPixels(const GridSurface& surface);

// The width of a complex box that shows the on-line legend whole, its texts in `font` at the grid's
// height: the monitor makes its complex box at least this wide.
int OnLineLegendWidth(const QFont& font = QFont());

// The rectangle the on-line legend's texts cover in a complex box `boxWidth` wide whose top is 0, their
// font `font` at the grid's height: what the complex and its letters are kept clear of.
QRect OnLineLegendRect(int boxWidth, const QFont& font = QFont());

// The 1 mV step standing on `base` at x, `height` pixels high (three steps of 10 pixels across), and
// "1mV" 35 pixels right of x, centred on the step's height (a step lower than the text: the text's foot
// on the base), in the canvas's pen and font. Returns the rectangle the step and its text cover, from
// the higher of their tops down to the base.
QRect DrawMillivoltStep(platform::Canvas& canvas, int x, int base, int height);

// Draws the paper in `area` with a copying pen (whatever the caller's pen mode); the pen comes back as
// it was, the font keeps the grid's height (GridFontPixels) and text colour. Nothing is drawn in an
// empty area or with less than one pixel per millimetre.
void DrawGrid(platform::Canvas& canvas, const GridArea& area, int mode, const GridSurface& surface);

// A value rounded to one decimal ("-1.5"), as the legend and the stress test show ST values; a value
// that rounds to zero reads "0.0" (never "-0.0"), one that is not a number "-".
QString OneDecimalNumber(double value, const QLocale& locale = QLocale::c());

}  // namespace zeph::viewer

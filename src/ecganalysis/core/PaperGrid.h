#pragma once
// The ECG paper under the strip, the page view and the VES group view of the analysis window: a pale
// blue paper with a grey line every 5 mm of the screen.
#include "platform/core/Canvas.h"

#include <QRect>

namespace zeph::ecganalysis {

inline const QColor kPaperColor{0xDF, 0xEF, 0xFD};
inline const QColor kPaperLineColor{0xDF, 0xDF, 0xDF};

// Pixels between two grid lines at `dotsPerInch`: 5 mm, kept as a real number; a line falls every
// trunc(step) + 1 pixels.
double PaperGridStep(double dotsPerInch);

// Paper and grid over `plot` (left, top, right, bottom as a chart's plot rectangle: right and bottom
// exclusive). The canvas's pen and brush come back as they were.
void DrawPaperGrid(platform::Canvas& canvas, const QRect& plot, double dotsPerInch);

// A frame over the paper (a picked cell, the strip's extent on a page) in a solid pen of `width`;
// the canvas's pen and brush come back as they were.
void DrawFrame(platform::Canvas& canvas, const QRect& frame, QColor colour, int width);

}  // namespace zeph::ecganalysis

#pragma once
// The ECG paper under the analysis window's strip and views: a framed background in the paper colour
// with a light grey 5 mm grid.
#include "platform/core/Canvas.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace zeph::ecganalysis {

// Pixels between the grid's lines: 5 mm at the screen's resolution, as a real number.
double PaperGridStep(double pixelsPerInch);
// Draws the paper over the rectangle; a line falls every trunc(step) + 1 pixels from its left and top.
void DrawPaperGrid(QPainter& painter, const QRect& plot, double pixelsPerInch);
// The same on a canvas.
void DrawPaperGrid(platform::Canvas& canvas, const QRect& plot, double pixelsPerInch);

// A frame over the paper (a picked cell, the strip's extent on a page) in a solid pen of `width`;
// the canvas's pen and brush come back as they were.
void DrawFrame(platform::Canvas& canvas, const QRect& frame, QColor colour, int width);

}  // namespace zeph::ecganalysis

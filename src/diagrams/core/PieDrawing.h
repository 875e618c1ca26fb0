#pragma once
// The apnoea summary's pie charts: slices of a value each, turned by a number of degrees, with the
// chart's title above and each slice's mark (its share in percent, or its value) beside it.
#include "diagrams/core/ApnoeaSummary.h"

#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace zeph::diagrams {

enum class PieMarks { Percent, Value };

void DrawPie(QPainter& painter, QRect area, const QString& title, const std::vector<PieSlice>& slices,
             int rotationDegrees, PieMarks marks);

}  // namespace zeph::diagrams

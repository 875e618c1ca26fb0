#pragma once
// The apnoea summary's pie charts: slices of a value each, turned by a number of degrees, with the
// chart's title above and each slice's mark (its share in percent, or its value) beside it.
#include "diagrams/core/ApnoeaSummary.h"

#include <QRect>
#include <QString>

#include <vector>

class QFontMetrics;
class QPainter;

namespace zeph::diagrams {

enum class PieMarks { Percent, Value };

struct PieMark {
  QString text;
  QRect box;
};

// Where the parts of a pie chart stand in `area`: the title's line at the top, the pie below it low
// enough that a mark beside its top stays clear of the title, and the marks, one a slice, each
// beside the middle of its slice. The pie is empty when the area has no room for one.
struct PieLayout {
  QRect title;
  QRect pie;
  std::vector<PieMark> marks;
};

PieLayout LayOutPie(QRect area, const QFontMetrics& metrics, const std::vector<PieSlice>& slices, int rotationDegrees,
                    PieMarks marks);

void DrawPie(QPainter& painter, QRect area, const QString& title, const std::vector<PieSlice>& slices,
             int rotationDegrees, PieMarks marks);

}  // namespace zeph::diagrams

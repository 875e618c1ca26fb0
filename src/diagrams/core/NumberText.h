#pragma once
// Numbers written on diagrams and tables in the general format: the shortest text of at most
// `precision` significant digits, fixed while the digits before the point fit the precision (and the
// value is not below 0.00001), in exponent form otherwise ("1E1"); always a point, never a comma.
#include <QString>

namespace zeph::diagrams {

QString GeneralNumberText(double value, int precision);

// The axis labels of the histograms: up to five significant digits ("0.1", "2", "62", "100").
inline QString AxisNumberText(double value) { return GeneralNumberText(value, 5); }
// Events per hour in the apnoea count tables: one significant digit ("0.2", "4", "1E1").
inline QString IndexNumberText(double value) { return GeneralNumberText(value, 1); }

}  // namespace zeph::diagrams

#include "diagrams/core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <utility>

namespace zeph::diagrams {
namespace {

// Drops the zeros after the last significant decimal, and the point when nothing follows it.
std::string trimFraction(std::string digits) {
  if (digits.find('.') == std::string::npos) return digits;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
  return digits;
}

// The decimal digits of |value| rounded half away from zero to `precision` significant digits, and the
// decimal exponent of the first of them.
std::pair<std::string, int> roundedDigits(double value, int precision) {
  char exact[64];
  std::snprintf(exact, sizeof exact, "%.30e", std::fabs(value));
  std::string digits;
  for (const char* c = exact; *c && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') digits.push_back(*c);
  int exponent = std::atoi(std::strchr(exact, 'e') + 1);
  const bool up = digits[std::size_t(precision)] >= '5';
  digits.resize(std::size_t(precision));
  if (up) {
    int i = precision - 1;
    while (i >= 0 && digits[std::size_t(i)] == '9') digits[std::size_t(i--)] = '0';
    if (i >= 0) {
      ++digits[std::size_t(i)];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  return {digits, exponent};
}

}  // namespace

QString GeneralNumberText(double value, int precision) {
  if (precision < 1) precision = 1;
  if (precision > 15) precision = 15;
  if (!std::isfinite(value)) return value != value ? QStringLiteral("NAN") : (value > 0 ? "INF" : "-INF");
  if (value == 0) return QStringLiteral("0");
  // Rounded to the precision first: 9.5 at one digit is 1E1, not 9.5's exponent 0.
  const auto [digits, exponent] = roundedDigits(value, precision);
  std::string text = value < 0 ? "-" : "";
  if (exponent < precision && exponent >= -5) {
    if (exponent < 0) {
      text.append("0.").append(std::size_t(-exponent - 1), '0').append(digits);
    } else {
      text += digits.substr(0, std::size_t(exponent) + 1);
      text.append(1, '.').append(digits, std::size_t(exponent) + 1);
    }
    return QString::fromStdString(trimFraction(text));
  }
  std::string mantissa(digits, 0, 1);
  mantissa.append(1, '.').append(digits, 1);
  text += trimFraction(mantissa);
  return QString::fromStdString(text) + "E" + QString::number(exponent);
}

}  // namespace zeph::diagrams

/*
 * Reads the pause limit after trimming blanks, in the C locale whatever the user's locale,
 * refusing text that is no number or gives an infinite or NaN value, and words the refusal.
 */
#include "eventreview/core/ExpressEntry.h"

#include <QLocale>

#include <cmath>

namespace zeph::eventreview {

std::optional<float> ParsePauseLimit(const QString& text) {
  bool ok = false;
  const float value = QLocale::c().toFloat(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString PauseLimitError(const QString& text) { return QString("'%1' is not a valid floating point value").arg(text); }

}  // namespace zeph::eventreview

#pragma once
// A label's font size, set where the stress panels are built and where the test's kind resizes them,
// and the room a value label keeps for its widest value in that font.
#include <QFont>
#include <QFontMetrics>
#include <QLabel>

namespace zeph::online {

inline void setPointSize(QLabel* label, int points) {
  QFont font = label->font();
  font.setPointSize(points);
  label->setFont(font);
}

// The label is never smaller than `widest` in its font, so that the panels it lies in are laid out
// for the value before it is shown.
inline void reserveRoom(QLabel* label, const QString& widest) {
  const QFontMetrics metrics(label->font());
  label->setMinimumSize(metrics.horizontalAdvance(widest) + 2 * label->margin() + 2, metrics.height());
}

}  // namespace zeph::online

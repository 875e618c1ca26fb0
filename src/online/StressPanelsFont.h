#pragma once
// A label's font size, set where the stress panels are built and where the test's kind resizes them.
#include <QFont>
#include <QLabel>

namespace zeph::online {

inline void setPointSize(QLabel* label, int points) {
  QFont font = label->font();
  font.setPointSize(points);
  label->setFont(font);
}

}  // namespace zeph::online

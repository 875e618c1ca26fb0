#include "platform/DescendingSpinBox.h"

namespace zeph::platform {

void DescendingSpinBox::stepBy(int steps) { QSpinBox::stepBy(-steps); }

// The arrow that would leave the range is disabled: up at the smallest value, down at the largest.
QAbstractSpinBox::StepEnabled DescendingSpinBox::stepEnabled() const {
  const StepEnabled plain = QSpinBox::stepEnabled();
  StepEnabled turned = StepNone;
  if (plain & StepUpEnabled) turned |= StepDownEnabled;
  if (plain & StepDownEnabled) turned |= StepUpEnabled;
  return turned;
}

}  // namespace zeph::platform

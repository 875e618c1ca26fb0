#pragma once
// An up-down whose range runs from a larger minimum to a smaller maximum: its up arrow (and the Up
// and Page Up keys and the wheel turned up) steps toward the smaller value, its down arrow toward the
// larger one. The value itself is the plain number the box shows.
#include <QSpinBox>

namespace zeph::platform {

class DescendingSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
};

}  // namespace zeph::platform

#pragma once
// The speed codes' texts on the toolbar and on printed strips, and the one-step change that a double
// click makes in speed mode (codes and their divisors: SpeedCodes.h).
#include <QString>

#include <optional>

namespace zeph::viewer {

// Which speed button armed the speed mode: the main cursor 100 or 101.
enum class SpeedStep { Decrease = 100, Increase = 101 };

// One step of a window's speed. Decrease runs 125, 100, 75, 50, 25 to 10 mm/s and stays there
// (5, 2 and 0.5 mm/s go straight to 10); Increase runs 0.5, 2, 5, 10, 25 to 50 mm/s and stays there
// (75, 100 and 125 mm/s go straight to 50). The result is always a code of the table.
int StepSpeedCode(int speedCode, SpeedStep step);

// The toolbar's speed text (" 25mm/s"), or nothing for a code outside the table.
std::optional<QString> SpeedCaption(int speedCode);

// The speed legend of a printed strip ("25mm/s"); empty for a code outside the table.
QString SpeedLegend(int speedCode);

}  // namespace zeph::viewer

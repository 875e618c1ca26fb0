#pragma once
// Paper speeds of the graphic windows: the speed codes' captions, the mm/s each stands for, and the
// one-step change that a double click makes in speed mode.
//
// Codes: 1 = 25 mm/s, 2 = 10, 3 = 5, 4 = 2, 5 = 0.5; -2 = 50, -3 = 75, -4 = 100, -5 = 125 mm/s.
#include <QString>

#include <optional>

namespace zeph::viewer {

// Which speed button armed the speed mode: the main cursor 100 or 101.
enum class SpeedStep { Decrease = 100, Increase = 101 };

// The paper speed in mm/s of a code, or nothing for a code outside the table (0, -1, beyond +-5).
std::optional<float> PaperSpeedMmPerSecond(int speedCode);

// One step of a window's speed. Decrease runs 125, 100, 75, 50, 25 to 10 mm/s and stays there
// (5, 2 and 0.5 mm/s go straight to 10); Increase runs 0.5, 2, 5, 10, 25 to 50 mm/s and stays there
// (75, 100 and 125 mm/s go straight to 50). The result is always a code of the table.
int StepSpeedCode(int speedCode, SpeedStep step);

// The toolbar's speed text (" 25mm/s"), or nothing for a code outside the table.
std::optional<QString> SpeedCaption(int speedCode);

// The speed legend of a printed strip ("25mm/s"); empty for a code outside the table.
QString SpeedLegend(int speedCode);

}  // namespace zeph::viewer

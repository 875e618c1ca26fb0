#pragma once
// Paper speeds of the graphic windows. A speed code selects a divisor of the pixels per sample at
// 25 mm/s: 1 → 25 mm/s, 2 → 10, 3 → 5, 4 → 2, 5 → 0.5, -2 → 50, -3 → 75, -4 → 100, -5 → 125 mm/s.
#include <cstdint>

namespace zeph::viewer {

// Absolute value of a 32-bit integer; the most negative value, which has none, gives the largest one.
std::int32_t AbsInt(std::int32_t value);

inline constexpr int SpeedCode25 = 1;
inline constexpr int SpeedCode10 = 2;
inline constexpr int SpeedCode5 = 3;
inline constexpr int SpeedCode2 = 4;
inline constexpr int SpeedCode05 = 5;
inline constexpr int SpeedCode50 = -2;

// The divisor of a code (single precision, as the pixel scales are); 0 for a code outside the table.
float SpeedDivisor(int speedCode);
// Paper speed in mm/s; 0 for a code outside the table.
double PaperSpeed(int speedCode);
// Pixels per sample at the code's speed from those at 25 mm/s; 0 for a code outside the table.
float PixelsPerSample(float basePixPerSample, int speedCode);
// Pixels per sample at 25 mm/s of a surface of `pixelsPerInch` for `sampleRate` samples per second.
float BasePixelsPerSample(double pixelsPerInch, double sampleRate);

}  // namespace zeph::viewer

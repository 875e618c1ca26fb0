/*
 * Maps each speed code through one switch to a divisor and a paper speed. It also turns a
 * surface's pixels per inch and a sample rate into pixels per sample at 25 mm/s, which the divisor
 * then rescales to the code's speed.
 */
#include "viewer/core/SpeedCodes.h"

#include <limits>

namespace zeph::viewer {

// Negating the minimum would overflow, so it is clamped to the maximum instead.
std::int32_t AbsInt(std::int32_t value) {
  if (value == std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::max();
  return value < 0 ? -value : value;
}

namespace {

struct Speed {
  float divisor;
  double mmPerSecond;
};

Speed speedOf(int code) {
  switch (code) {
    case 1: return {1.0f, 25};
    case 2: return {2.5f, 10};
    case 3: return {5.0f, 5};
    case 4: return {12.5f, 2};
    case 5: return {50.0f, 0.5};
    case -2: return {0.5f, 50};
    case -3: return {1.0f / 3.0f, 75};
    case -4: return {0.25f, 100};
    case -5: return {0.2f, 125};
    default: return {0.0f, 0};
  }
}

}  // namespace

float SpeedDivisor(int speedCode) { return speedOf(speedCode).divisor; }

double PaperSpeed(int speedCode) { return speedOf(speedCode).mmPerSecond; }

float PixelsPerSample(float basePixPerSample, int speedCode) {
  const float divisor = SpeedDivisor(speedCode);
  return divisor > 0 ? basePixPerSample / divisor : 0.0f;
}

float BasePixelsPerSample(double pixelsPerInch, double sampleRate) {
  if (sampleRate <= 0) return 0.0f;
  // Example: 96 ppi at 128 samples/s gives 96·25/(128·25.4) ≈ 0.738 pixels per sample.
  return static_cast<float>(pixelsPerInch * 25 / (sampleRate * 25.4));
}

}  // namespace zeph::viewer

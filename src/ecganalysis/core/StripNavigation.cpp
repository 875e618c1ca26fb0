/*
 * Computes the strip's navigation values: the samples-per-pixel step with the two buttons' states,
 * the scroll bar's limit and the playback label. It also lays out the hour ruler: HourTicks turns
 * the record into tick positions, and PaintHourRuler draws them.
 */
#include "ecganalysis/core/StripNavigation.h"

#include "ecganalysis/core/AnalysisEngineState.h"

#include <algorithm>
#include <cmath>

namespace zeph::ecganalysis {

DecimationStep MoreSamplesPerPixel(std::uint8_t decimation) {
  DecimationStep step;
  // Both flags start true, so a press re-enables the opposite button.
  step.decimation = static_cast<std::uint8_t>(decimation + 1);
  if (step.decimation > kMaxStripDecimation) {
    step.decimation = kMaxStripDecimation;
    step.slowerEnabled = false;
  }
  return step;
}

DecimationStep FewerSamplesPerPixel(std::uint8_t decimation) {
  DecimationStep step;
  // Guarding the subtraction keeps 0 from wrapping to 255. A decimation of 1 gives 0, which the
  // check below lifts back to 1 while disabling faster.
  step.decimation = decimation > kMinStripDecimation ? static_cast<std::uint8_t>(decimation - 1) : 0;
  if (step.decimation < kMinStripDecimation) {
    step.decimation = kMinStripDecimation;
    step.fasterEnabled = false;
  }
  return step;
}

std::int32_t StripScrollMaximum(std::int32_t recordLength, int decimation, int stripWidth) {
  // Computed in 64 bits so the product cannot overflow. Example: 100000 - 3 × 1000 = 97000.
  const std::int64_t maximum = static_cast<std::int64_t>(recordLength) - static_cast<std::int64_t>(decimation) * stripWidth;
  return static_cast<std::int32_t>(std::max<std::int64_t>(0, maximum));
}

QString PlaybackSpeedText(int intervalMs) {
  return QStringLiteral("Speed: ") + QString::number(intervalMs * 0.001, 'f', 2) + QStringLiteral(" [s]");
}

std::vector<HourTick> HourTicks(std::int64_t recordLength, std::uint32_t samplesPerRowPixel, int startHour,
                                int startMinute) {
  std::vector<HourTick> ticks;
  const std::uint32_t perColumn = std::max<std::uint32_t>(1, samplesPerRowPixel);
  // The first full hour falls (60 - startMinute) minutes in, or 0 minutes in when the start is
  // already on the hour. A 14:20 start gives 40, 100, 160 minutes and so on.
  for (std::int64_t minutes = (60 - startMinute % 60) % 60;; minutes += 60) {
    // The first sample whose clock text reads the full hour.
    const auto sample = static_cast<std::int64_t>(std::ceil(minutes * 60000 / kMsPerSample));
    if (sample >= recordLength) break;
    // With a 14:20 start and minutes = 40, the hour is (14 + 60 / 60) % 24 = 15. The x position
    // divides the sample by the samples per column, which is at least 1.
    ticks.push_back({static_cast<int>(sample / perColumn), static_cast<int>((startHour + (startMinute + minutes) / 60) % 24)});
  }
  return ticks;
}

void PaintHourRuler(platform::Canvas& canvas, const std::vector<HourTick>& ticks) {
  constexpr int kTop = 6;
  canvas.FillRect(QRect(0, kTop, canvas.width(), canvas.height() - kTop));
  const auto savedStyle = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  for (const HourTick& tick : ticks) {
    canvas.MoveTo(tick.x, kTop);
    canvas.LineTo(tick.x, canvas.height());
    canvas.TextOut(tick.x + 2, kTop, QString::number(tick.hour));
  }
  canvas.brush.style = savedStyle;
}

}  // namespace zeph::ecganalysis

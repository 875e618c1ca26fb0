#include "ecganalysis/core/StripNavigation.h"

#include "ecganalysis/core/AnalysisEngineState.h"

#include <algorithm>

namespace zeph::ecganalysis {

DecimationStep MoreSamplesPerPixel(std::uint8_t decimation) {
  DecimationStep step;
  step.decimation = static_cast<std::uint8_t>(decimation + 1);
  if (step.decimation > kMaxStripDecimation) {
    step.decimation = kMaxStripDecimation;
    step.slowerEnabled = false;
  }
  return step;
}

DecimationStep FewerSamplesPerPixel(std::uint8_t decimation) {
  DecimationStep step;
  step.decimation = decimation > kMinStripDecimation ? static_cast<std::uint8_t>(decimation - 1) : 0;
  if (step.decimation < kMinStripDecimation) {
    step.decimation = kMinStripDecimation;
    step.fasterEnabled = false;
  }
  return step;
}

std::int32_t StripScrollMaximum(std::int32_t recordLength, int decimation, int stripWidth) {
  const std::int64_t maximum = static_cast<std::int64_t>(recordLength) - static_cast<std::int64_t>(decimation) * stripWidth;
  return static_cast<std::int32_t>(std::max<std::int64_t>(0, maximum));
}

QString PlaybackSpeedText(int intervalMs) {
  return QStringLiteral("Speed: ") + QString::number(intervalMs * 0.001, 'f', 2) + QStringLiteral(" [s]");
}

int RecordHours(std::int64_t recordLength) {
  const auto hours = static_cast<std::int64_t>(recordLength * kMsPerSample / 3600000.0);
  return static_cast<int>(std::clamp<std::int64_t>(hours, 1, 1000));
}

int HourPixels(int rulerWidth, int recordHours) { return recordHours > 0 ? rulerWidth / recordHours : rulerWidth; }

void PaintHourRuler(platform::Canvas& canvas, int recordHours, int hourPixels, int startHour) {
  constexpr int kTop = 6;
  canvas.FillRect(QRect(0, kTop, canvas.width(), canvas.height() - kTop));
  const auto savedStyle = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  for (int n = 0; n < recordHours; ++n) {
    const int x = n * hourPixels;
    canvas.MoveTo(x, kTop);
    canvas.LineTo(x, canvas.height());
    canvas.TextOut(x + 2, kTop, QString::number((n + startHour) % 24));
  }
  canvas.brush.style = savedStyle;
}

}  // namespace zeph::ecganalysis

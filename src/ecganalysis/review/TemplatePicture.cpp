/*
 * Paints the box of a dominant template, resizing and clearing the canvas to black on each call.
 * It first draws a density picture: one horizontal line per amplitude level, whose segments are
 * coloured by each lag's count relative to that lag's largest count. Then the template curve is
 * drawn in green and a caption naming VES or sinus and the channel. With density shorter than
 * kTemplateLags × kAmplitudes, only the black box remains.
 */
#include "ecganalysis/review/TemplatePicture.h"

#include <QString>

#include <algorithm>
#include <array>

namespace zeph::ecganalysis {

namespace {

constexpr int kLeft = 20;
constexpr int kFirstDrawnLag = 21;
constexpr int kLastDrawnLag = 139;
constexpr int kFontHeight = 11;  // the window's font

QString Caption(int kind, int channel) {
  const char* text = kind == 1 ? (channel == 1 ? "доминантен образ на VES за канал 1" : "доминантен образ на VES за канал 2")
                               : (channel == 1 ? "доминантен образ на sinQRS за канал 1"
                                               : "доминантен образ на sinQRS за канал 2");
  return QString::fromUtf8(text);
}

}  // namespace

void PaintDominantTemplate(platform::Canvas& canvas, const std::vector<std::int32_t>& density, const Template& t,
                           int kind, int channel, int redLevel, int step) {
  canvas.resize(QSize(kTemplateBoxWidth, kTemplateBoxHeight));
  canvas.Clear(Qt::black);
  if (density.size() < static_cast<std::size_t>(kTemplateLags * kAmplitudes)) return;

  std::array<std::int32_t, kTemplateLags> largest{};
  for (int n = 0; n < kTemplateLags; ++n) {
    // Density is lag-major: row n holds the kAmplitudes counts of lag n.
    const auto row = density.begin() + n * kAmplitudes;
    largest[n] = *std::max_element(row, row + kAmplitudes);
  }
  canvas.pen.width = 1;
  for (int m = 0; m < kAmplitudes; ++m) {
    // Amplitude m sits on row 255 - m, so higher amplitudes are drawn higher. Only lags
    // kFirstDrawnLag..kLastDrawnLag draw segments; other lags only advance x by step.
    canvas.MoveTo(kLeft, 255 - m);
    int x = 0;
    for (int n = 0; n < kTemplateLags; ++n) {
      const std::int32_t count = density[n * kAmplitudes + m];
      // Each lag's peak maps to 255: a count of 30 under a largest of 120 gives 63. Intensity 0
      // draws blue from the count's low byte, below redLevel draws red, and anything else draws
      // grey.
      const int intensity = largest[n] == 0 ? 0 : static_cast<int>(static_cast<std::int64_t>(count) * 255 / largest[n]);
      if (intensity == 0) canvas.pen.color = QColor(0, 0, count & 255);
      else if (intensity < redLevel) canvas.pen.color = QColor(intensity, 0, 0);
      else canvas.pen.color = QColor(intensity, intensity, intensity);
      if (n >= kFirstDrawnLag && n <= kLastDrawnLag) canvas.LineTo(x, 255 - m);
      x += step;
    }
  }

  // The template curve: smoothed over five lags for a VES template, one lag later for a sinus one.
  std::array<int, kTemplateLags> curve{};
  // The VES sum reads up to t[n + 4], the sinus form t[n + 1]. Unlike the density loop, x advances
  // before each segment, so curve point n sits at (n + 1) * step.
  for (int n = 0; n < 155; ++n)
    curve[n] = kind == 1 ? (t[n] + t[n + 1] + t[n + 2] + t[n + 3] + t[n + 4]) / 5 : t[n + 1];
  canvas.pen.width = 2;
  canvas.pen.color = QColor(0, 255, 0);
  canvas.MoveTo(kLeft, 255 - curve[0]);
  int x = 0;
  for (int n = 0; n < kTemplateLags; ++n) {
    x += step;
    if (n >= kFirstDrawnLag && n <= kLastDrawnLag) canvas.LineTo(x, 255 - curve[n]);
  }
  canvas.pen.width = 1;
  canvas.fontColor = QColor(0, 255, 255);
  canvas.font.setPixelSize(kFontHeight);
  canvas.brush.style = platform::BrushStyle::Clear;
  // The caption sits two font heights above the box's bottom, and the clear brush leaves the
  // density visible behind it.
  canvas.TextOut(kLeft, kTemplateBoxHeight - 2 * kFontHeight, Caption(kind, channel));
}

}  // namespace zeph::ecganalysis

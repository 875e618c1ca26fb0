/*
 * Lays out and paints the analysis window's time bar. LayoutNightBand turns the record length and
 * the night's bounds, given in samples, into pixel widths and left edges for four pictures placed
 * side by side. TimeBarPicture paints each picture as a horizontal colour gradient, and
 * PaintHourRuler draws the hour ticks and their numbers. The layout is pure arithmetic and shares
 * no state with the painters.
 */
#include "ecganalysis/review/TimeBar.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

// Rounds down to whole pixels. A negative count gives 0, and a samplesPerPixel of 0 is treated as
// 1 so the division cannot fault. For example, 1000 samples at 256 per pixel give 3.
int Pixels(std::int64_t samples, std::uint32_t samplesPerPixel) {
  return static_cast<int>(std::max<std::int64_t>(samples, 0) / std::max<std::uint32_t>(samplesPerPixel, 1));
}

}  // namespace

NightBandLayout LayoutNightBand(std::int64_t length, std::uint32_t samplesPerPixel, std::int32_t nightStart,
                                std::int32_t nightEnd, int morningWidth) {
  NightBandLayout layout;
  const std::int64_t start = std::max<std::int64_t>(nightStart, 0);
  // Converts the morning picture's fixed pixel width back to samples so it can be cut from the
  // night's tail. For example, 20 pixels at 256 samples per pixel make 5120 samples.
  const std::int64_t morning = static_cast<std::int64_t>(std::max(morningWidth, 0)) * std::max<std::uint32_t>(samplesPerPixel, 1);
  std::int64_t end = nightEnd;
  // There are three cases. If the night starts at or past the record's end, only the day picture
  // shows, covering the whole record. If the night runs past the end, day and night show, clipped
  // at the end. If the night ends inside the record, all four show.
  if (start >= length) {
    layout.widths[0] = Pixels(length, samplesPerPixel);
    layout.shown = {true, false, false, false};
    end = std::min<std::int64_t>(end, length);
  } else if (end >= length) {
    end = length;
    layout.widths[0] = Pixels(start, samplesPerPixel);
    layout.widths[1] = Pixels(end - start, samplesPerPixel);
    layout.shown = {true, true, false, false};
  } else {
    // Worked example with nightEnd 60000 and a 5120-sample morning. The night picture stops at
    // 54880 and Image3 covers 54880 to 60000. Image4 spans length - 5120 - 54880, which is length
    // - 60000 samples.
    end -= morning;
    layout.widths[0] = Pixels(start, samplesPerPixel);
    layout.widths[1] = Pixels(end - start, samplesPerPixel);
    layout.widths[2] = std::max(morningWidth, 0);
    layout.widths[3] = Pixels(length - morning - end, samplesPerPixel);
    layout.shown = {true, true, true, true};
  }
  // Image1 starts at 0 and each left edge adds up the widths before it. Hidden pictures keep width
  // 0, so they shift nothing.
  for (int i = 1; i < 4; ++i) layout.lefts[i] = layout.lefts[i - 1] + layout.widths[i - 1];
  layout.nightEndSample = static_cast<std::int32_t>(end);
  return layout;
}

QImage TimeBarPicture(int which, QSize size) {
  // Enlarged to at least 1 x 1 so that a zero or negative size still gives a paintable image.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter painter(&image);
  const QColor day(250, 236, 160), night(24, 32, 96), dawn(236, 150, 120);
  QLinearGradient gradient(0, 0, image.width(), 0);
  // Picture 1 fades from dawn to navy over the first 5 % of its width. Picture 2 runs from navy
  // through dawn at 60 % to day. Any other value is flat day colour.
  switch (which) {
    case 1:
      gradient.setColorAt(0, dawn);
      gradient.setColorAt(0.05, night);
      gradient.setColorAt(1, night);
      break;
    case 2:
      gradient.setColorAt(0, night);
      gradient.setColorAt(0.6, dawn);
      gradient.setColorAt(1, day);
      break;
    default:
      gradient.setColorAt(0, day);
      gradient.setColorAt(1, day);
      break;
  }
  painter.fillRect(image.rect(), gradient);
  return image;
}

QString DurationLabel(int hours, int minutes) { return QString::number(hours) + ":" + QString::number(minutes); }

void PaintHourRuler(QPainter& painter, QSize size, const std::vector<HourTick>& ticks) {
  // The top 6 pixels stay unpainted. The light grey band and every tick line start at y 6.
  painter.fillRect(QRect(0, 6, size.width(), size.height() - 6), QColor(240, 240, 240));
  painter.setPen(QColor(0, 0, 128));
  const QFontMetrics metrics(painter.font());
  for (const HourTick& tick : ticks) {
    painter.drawLine(tick.x, 6, tick.x, size.height() - 1);
    // Each hour number sits 2 pixels right of its line. Its baseline is one ascent below y 6, so
    // the text's top meets the band's top.
    painter.drawText(tick.x + 2, 6 + metrics.ascent(), QString::number(tick.hour));
  }
}

}  // namespace zeph::ecganalysis

#include "online/monitor/DigitalBoxes.h"

#include "online/monitor/OnlineLetters.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

namespace zeph::online {

using zeph::platform::BrushStyle;
using zeph::platform::Canvas;

namespace {

const QString kValueFamily = QStringLiteral("Arial");
const QString kPressureFamily = QStringLiteral("Arial Black");
constexpr int kMeanPressurePoints = 6;
constexpr int kBoxMargin = 2;  // pixels kept free at each side of a box's text

int pixelHeight(const Canvas& c) { return QFontMetrics(c.font).height(); }

int textWidth(const QString& family, int points, const QString& text) {
  QFont font(family);
  font.setPointSize(std::max(1, points));
  return QFontMetrics(font).horizontalAdvance(text);
}

QString meanPressureText(int mean) { return "MBP " + QString::number(mean) + " mmHg"; }

// The font at `points`, made smaller until `text` fits the box's width and `height`.
void fitFont(Canvas& c, const QString& family, int points, const QString& text, int height = std::numeric_limits<int>::max()) {
  c.font = QFont(family);
  c.font.setPointSize(std::max(1, points));
  while (c.font.pointSize() > 5 && (c.TextWidth(text) > c.width() - kBoxMargin || pixelHeight(c) > height)) {
    c.font.setPointSize(c.font.pointSize() - 1);
  }
}

// Clears the box in its colour and writes its two header lines, centred (the designed lines centre
// themselves with leading blanks in a box of the designed width). Returns the lines' bottom.
int beginBox(Canvas& c, const ValueBox& box, QColor background, const DigitalLetter& digital) {
  c.brush.style = BrushStyle::Solid;
  c.brush.color = background;
  c.FillRect(QRect(0, 0, c.width(), c.height()));
  c.fontColor = digital.fontColor;
  int bottom = 0;
  for (int i = 0; i < 2; ++i) {
    if (!digital.header[i]) continue;
    const QString line = QString::fromLatin1(digital.header[i]).trimmed();
    fitFont(c, kValueFamily, box.headerFontSize, line);
    c.TextOut(std::max(0, (c.width() - c.TextWidth(line)) / 2), i * pixelHeight(c), line);
    bottom = (i + 1) * pixelHeight(c);
  }
  return bottom;
}

// The value in the middle of the box, between its header lines and anything written under it (`top`
// to `bottom`): x by the width estimate, vertically centred; a value wider than the box, or higher
// than the room left to it, is drawn smaller and kept inside it.
void drawValue(Canvas& c, const ValueBox& box, const QString& family, const QString& text, int textWidth, int top, int bottom,
               int dx = 0) {
  fitFont(c, family, box.valueFontSize, text, bottom - top);
  const int textHeight = pixelHeight(c);
  const int x = std::clamp(c.width() / 2 - textWidth / 2 + dx, 0, std::max(0, c.width() - c.TextWidth(text)));
  c.TextOut(x, std::clamp(c.height() / 2 - textHeight / 2, top, std::max(top, bottom - textHeight)), text);
}

}  // namespace

int digitalBoxMinimumWidth(char letter, int valueFontSize, int headerFontSize) {
  const auto digital = digitalLetter(letter);
  if (!digital || !digital->header[0]) return 0;
  int width = 0;
  for (const char* header : digital->header) {
    if (header) width = std::max(width, textWidth(kValueFamily, headerFontSize, QString::fromLatin1(header).trimmed()));
  }
  if (digital->box == DigitalBox::BloodPressure) {
    width = std::max({width, textWidth(kPressureFamily, valueFontSize, "888/888"),
                      textWidth(kValueFamily, kMeanPressurePoints, meanPressureText(888))});
  } else {
    width = std::max(width, textWidth(kValueFamily, valueFontSize, "888"));
  }
  return width + 2 * kBoxMargin;
}

int valueDigits(int value) { return value < 10 ? 1 : value < 100 ? 2 : 3; }

bool DigitalBoxes::Refresh(const ChannelLists& lists, const DigitalValues& values) {
  if (!values.frame) return false;
  const FrameBytes& frame = *values.frame;
  bool spo2Drawn = false;
  for (int i = 0; i < std::min<int>(lists.DigitalChannelCount, kListCapacity); ++i) {
    switch (lists.DigitalChannels[static_cast<std::size_t>(i)]) {
      case 'O':
        if (frame[3] != s_.SpO2Shown) {
          SpO2(frame[3], values.limits);
          spo2Drawn = true;
        }
        break;
      case 'N':
        if (values.heartRate != s_.HrShown) HeartRate(values.heartRate, values.limits);
        break;
      case 'R':
        if (s_.RespRate != s_.RespShown) BreathRate(values.limits);
        break;
      case 'K':
        if (frame[6] != s_.ShownSys || frame[7] != s_.ShownDia) BloodPressure(frame, values.limits);
        break;
      default: break;
    }
  }
  if (s_.BpRefreshPending == 1) DrawBloodPressure(frame);
  return spo2Drawn;
}

void DigitalBoxes::SpO2(std::uint8_t value, const AlarmLimits& limits) {
  s_.SpO2Shown = value;
  const ValueBox& box = boxes_[1];
  if (value != 255) s_.ValueTextWidth = box.valueFontSize * valueDigits(value);
  const bool low = value < limits.so2Min;
  pending_[kSpO2Alarm] = low ? 1 : 0;
  if (!box.canvas) return;
  const DigitalLetter digital = *digitalLetter('O');
  const int top = beginBox(*box.canvas, box, low ? Navy : QColor(Qt::black), digital);
  drawValue(*box.canvas, box, kValueFamily, QString::number(value), s_.ValueTextWidth, top, box.canvas->height());
}

void DigitalBoxes::HeartRate(std::uint16_t rate, const AlarmLimits& limits) {
  s_.HrShown = rate;
  const ValueBox& box = boxes_[2];
  s_.ValueTextWidth = box.valueFontSize * valueDigits(rate);
  // No heart rate yet (0) lies below any minimum above 0 and raises the alarm.
  const bool out = rate < limits.hrMin || rate > limits.hrMax;
  pending_[kHeartRateAlarm] = out ? 1 : 0;
  if (!box.canvas) return;
  const int top = beginBox(*box.canvas, box, out ? Yellow : QColor(Qt::black), *digitalLetter('N'));
  drawValue(*box.canvas, box, kValueFamily, QString::number(rate), s_.ValueTextWidth, top, box.canvas->height());
}

void DigitalBoxes::BreathRate(const AlarmLimits& limits) {
  s_.RespShown = static_cast<std::uint8_t>(s_.RespRate);
  const ValueBox& box = boxes_[6];
  s_.ValueTextWidth = box.valueFontSize * valueDigits(s_.RespRate);
  const bool out = s_.RespRate < limits.brMin || s_.RespRate > limits.brMax;
  pending_[kBreathRateAlarm] = out ? 1 : 0;
  if (!box.canvas) return;
  const int top = beginBox(*box.canvas, box, out ? Gray : QColor(Qt::black), *digitalLetter('R'));
  drawValue(*box.canvas, box, kValueFamily, QString::number(s_.RespRate), s_.ValueTextWidth, top, box.canvas->height());
}

void DigitalBoxes::BloodPressure(const FrameBytes& frame, const AlarmLimits& limits) {
  s_.BpRefreshPending = 1;
  s_.ShownSys = frame[6];
  s_.ShownDia = frame[7];
  const bool sysOut = frame[6] < limits.sysMin || frame[6] > limits.sysMax;
  const bool diaOut = frame[7] < limits.diaMin || frame[7] > limits.diaMax;
  pending_[kSystolicAlarm] = sysOut ? 1 : 0;
  pending_[kDiastolicAlarm] = diaOut ? 1 : 0;
  // The box keeps the colour of the diastolic test.
  colors_[3] = diaOut ? Silver : QColor(Qt::black);
}

void DigitalBoxes::DrawBloodPressure(const FrameBytes& frame) {
  s_.BpRefreshPending = 0;
  const ValueBox& box = boxes_[3];
  const int size = box.valueFontSize;
  s_.ValueTextWidth = size * valueDigits(frame[6]) + size * valueDigits(frame[7]) + size;
  if (!box.canvas) return;
  Canvas& c = *box.canvas;
  const int top = beginBox(c, box, colors_[3].isValid() ? colors_[3] : QColor(Qt::black), *digitalLetter('K'));
  // The mean pressure stands two of its lines above the bottom; the pair keeps above it.
  QFont mean(kValueFamily);
  mean.setPointSize(kMeanPressurePoints);
  const int meanTop = c.height() - 2 * QFontMetrics(mean).height();
  drawValue(c, box, kPressureFamily, QString::number(frame[6]) + "/" + QString::number(frame[7]), s_.ValueTextWidth, top,
            meanTop, -5);
  c.font = mean;
  c.TextOut(0, meanTop, meanPressureText(frame[8]));
}

}  // namespace zeph::online

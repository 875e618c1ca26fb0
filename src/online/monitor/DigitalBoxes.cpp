#include "online/monitor/DigitalBoxes.h"

#include "online/monitor/OnlineLetters.h"

#include <QFontMetrics>

#include <algorithm>

namespace zeph::online {

using zeph::platform::BrushStyle;
using zeph::platform::Canvas;

namespace {

int pixelHeight(const Canvas& c) { return QFontMetrics(c.font).height(); }

// The font at `points`, made smaller until `text` fits the box's width.
void fitFont(Canvas& c, const QString& family, int points, const QString& text) {
  c.font = QFont(family);
  c.font.setPointSize(std::max(1, points));
  while (c.font.pointSize() > 5 && c.TextWidth(text) > c.width() - 2) c.font.setPointSize(c.font.pointSize() - 1);
}

// Clears the box in its colour and writes its two header lines, centred (the designed lines centre
// themselves with leading blanks in a box of the designed width).
void beginBox(Canvas& c, const ValueBox& box, QColor background, const DigitalLetter& digital) {
  c.brush.style = BrushStyle::Solid;
  c.brush.color = background;
  c.FillRect(QRect(0, 0, c.width(), c.height()));
  c.fontColor = digital.fontColor;
  for (int i = 0; i < 2; ++i) {
    if (!digital.header[i]) continue;
    const QString line = QString::fromLatin1(digital.header[i]).trimmed();
    fitFont(c, "Arial", box.headerFontSize, line);
    c.TextOut(std::max(0, (c.width() - c.TextWidth(line)) / 2), i * pixelHeight(c), line);
  }
}

// The value in the middle of the box: x by the width estimate, vertically centred; a value wider
// than the box is drawn smaller and kept inside it.
void drawValue(Canvas& c, const ValueBox& box, const QString& family, const QString& text, int textWidth, int dx = 0) {
  fitFont(c, family, box.valueFontSize, text);
  const int fontHeight = -pixelHeight(c);  // negative, as a font given in points reports it
  const int x = std::clamp(c.width() / 2 - textWidth / 2 + dx, 0, std::max(0, c.width() - c.TextWidth(text)));
  c.TextOut(x, c.height() / 2 + fontHeight / 2, text);
}

}  // namespace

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
  beginBox(*box.canvas, box, low ? Navy : QColor(Qt::black), digital);
  drawValue(*box.canvas, box, "Arial", QString::number(value), s_.ValueTextWidth);
}

void DigitalBoxes::HeartRate(std::uint16_t rate, const AlarmLimits& limits) {
  s_.HrShown = rate;
  const ValueBox& box = boxes_[2];
  s_.ValueTextWidth = box.valueFontSize * valueDigits(rate);
  // No heart rate yet (0) lies below any minimum above 0 and raises the alarm.
  const bool out = rate < limits.hrMin || rate > limits.hrMax;
  pending_[kHeartRateAlarm] = out ? 1 : 0;
  if (!box.canvas) return;
  beginBox(*box.canvas, box, out ? Yellow : QColor(Qt::black), *digitalLetter('N'));
  drawValue(*box.canvas, box, "Arial", QString::number(rate), s_.ValueTextWidth);
}

void DigitalBoxes::BreathRate(const AlarmLimits& limits) {
  s_.RespShown = static_cast<std::uint8_t>(s_.RespRate);
  const ValueBox& box = boxes_[6];
  s_.ValueTextWidth = box.valueFontSize * valueDigits(s_.RespRate);
  const bool out = s_.RespRate < limits.brMin || s_.RespRate > limits.brMax;
  pending_[kBreathRateAlarm] = out ? 1 : 0;
  if (!box.canvas) return;
  beginBox(*box.canvas, box, out ? Gray : QColor(Qt::black), *digitalLetter('R'));
  drawValue(*box.canvas, box, "Arial", QString::number(s_.RespRate), s_.ValueTextWidth);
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
  beginBox(c, box, colors_[3].isValid() ? colors_[3] : QColor(Qt::black), *digitalLetter('K'));
  drawValue(c, box, "Arial Black", QString::number(frame[6]) + "/" + QString::number(frame[7]), s_.ValueTextWidth, -5);
  c.font = QFont("Arial");
  c.font.setPointSize(6);
  const int fontHeight = -pixelHeight(c);
  c.TextOut(0, c.height() + 2 * fontHeight, "MBP " + QString::number(frame[8]) + " mmHg");
}

}  // namespace zeph::online

/*
 * Turns recorder replies and settings into control states without touching any window; the caller
 * applies what comes back. channelBoxRules works in a fixed order: the SO2 pair, then a general
 * switch-off, then the blood-pressure byte, and the per-letter rules last, so a letter can
 * re-enable a box the general pass cleared.
 */
#include "recorder/core/RecorderControlRules.h"

#include <algorithm>
#include <initializer_list>

namespace zeph::recorder {

namespace {

// Sets every listed box to on; it defaults to enabling.
void enable(ChannelBoxStates& boxes, std::initializer_list<int> which, bool on = true) {
  for (int box : which) boxes[static_cast<std::size_t>(box)] = on;
}

void enableForLetter(ChannelBoxStates& boxes, std::uint8_t letter) {
  switch (letter) {
    case 'A': enable(boxes, {kAirFlowBox}); break;
    case 'B': enable(boxes, {kBreathEffortsBox, kBreathFrequencyBox}); break;
    case 'C': enable(boxes, {kEcg2Box, kHeartRateBox}); break;
    case 'D': enable(boxes, {kEcg3Box}); break;
    case 'E':
      // 'E' enables ECG1 and heart rate but turns off the ST-elevation, velo and step test boxes.
      enable(boxes, {kEcg1Box, kHeartRateBox});
      enable(boxes, {kStElevationBox, kVeloTestBox, kStepTestBox}, false);
      break;
    case 'P': enable(boxes, {kPulseIRedBox}); break;
    case 'W': enable(boxes, {kPulseRedBox}); break;
    default: break;
  }
}

}  // namespace

ChannelBoxRules channelBoxRules(std::span<const std::uint8_t, 15> table, const ChannelBoxStates& previous) {
  ChannelBoxRules rules;
  rules.enabled = previous;
  // Both SO2 boxes depend on the letters of the third and fourth pairs, P at byte 5 and W at byte
  // 7, and are set either way.
  enable(rules.enabled, {kSo2GraphicBox, kSo2DigitalBox}, table[5] == 'P' && table[7] == 'W');
  // After this line and the one above, box 11 is the only box still holding its previous state,
  // and an 'E' letter can still clear it.
  enable(rules.enabled, {1, 2, 3, 4, 5, 6, kBreathFrequencyBox, kEcg3Box, kVeloTestBox, kStepTestBox,
                         kBloodPressureBox, kHeartRateBox}, false);
  // Byte 14, the blood-pressure period, re-enables box 9 when it is non-zero.
  if (table[14] != 0) enable(rules.enabled, {kBloodPressureBox});
  else rules.bloodPressureButtonOff = true;
  rules.completeTable = table[0] == 14;
  if (rules.completeTable)
    for (int at : {1, 3, 5, 7, 9, 11}) enableForLetter(rules.enabled, table[static_cast<std::size_t>(at)]);
  return rules;
}

float onLineSamplePeriodMs(bool twoEcgChannels) { return twoEcgChannels ? 7.8125f : 15.625f; }

std::optional<QString> recorderCaption(int model, int number, int languageIndex) {
  // Any language index other than 1 gets the Bulgarian texts.
  const bool english = languageIndex == 1;
  QString text;
  switch (model) {
    case 5: text = english ? "TR6 Holter System    DeviceNumber-" : "Холтер система TR6   Номер-"; break;
    case 0:
    case 7:
      text = (english ? "VK-17 Holter System    Ser.No. " : "Холтер система VK-17   Сер.No. ") +
             QString(kEcgRecorderSerialCode) + "-";
      break;
    case 1: text = english ? "BP Holter System    DeviceNumber-" : "Холтер система за АКН   Номер-"; break;
    case 10: text = english ? "Undefined Holter System    DeviceNumber-" : "Неразпозната холтер система   Номер-"; break;
    default: return std::nullopt;
  }
  // The number is appended in decimal: model 1, number 42, English gives "BP Holter System
  // DeviceNumber-42".
  return text + QString::number(number);
}

std::optional<RecorderTypeControls> recorderTypeControls(char letter) {
  RecorderTypeControls controls;
  // Clears boxes 1..upTo and then sets the listed ones. Boxes above upTo stay nullopt, so for 'A'
  // box 8 is left as it is.
  auto set = [](std::array<std::optional<bool>, 9>& states, std::initializer_list<int> on, int upTo) {
    for (int box = 1; box <= upTo; ++box) states[static_cast<std::size_t>(box)] = false;
    for (int box : on) states[static_cast<std::size_t>(box)] = true;
  };
  switch (letter) {
    case 'A': set(controls.checked, {1, 2, 3, 5}, 7); set(controls.enabled, {6}, 7); break;
    case 'B':
      set(controls.checked, {6}, 7);
      set(controls.enabled, {}, 7);
      controls.bloodPressurePeriod = 30;
      break;
    case 'C':
    case 'E':
      set(controls.checked, {3, 4}, 8);
      set(controls.enabled, letter == 'E' ? std::initializer_list<int>{6} : std::initializer_list<int>{}, 8);
      break;
    case 'D': set(controls.checked, {3, 4, 8}, 8); set(controls.enabled, {}, 8); break;
    case 'F':
      set(controls.checked, {}, 7);
      set(controls.enabled, {1, 2, 3, 5, 6, 7}, 7);
      controls.pulseWaveInFront = true;
      break;
    default: return std::nullopt;
  }
  return controls;
}

}  // namespace zeph::recorder

namespace zeph::recorder {

namespace {
// Pads to two digits with a leading zero, so 7 becomes "07". Values above 99 print in full.
QString twoDigits(int value) { return QString("%1").arg(value, 2, 10, QChar('0')); }
}  // namespace

QString clockReadTimeText(const std::array<std::uint8_t, 6>& clock) {
  // Hours come from byte 2 and seconds from byte 0: {5, 30, 9, ...} gives "09:30:05".
  return twoDigits(clock[2]) + ":" + twoDigits(clock[1]) + ":" + twoDigits(clock[0]);
}

QString clockReadDateText(const std::array<std::uint8_t, 6>& clock) {
  // The century is fixed text; clock[5] supplies only the last two digits.
  return twoDigits(clock[3]) + "/" + twoDigits(clock[4]) + "/20" + twoDigits(clock[5]);
}

}  // namespace zeph::recorder

/*
 * Keeps the tick and enabled flags of the fifteen channel boxes and mirrors every tick into the
 * letter lists of a shared ChannelLists. SetTicked is the entry point: it stores the tick, then
 * either Ticked appends the box's letter to its list and enables the boxes that depend on it, or
 * Unticked removes the letter and unticks and disables them. A list changes only while its armed
 * flag is 1; ClearList and Reset lower that flag while they untick boxes and raise it afterwards.
 */
#include "online/monitor/ChannelSelection.h"

#include <algorithm>

namespace zeph::online {

namespace {

// Indexed by box number; entry 0 is an empty placeholder that textOf skips. Letters are distinct
// within each list, so a letter and a list kind pick one entry.
const ChannelBox kBoxes[kChannelBoxCount + 1] = {
    {0, false, 0, ""},
    {kEcg1, true, 'E', "ECG1"},
    {kEcg2, true, 'C', "ECG2"},
    {kBreathEfforts, true, 'B', "Breath Effort"},
    {kAirFlow, true, 'A', "Air Flow"},
    {kPulseRed, true, 'W', "Pulse Wave 1"},
    {kPulseIRed, true, 'P', "Pulse Wave 2"},
    {kSpO2Value, false, 'O', "SO2"},
    {kSpO2Band, true, 'S', "SO2"},
    {kBloodPressure, false, 'K', "Blood Press."},
    {kBreathFrequency, false, 'R', "Breath Freq."},
    {kStElevation, false, 'L', "ST- L"},
    {kHeartRate, false, 'N', "Pulse Rate"},
    {kEcg3, true, 'D', "ECG3"},
    {kVeloTest, false, 'J', "Velo test"},
    {kStepTest, false, 'Y', "Step test"},
};

// The order in which "All" ticks the boxes ("Pulse wave IRed" and "VO2 velo test" are not among them).
constexpr int kAllOrder[] = {kEcg3,       kEcg2,      kEcg1,           kBreathEfforts, kAirFlow,   kSpO2Band, kPulseRed,
                             kStElevation, kHeartRate, kBreathFrequency, kSpO2Value,     kBloodPressure, kStepTest};

QString textOf(char letter, bool graphic) {
  for (const ChannelBox& box : kBoxes)
    if (box.number != 0 && box.graphic == graphic && box.letter == letter) return QString::fromLatin1(box.text);
  return {};
}

bool contains(const std::array<char, kListCapacity>& list, std::uint8_t count, char letter) {
  // Only the first count places, at most six, are searched.
  const auto end = list.begin() + std::min<int>(count, kListCapacity);
  return std::find(list.begin(), end, letter) != end;
}

}  // namespace

bool ChannelLists::hasGraphic(char letter) const { return contains(GraphicChannels, GraphicChannelCount, letter); }
bool ChannelLists::hasDigital(char letter) const { return contains(DigitalChannels, DigitalChannelCount, letter); }

// Numbers below 0 fall to the empty entry 0, and numbers above 15 fall to entry 15.
const ChannelBox& channelBox(int number) { return kBoxes[std::clamp(number, 0, kChannelBoxCount)]; }
QString graphicText(char letter) { return textOf(letter, true); }
QString digitalText(char letter) { return textOf(letter, false); }

StressTest ChannelSelection::stressTest() const {
  if (isTicked(kVeloTest)) return StressTest::Velo;
  if (isTicked(kStepTest)) return StressTest::Step;
  return StressTest::None;
}

bool ChannelSelection::SetTicked(int box, bool tick) {
  // An invalid box or an unchanged tick returns true without running a handler, so a repeated
  // click adds no entry and changes no other box.
  if (!valid(box) || tickOf(box) == tick) return true;
  tickOf(box) = tick;
  if (tick) return Ticked(channelBox(box));
  Unticked(channelBox(box));
  return true;
}

void ChannelSelection::SetEnabled(int box, bool enable) {
  if (valid(box)) enabled_[static_cast<std::size_t>(box)] = enable;
}

void ChannelSelection::SetAllEnabled(const BoxFlags& enable) {
  enabled_ = enable;
  // Slot 0 is no box and stays off.
  enabled_[0] = false;
}

bool ChannelSelection::Ticked(const ChannelBox& box) {
  // The stress tests exclude each other whatever the lists' state.
  if (box.number == kVeloTest) SetTicked(kStepTest, false);
  if (box.number == kStepTest) SetTicked(kVeloTest, false);
  const bool armed = box.graphic ? lists_.GraphicListArmed == 1 : lists_.DigitalListArmed == 1;
  // While a list is disarmed the tick is kept, but neither the list nor the dependent boxes
  // change.
  if (!armed) return true;
  auto& list = box.graphic ? lists_.GraphicChannels : lists_.DigitalChannels;
  auto& count = box.graphic ? lists_.GraphicChannelCount : lists_.DigitalChannelCount;
  // The Test menu's monitor lists its channels before a box is ticked: a channel listed already gets
  // no second band.
  if (!contains(list, count, box.letter)) {
    if (count >= kListCapacity) {
      // A list has six places: the seventh box is refused and goes back unticked.
      tickOf(box.number) = false;
      return false;
    }
    list[count++] = box.letter;
  }
  switch (box.number) {
    // Pulse Rate needs ECG1 and Breath Freq. needs the breath effort; unticking undoes both.
    case kEcg1: SetEnabled(kHeartRate, true); break;
    case kBreathEfforts: SetEnabled(kBreathFrequency, true); break;
    case kSpO2Value:
      if (hooks_.showSpO2Marker) hooks_.showSpO2Marker();
      break;
    case kBreathFrequency:
      if (hooks_.showBreathPicture) hooks_.showBreathPicture();
      break;
    default: break;
  }
  return true;
}

void ChannelSelection::Unticked(const ChannelBox& box) {
  const bool armed = box.graphic ? lists_.GraphicListArmed == 1 : lists_.DigitalListArmed == 1;
  if (!armed) return;
  auto& list = box.graphic ? lists_.GraphicChannels : lists_.DigitalChannels;
  auto& count = box.graphic ? lists_.GraphicChannelCount : lists_.DigitalChannelCount;
  const auto end = list.begin() + std::min<int>(count, kListCapacity);
  const auto kept = std::remove(list.begin(), end, box.letter);
  const bool removed = kept != end;
  std::fill(kept, list.end(), '\0');
  // Example: {E,B,S} with B removed becomes {E,S} with count 2, and the freed places are zeroed.
  count = static_cast<std::uint8_t>(kept - list.begin());
  // The ECG1 dependents go only when its letter was actually listed; Breath Freq. goes whenever
  // the breath effort is unticked on an armed list.
  if (box.number == kEcg1 && removed) {
    UntickAndDisable(kStElevation);
    UntickAndDisable(kHeartRate);
  }
  if (box.number == kBreathEfforts) UntickAndDisable(kBreathFrequency);
}

void ChannelSelection::UntickAndDisable(int box) {
  // Unticking first lets the box's own handler update its list before the box is disabled.
  SetTicked(box, false);
  SetEnabled(box, false);
}

void ChannelSelection::ClearList(bool graphic, std::initializer_list<int> boxes) {
  auto& armed = graphic ? lists_.GraphicListArmed : lists_.DigitalListArmed;
  auto& list = graphic ? lists_.GraphicChannels : lists_.DigitalChannels;
  auto& count = graphic ? lists_.GraphicChannelCount : lists_.DigitalChannelCount;
  // The list is disarmed only when it held entries, so the unticks below leave the emptied list
  // and the dependent boxes alone; it is rearmed at the end.
  if (count != 0) armed = 0;
  list.fill('\0');
  count = 0;
  for (int box : boxes) SetTicked(box, false);
  armed = 1;
}

void ChannelSelection::ClearGraphic() {
  ClearList(true, {kEcg1, kEcg2, kEcg3, kBreathEfforts, kAirFlow, kPulseRed, kPulseIRed, kSpO2Band});
}

void ChannelSelection::ClearDigital() {
  ClearList(false, {kSpO2Value, kBloodPressure, kHeartRate, kStElevation, kVeloTest, kStepTest});
}

void ChannelSelection::Reset() {
  if (lists_.GraphicChannelCount != 0) lists_.GraphicListArmed = 0;
  if (lists_.DigitalChannelCount != 0) lists_.DigitalListArmed = 0;
  lists_.GraphicChannels.fill('\0');
  lists_.DigitalChannels.fill('\0');
  lists_.GraphicChannelCount = 0;
  lists_.DigitalChannelCount = 0;
  // For a list that held entries, these unticks find it disarmed, so the enabled states stay as
  // they were.
  for (int box = 1; box <= kChannelBoxCount; ++box) SetTicked(box, false);
  lists_.GraphicListArmed = 1;
  lists_.DigitalListArmed = 1;
}

void ChannelSelection::All() {
  // Ticking ECG1 and Breath Effort enables Pulse Rate and Breath Freq., which come later in the
  // order, so those are ticked too. With every box enabled, Pulse Wave 1 is the seventh graphic
  // entry and is refused; the loop goes on regardless.
  for (int box : kAllOrder)
    if (isEnabled(box)) SetTicked(box, true);
}

void ChannelSelection::Vo2() {
  // Only enables the boxes; ticking them is left to the user.
  for (int box : {kStElevation, kVeloTest, kStepTest}) SetEnabled(box, true);
}

QStringList ChannelSelection::graphicTexts() const {
  QStringList texts;
  // Letters unknown to the table give empty lines.
  for (int i = 0; i < std::min<int>(lists_.GraphicChannelCount, kListCapacity); ++i)
    texts << graphicText(lists_.GraphicChannels[static_cast<std::size_t>(i)]);
  return texts;
}

QStringList ChannelSelection::digitalTexts() const {
  QStringList texts;
  for (int i = 0; i < std::min<int>(lists_.DigitalChannelCount, kListCapacity); ++i)
    texts << digitalText(lists_.DigitalChannels[static_cast<std::size_t>(i)]);
  return texts;
}

}  // namespace zeph::online

/*
 * Tests the recorder control rules: which channel boxes a recorder table enables given the boxes
 * already on, the on-line sample period and history length, the window caption for each model, and
 * the controls each recorder type letter sets. The helper tableOf builds the 15-byte table that
 * the rules read. The helper enabledBoxes turns the resulting states back into a set of box
 * numbers, so each case compares as a set.
 */
#include "recorder/core/RecorderControlRules.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace zeph::recorder;

namespace {

// Byte 0 holds the count, up to six letters go to the odd bytes 1, 3, …, 11, and byte 14 holds the
// blood pressure period. For example, "EC" gives table[1]='E' and table[3]='C'.
std::array<std::uint8_t, 15> tableOf(const char* letters, std::uint8_t bpPeriod = 0, std::uint8_t count = 14) {
  std::array<std::uint8_t, 15> table{};
  table[0] = count;
  for (int i = 0; letters[i] && i < 6; ++i) table[static_cast<std::size_t>(1 + 2 * i)] = static_cast<std::uint8_t>(letters[i]);
  table[14] = bpPeriod;
  return table;
}

// Only boxes 1..15 are read, so index 0 of the states never counts.
std::set<int> enabledBoxes(const ChannelBoxStates& states) {
  std::set<int> boxes;
  for (int box = 1; box <= 15; ++box)
    if (states[static_cast<std::size_t>(box)]) boxes.insert(box);
  return boxes;
}

}  // namespace

TEST(ControlRules, ChannelBoxesByLetter) {
  struct Case {
    const char* letters;
    std::uint8_t bpPeriod;
    std::set<int> enabled;
  };
  const std::vector<Case> cases = {
      {"E", 0, {kEcg1Box, kHeartRateBox}},
      {"EC", 0, {kEcg1Box, kEcg2Box, kHeartRateBox}},
      {"ECPWBA", 0, {kEcg1Box, kEcg2Box, kHeartRateBox, kPulseIRedBox, kPulseRedBox, kBreathEffortsBox,
                     kBreathFrequencyBox, kAirFlowBox, kSo2DigitalBox, kSo2GraphicBox}},
      {"ECWPBA", 0, {kEcg1Box, kEcg2Box, kHeartRateBox, kPulseIRedBox, kPulseRedBox, kBreathEffortsBox,
                     kBreathFrequencyBox, kAirFlowBox}},  // P and W swapped: no oxygen saturation
      {"D", 30, {kEcg3Box, kBloodPressureBox}},
      {"XYZ", 0, {}},
  };
  // Only the ST elevation box starts on, so each case also checks that it carries over unless a
  // letter turns it off.
  ChannelBoxStates previous{};
  previous[kStElevationBox] = true;
  for (const Case& c : cases) {
    const ChannelBoxRules rules = channelBoxRules(tableOf(c.letters, c.bpPeriod), previous);
    std::set<int> expected = c.enabled;
    if (std::string(c.letters).find('E') == std::string::npos) expected.insert(kStElevationBox);  // only 'E' turns it off
    EXPECT_EQ(enabledBoxes(rules.enabled), expected) << c.letters;
    // The default count of 14 makes every table here complete. The button is off exactly when the
    // period byte is 0, so "D" with 30 keeps it on.
    EXPECT_TRUE(rules.completeTable);
    EXPECT_EQ(rules.bloodPressureButtonOff, c.bpPeriod == 0) << c.letters;
  }
}

TEST(ControlRules, IncompleteTableEnablesNoChannel) {
  ChannelBoxStates previous{};
  previous.fill(true);
  // A count of 9 marks the table incomplete. With every previous box on, only the two SO2 boxes
  // and ST elevation stay enabled.
  const ChannelBoxRules rules = channelBoxRules(tableOf("ECPW", 0, 9), previous);
  EXPECT_FALSE(rules.completeTable);
  EXPECT_EQ(enabledBoxes(rules.enabled), (std::set<int>{kSo2DigitalBox, kSo2GraphicBox, kStElevationBox}));
}

TEST(ControlRules, OnLineSamplePeriodAndHistory) {
  // The period doubles when the flag is false. Both values are exact in float, so EXPECT_EQ
  // compares them exactly.
  EXPECT_EQ(onLineSamplePeriodMs(true), 7.8125f);
  EXPECT_EQ(onLineSamplePeriodMs(false), 15.625f);
  EXPECT_EQ(kOnLineHistoryLen, 2231);

}

TEST(ControlRules, CaptionsByModel) {
  EXPECT_EQ(recorderCaption(5, 12, 1), QString("TR6 Holter System    DeviceNumber-12"));
  EXPECT_EQ(recorderCaption(7, 1234, 1), QString("VK-17 Holter System    Ser.No. 5A17C0DE-1234"));
  EXPECT_EQ(recorderCaption(0, 3, 0), QString("Холтер система VK-17   Сер.No. 5A17C0DE-3"));
  EXPECT_EQ(recorderCaption(1, 9, 0), QString("Холтер система за АКН   Номер-9"));
  // Model 10 gets the undefined caption, while model 3 yields no caption at all.
  EXPECT_EQ(recorderCaption(10, 0, 1), QString("Undefined Holter System    DeviceNumber-0"));
  EXPECT_FALSE(recorderCaption(3, 1, 1));
}

TEST(ControlRules, TypeLetters) {
  const auto a = recorderTypeControls('A');
  ASSERT_TRUE(a);
  EXPECT_EQ(a->checked[5], true);
  EXPECT_EQ(a->enabled[6], true);
  EXPECT_EQ(a->enabled[1], false);
  // Checked entries are optional: 'A' leaves box 8 unset, while 'D' sets it true.
  EXPECT_FALSE(a->checked[8].has_value());
  EXPECT_EQ(recorderTypeControls('B')->bloodPressurePeriod, 30);
  EXPECT_EQ(recorderTypeControls('D')->checked[8], true);
  EXPECT_EQ(recorderTypeControls('E')->enabled[6], true);
  EXPECT_EQ(recorderTypeControls('C')->enabled[6], false);
  EXPECT_TRUE(recorderTypeControls('F')->pulseWaveInFront);
  // 'H' yields no controls.
  EXPECT_FALSE(recorderTypeControls('H'));
}

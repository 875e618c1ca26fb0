// The channel dialog's lists: what ticking, unticking, "All" and "Clear" leave in them.
#include "online/monitor/ChannelSelection.h"

#include <gtest/gtest.h>

using namespace zeph::online;

namespace {

// Wraps the channel model around its own lists. The first hook counts into markers and the second
// into pictures. The lists are declared before the model, so they exist when the model takes them.
struct Dialog {
  ChannelLists lists;
  int markers = 0, pictures = 0;
  ChannelSelection model{lists, {[this] { ++markers; }, [this] { ++pictures; }}};

  // Only enables the boxes; nothing is ticked yet.
  explicit Dialog(std::initializer_list<int> enabled) {
    for (int box : enabled) model.SetEnabled(box, true);
  }
  // The list arrays are not terminated, so the string takes exactly the first GraphicChannelCount
  // letters.
  std::string graphic() const { return std::string(lists.GraphicChannels.data(), lists.GraphicChannelCount); }
  std::string digital() const { return std::string(lists.DigitalChannels.data(), lists.DigitalChannelCount); }
};

// Every box enabled, as after "&Control" with a recorder of every channel and "VO2".
std::initializer_list<int> kEveryBox = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

TEST(ChannelSelection, TickingAndUntickingBuildTheLists) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> clicks;
    std::string graphic, digital;
  };
  // In these lists, ECG1 is E, ECG2 C, breath efforts B, SpO2 O, step test Y and velo test J.
  // Unticking ECG1 takes heart rate and ST away but leaves SpO2. The two tests exclude each other,
  // so the one ticked last stays.
  const Case cases[] = {
      {"ECG1, ECG2, breath efforts", {{kEcg1, true}, {kEcg2, true}, {kBreathEfforts, true}}, "ECB", ""},
      {"ECG2 unticked again", {{kEcg1, true}, {kEcg2, true}, {kBreathEfforts, true}, {kEcg2, false}}, "EB", ""},
      {"unticking ECG1 takes heart rate and ST",
       {{kEcg1, true}, {kHeartRate, true}, {kSpO2Value, true}, {kStElevation, true}, {kEcg1, false}},
       "",
       "O"},
      {"unticking breath efforts takes breath frequency",
       {{kBreathEfforts, true}, {kBreathFrequency, true}, {kBreathEfforts, false}},
       "",
       ""},
      {"velo then step", {{kVeloTest, true}, {kStepTest, true}}, "", "Y"},
      {"step then velo", {{kStepTest, true}, {kVeloTest, true}}, "", "J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh dialog with every box enabled.
    Dialog d(kEveryBox);
    for (auto [box, tick] : c.clicks) d.model.SetTicked(box, tick);
    EXPECT_EQ(d.graphic(), c.graphic);
    EXPECT_EQ(d.digital(), c.digital);
  }
}

TEST(ChannelSelection, EcgAndBreathEffortsEnableTheirValues) {
  Dialog d({kEcg1, kBreathEfforts});
  // Heart rate becomes enabled only once ECG1 is ticked.
  EXPECT_FALSE(d.model.isEnabled(kHeartRate));
  EXPECT_FALSE(d.model.vo2Available());
  d.model.SetTicked(kEcg1, true);
  d.model.SetTicked(kBreathEfforts, true);
  EXPECT_TRUE(d.model.isEnabled(kHeartRate));
  EXPECT_TRUE(d.model.isEnabled(kBreathFrequency));
  EXPECT_TRUE(d.model.vo2Available());
  d.model.SetTicked(kBreathFrequency, true);
  // Ticking breath frequency fires the second hook once.
  EXPECT_EQ(d.pictures, 1);
  d.model.SetTicked(kEcg1, false);
  d.model.SetTicked(kBreathEfforts, false);
  EXPECT_FALSE(d.model.isEnabled(kHeartRate));
  EXPECT_FALSE(d.model.isEnabled(kBreathFrequency));
  // Unticking the source both disables and unticks the value derived from it.
  EXPECT_FALSE(d.model.isTicked(kBreathFrequency));
  EXPECT_FALSE(d.model.vo2Available());
}

TEST(ChannelSelection, AllTicksTheEnabledBoxesInTheDialogsOrder) {
  // "&Control" with ECG1, ECG2, air flow and breath effort: heart rate and breath frequency come with them.
  Dialog d({kEcg1, kEcg2, kAirFlow, kBreathEfforts, kHeartRate, kBreathFrequency});
  // The letters follow the dialog's order (ECG2, ECG1, breath effort, air flow), not the order in
  // which the boxes were enabled.
  d.model.All();
  EXPECT_EQ(d.graphic(), "CEBA");
  EXPECT_EQ(d.digital(), "NR");
  EXPECT_EQ(d.model.graphicTexts(), QStringList({"ECG2", "ECG1", "Breath Effort", "Air Flow"}));
  EXPECT_EQ(d.model.digitalTexts(), QStringList({"Pulse Rate", "Breath Freq."}));
}

TEST(ChannelSelection, ASeventhEntryIsRefusedAndTheOtherListKeepsItsCount) {
  Dialog d(kEveryBox);
  // A list holds at most six entries. The graphic list fills with DCEBAS, and the digital list
  // independently reaches six.
  d.model.All();  // seven band boxes are enabled: "Pulse wave Red" would be the seventh
  EXPECT_EQ(d.graphic(), "DCEBAS");
  EXPECT_FALSE(d.model.isTicked(kPulseRed));
  EXPECT_EQ(d.digital(), "LNROKY");
  EXPECT_EQ(d.markers, 1);
  // A refused tick returns false, leaves the box unticked and leaves both counts at six.
  EXPECT_FALSE(d.model.SetTicked(kPulseIRed, true));
  EXPECT_FALSE(d.model.isTicked(kPulseIRed));
  EXPECT_EQ(d.lists.DigitalChannelCount, 6);
  EXPECT_EQ(d.lists.GraphicChannelCount, 6);
}

// The Test menu's monitor lists ECG1, ECG2 and both pulse waves before a box is ticked: a box of a
// listed channel adds no second band, and unticking it takes its band away.
TEST(ChannelSelection, ABoxOfAListedChannelAddsNoSecondBand) {
  Dialog d(kEveryBox);
  // Four channels are preset in the list before any box is ticked.
  d.lists.GraphicChannels = {'E', 'C', 'W', 'P'};
  d.lists.GraphicChannelCount = 4;
  EXPECT_TRUE(d.model.SetTicked(kEcg1, true));
  EXPECT_TRUE(d.model.SetTicked(kEcg2, true));
  // The pulse-red box maps to W, which is already listed, so the tick succeeds but adds nothing.
  EXPECT_TRUE(d.model.SetTicked(kPulseRed, true));
  EXPECT_EQ(d.graphic(), "ECWP");
  EXPECT_EQ(d.model.graphicTexts(), QStringList({"ECG1", "ECG2", "Pulse Wave 1", "Pulse Wave 2"}));
  EXPECT_TRUE(d.model.isTicked(kEcg1));
  EXPECT_TRUE(d.model.SetTicked(kBreathEfforts, true));
  EXPECT_TRUE(d.model.SetTicked(kAirFlow, true));
  // New entries are appended after the preset ones.
  EXPECT_EQ(d.graphic(), "ECWPBA") << "the listed channels leave their places free";
  d.model.SetTicked(kEcg2, false);
  EXPECT_EQ(d.graphic(), "EWPBA");
}

TEST(ChannelSelection, ClearThenTickWorksAgainAndCancelEmptiesBoth) {
  Dialog d(kEveryBox);
  d.model.SetTicked(kEcg1, true);
  d.model.SetTicked(kEcg2, true);
  d.model.SetTicked(kHeartRate, true);
  // ClearGraphic empties only the graphic list, unticks its boxes and sets GraphicListArmed.
  d.model.ClearGraphic();
  EXPECT_EQ(d.graphic(), "");
  EXPECT_FALSE(d.model.isTicked(kEcg1));
  EXPECT_EQ(d.digital(), "N") << "clearing the bands leaves the values alone";
  EXPECT_EQ(d.lists.GraphicListArmed, 1);
  d.model.SetTicked(kEcg2, true);
  EXPECT_EQ(d.graphic(), "C");
  // Cancel empties both lists, and ticking afterwards still works.
  d.model.Cancel();
  EXPECT_EQ(d.graphic(), "");
  EXPECT_EQ(d.digital(), "");
  d.model.SetTicked(kHeartRate, true);
  EXPECT_EQ(d.digital(), "N");
}

TEST(ChannelSelection, OpeningAgainEmptiesTheListsAndKeepsTheEnabledBoxes) {
  Dialog d({kEcg1, kEcg2});
  d.model.SetTicked(kEcg1, true);
  // Vo2 makes the test boxes usable, and ticking velo sets the stress test.
  d.model.Vo2();
  d.model.SetTicked(kVeloTest, true);
  EXPECT_EQ(d.model.stressTest(), StressTest::Velo);
  // Reset empties the lists and the stress test but keeps the enabled flags. This includes ST,
  // which was enabled by the ECG1 tick that Reset undid.
  d.model.Reset();
  EXPECT_EQ(d.graphic(), "");
  EXPECT_EQ(d.digital(), "");
  EXPECT_EQ(d.model.stressTest(), StressTest::None);
  EXPECT_TRUE(d.model.isEnabled(kEcg2));
  EXPECT_TRUE(d.model.isEnabled(kStElevation));
  d.model.SetTicked(kEcg2, true);
  EXPECT_EQ(d.graphic(), "C");
}

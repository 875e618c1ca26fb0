// The window's keys, the playback interval's text and the caliper drag of the measuring mode.
#include "ecganalysis/review/AnalysisKeys.h"
#include "ecganalysis/review/Calipers.h"
#include "ecganalysis/review/PlaybackSpeed.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

// The interval in milliseconds is shown in seconds with two decimals, so 1500 reads 1.50 and 100
// reads 0.10.
TEST(KeysAndCalipers, PlaybackSpeedReadsTheIntervalInSeconds) {
  const std::pair<int, const char*> table[] = {{300, "Speed: 0.30 [s]"}, {1500, "Speed: 1.50 [s]"},
                                               {100, "Speed: 0.10 [s]"}, {5000, "Speed: 5.00 [s]"}};
  for (auto [ms, text] : table) EXPECT_EQ(PlaybackSpeedText(ms), text);
}

TEST(KeysAndCalipers, KeysMapByTheirVirtualKeyCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    AnalysisCommand command;
  };
  const Case table[] = {
      {Qt::Key_Return, Qt::NoModifier, AnalysisCommand::Recount},
      {Qt::Key_Enter, Qt::KeypadModifier, AnalysisCommand::Recount},
      {Qt::Key_Escape, Qt::NoModifier, AnalysisCommand::Restore},
      {Qt::Key_Left, Qt::NoModifier, AnalysisCommand::PreviousEvent},
      {Qt::Key_4, Qt::KeypadModifier, AnalysisCommand::PreviousEvent},
      {Qt::Key_Right, Qt::NoModifier, AnalysisCommand::NextEvent},
      {Qt::Key_6, Qt::KeypadModifier, AnalysisCommand::NextEvent},
      {Qt::Key_6, Qt::NoModifier, AnalysisCommand::None},  // the digit above the letters
      {Qt::Key_Delete, Qt::NoModifier, AnalysisCommand::Delete},
      {Qt::Key_A, Qt::NoModifier, AnalysisCommand::Artefact},
      {Qt::Key_N, Qt::ShiftModifier, AnalysisCommand::ToNn},
      {Qt::Key_P, Qt::NoModifier, AnalysisCommand::ToPm},
      {Qt::Key_V, Qt::NoModifier, AnalysisCommand::ToVes},
      {Qt::Key_S, Qt::NoModifier, AnalysisCommand::None},  // no key for SVES
      {Qt::Key_F1, Qt::NoModifier, AnalysisCommand::SearchRobust},
      {Qt::Key_F2, Qt::NoModifier, AnalysisCommand::SearchNormal},
      {Qt::Key_F3, Qt::NoModifier, AnalysisCommand::SearchPrecise},
      {Qt::Key_F4, Qt::NoModifier, AnalysisCommand::None},
      {Qt::Key_F5, Qt::NoModifier, AnalysisCommand::ChooseForPrint},
      {Qt::Key_F10, Qt::NoModifier, AnalysisCommand::DeleteAllOfClass},
  };
  // A key and its modifiers become a virtual-key number before the lookup, which keeps the keypad
  // 6 apart from the digit 6 and gives Return and keypad Enter the same command.
  for (const Case& c : table) EXPECT_EQ(CommandOfKey(c.key, c.modifiers), c.command) << std::hex << c.key;
  // Keypad 6 and F10 give 102 and 121, their Windows virtual-key codes.
  EXPECT_EQ(VirtualKeyOf(Qt::Key_6, Qt::KeypadModifier), 102);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_F10, Qt::NoModifier), 121);
}

TEST(KeysAndCalipers, OnlyARightButtonDragWithoutPicksMeasures) {
  ReviewState r;
  CaliperDrag drag;
  CaliperPress(r, drag, QPoint(10, 10), true);
  // A press starts a drag only in measuring mode, and SetMeasureMode also selects the time
  // caliper.
  EXPECT_EQ(drag.DragState, 0) << "outside measuring mode nothing starts";
  SetMeasureMode(r, drag, true);
  EXPECT_EQ(r.CaliperKind, kTimeCaliper);
  CaliperPress(r, drag, QPoint(10, 10), false);
  EXPECT_FALSE(CaliperMove(r, drag, QPoint(74, 30))) << "the left button draws nothing";
  EXPECT_FALSE(CaliperRelease(drag));
  // A picked beat blocks the drag even with the right button.
  r.SelectionCount = 1;
  CaliperPress(r, drag, QPoint(10, 10), true);
  EXPECT_FALSE(CaliperMove(r, drag, QPoint(74, 30))) << "not while beats are picked";
  r.SelectionCount = 0;
  CaliperPress(r, drag, QPoint(10, 10), true);
  EXPECT_TRUE(CaliperMove(r, drag, QPoint(74, 30)));
  // The outline runs press, (move x, press y), move, (press x, move y): the rectangle between the
  // two points, corner by corner.
  EXPECT_EQ(r.CaliperPoints, (std::array<QPoint, 4>{QPoint(10, 10), QPoint(74, 10), QPoint(74, 30), QPoint(10, 30)}));
  // Release reports true only after a drag that drew an outline.
  EXPECT_TRUE(CaliperRelease(drag));
  // The two flags combine into one caliper kind, and the second flag alone gives the amplitude
  // caliper.
  EXPECT_EQ(CaliperKindOf(true, true), 3);
  EXPECT_EQ(CaliperKindOf(false, true), kAmplitudeCaliper);
}

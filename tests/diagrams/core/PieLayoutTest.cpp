// The apnoea summary's turning pies: at every turn each slice's mark stands clear of the chart's
// title and inside the chart.
#include "diagrams/core/PieDrawing.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace zeph::diagrams;

TEST(PieLayout, EveryMarkStaysClearOfTheTitleAndInsideTheChartAtEveryTurn) {
  const QFontMetrics metrics{QFont()};
  const std::vector<std::vector<PieSlice>> charts = {
      {{"Apnoea", 6, Qt::red}, {"Normal", 94, Qt::green}},                                 // "6 %" and "94 %"
      {{"Central", 480, Qt::red}, {"Obstructive", 190, Qt::blue}, {"Mixed", 220, Qt::cyan}, {"Hypopnoea", 350, Qt::yellow}},
      {{"Apnoea", 100, Qt::red}},
  };
  for (const QRect area : {QRect(0, 0, 300, 220), QRect(400, 40, 260, 200), QRect(0, 0, 420, 330)}) {
    for (const auto& slices : charts) {
      for (int turn = 0; turn < 360; ++turn) {
        const PieLayout layout = LayOutPie(area, metrics, slices, turn, PieMarks::Percent);
        ASSERT_FALSE(layout.pie.isEmpty());
        ASSERT_EQ(layout.marks.size(), slices.size());
        for (const PieMark& mark : layout.marks) {
          ASSERT_FALSE(mark.box.intersects(layout.title))
              << mark.text.toStdString() << " at turn " << turn << " in " << area.width() << " x " << area.height();
          ASSERT_TRUE(area.contains(mark.box)) << mark.text.toStdString() << " at turn " << turn;
        }
      }
    }
  }
}

// Neighbouring slices' marks stand apart at every turn ("222" stood under "223"): slices of nearly
// equal values side by side, and small slices between large ones, with values and with shares.
TEST(PieLayout, TheMarksOfNeighbouringSlicesDoNotOverlapAtAnyTurn) {
  const QFontMetrics metrics{QFont()};
  const std::vector<std::vector<PieSlice>> charts = {
      {{"Central", 222, Qt::red}, {"Obstructive", 223, Qt::blue}, {"Mixed", 4, Qt::cyan}, {"Hypopnoea", 3, Qt::yellow}},
      {{"Central", 5, Qt::red}, {"Obstructive", 6, Qt::blue}, {"Mixed", 7, Qt::cyan}, {"Hypopnoea", 900, Qt::yellow}},
      {{"Central", 300, Qt::red}, {"Obstructive", 2, Qt::blue}, {"Mixed", 300, Qt::cyan}, {"Hypopnoea", 3, Qt::yellow}},
  };
  for (const QRect area : {QRect(0, 0, 300, 220), QRect(400, 40, 260, 200), QRect(0, 0, 420, 330)}) {
    for (const auto& slices : charts) {
      for (const PieMarks kind : {PieMarks::Value, PieMarks::Percent}) {
        for (int turn = 0; turn < 360; ++turn) {
          const PieLayout layout = LayOutPie(area, metrics, slices, turn, kind);
          ASSERT_EQ(layout.marks.size(), slices.size());
          for (std::size_t i = 0; i < layout.marks.size(); ++i) {
            const PieMark& mark = layout.marks[i];
            ASSERT_FALSE(mark.box.intersects(layout.title)) << mark.text.toStdString() << " at turn " << turn;
            ASSERT_TRUE(area.contains(mark.box)) << mark.text.toStdString() << " at turn " << turn;
            for (std::size_t k = i + 1; k < layout.marks.size(); ++k)
              ASSERT_FALSE(mark.box.intersects(layout.marks[k].box))
                  << mark.text.toStdString() << " and " << layout.marks[k].text.toStdString() << " at turn " << turn
                  << " in " << area.width() << " x " << area.height();
          }
        }
      }
    }
  }
}

// A chart with no room for a pie, or nothing to share, draws only its title.
TEST(PieLayout, NoRoomOrNoValueLeavesNoPie) {
  const QFontMetrics metrics{QFont()};
  EXPECT_TRUE(LayOutPie(QRect(0, 0, 60, 40), metrics, {{"Apnoea", 6, Qt::red}}, 0, PieMarks::Value).pie.isEmpty());
  EXPECT_TRUE(LayOutPie(QRect(0, 0, 300, 220), metrics, {{"Apnoea", 0, Qt::red}}, 0, PieMarks::Value).pie.isEmpty());
}

// The main form's results panel: its value list's titles follow the language menu, and a cell chosen
// in its value column moves the playback track bar (and with it the navigator's current event).
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zeph::test {
namespace {

// The two column titles, read from the header items of columns 0 and 1.
QStringList titles(const QTableWidget& list) {
  return {list.horizontalHeaderItem(0)->text(), list.horizontalHeaderItem(1)->text()};
}

const QStringList kBulgarianTitles{QString::fromUtf8("Резултати"), QString::fromUtf8("Бр./Ед.")};
const QStringList kEnglishTitles{"Results", "dim"};

// Config.TXT is written before the program starts, so the titles show the language read at
// start-up.
TEST(ResultsPanel, TheTitlesTakeTheLanguageOfTheSettingsAtStartUp) {
  for (const auto& [setting, expected] : {std::pair{"Language=Bulgarian\r\n", kBulgarianTitles},
                                          std::pair{"Language=English\r\n", kEnglishTitles}}) {
    ProgramForms forms([setting](ProgramFolder& folder) { folder.write("Config.TXT", setting); });
    EXPECT_EQ(titles(*forms.form().ValueListEditor1), expected) << setting;
  }
}

TEST(ResultsPanel, TheListStartsEmptyUnderItsTitlesInTheChosenLanguage) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.show();
  ASSERT_NE(f.ValueListEditor1, nullptr);
  EXPECT_TRUE(f.Panel6->isVisibleTo(f.Client));
  EXPECT_EQ(f.ValueListEditor1->parentWidget(), f.Panel6);
  EXPECT_EQ(f.ValueListEditor1->columnCount(), 2);
  // A list without rows still shows one empty row, with no item in its first cell.
  EXPECT_EQ(f.ValueListEditor1->rowCount(), 1) << "the one empty line of a list without rows";
  EXPECT_EQ(f.ValueListEditor1->item(0, 0), nullptr);

  f.MenuItem("EnglishLg")->trigger();
  EXPECT_EQ(titles(*f.ValueListEditor1), kEnglishTitles);
  f.MenuItem("BulgarianLg")->trigger();
  EXPECT_EQ(titles(*f.ValueListEditor1), kBulgarianTitles);
}

TEST(ResultsPanel, ACellOfTheValueColumnMovesTheTrackBar) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.show();
  QTableWidget& list = *f.ValueListEditor1;
  // Rows are counted from 1 as the tests number them, so row r is clicked at model row r - 1.
  const auto click = [&](int row, int column) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row - 1, column)).center());
  };
  // On the empty list, clicking the value cell of row 1 sets the track bar to 350 and the
  // navigator's EventPosition to 50.
  click(1, 1);
  EXPECT_EQ(f.TrackBar1->value(), 350);
  EXPECT_EQ(f.EventPosition, 50) << "the navigator follows the track bar";

  // Rows as a list with results would hold them; rows count from the title row 0.
  list.setRowCount(5);
  struct Case {
    int row, column, trackBar;
  };
  const Case cases[] = {{1, 1, 350}, {2, 1, 0}, {3, 1, 1000}, {4, 1, 0}, {5, 1, 1000},
                        {1, 0, 1000}, {2, 0, 1000}, {4, 0, 1000}};
  // Each case clears the current cell with signals blocked, so the click is a fresh choice, and
  // sets the track bar to 1000; a case expecting 1000 shows the click left the bar alone. Row 1
  // gives 350, rows 2 and 4 give 0, and rows 3 and 5 and every cell of column 0 move nothing.
  for (const Case& c : cases) {
    {
      const QSignalBlocker quiet(list);
      list.setCurrentCell(-1, -1);
    }
    f.TrackBar1->setValue(1000);
    click(c.row, c.column);
    EXPECT_EQ(f.TrackBar1->value(), c.trackBar) << "row " << c.row << " column " << c.column;
  }
}

}  // namespace
}  // namespace zeph::test

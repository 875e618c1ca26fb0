// GR1–GR4 and Review → Graphics → "Graphic 1".."Graphic 4" in the running program: the menu items do
// what the buttons do, and the buttons work (and look it) only while a study's channels are open.
#include "online/ShowProgress.h"
#include "shell/DBPatient.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "viewer/GraphWindow.h"
#include "viewer/GraphicSelect.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using zeph::platform::IDYES;

namespace {

// The item found through the menu bar by its captions, as the user reaches it: none behind a disabled
// menu.
QAction* MenuBarItem(TForm1& f, const QStringList& captions) {
  QList<QAction*> level = f.menuBar()->actions();
  QAction* found = nullptr;
  for (const QString& caption : captions) {
    found = nullptr;
    for (QAction* action : level)
      if (action->text() == caption && action->isEnabled()) found = action;
    if (!found) return nullptr;
    level = found->menu() ? found->menu()->actions() : QList<QAction*>{};
  }
  return found;
}

// The darkest pixel of a button's caption as drawn: the button's picture inside its frame.
QColor CaptionInk(QPushButton* button) {
  const QImage image = button->grab().toImage();
  QRgb darkest = qRgb(255, 255, 255);
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x)
      if (qGray(image.pixel(x, y)) < qGray(darkest)) darkest = image.pixel(x, y);
  return QColor(darkest);
}

// A disabled button's caption is grey as every disabled control's: drawn in the application palette's
// disabled text colour (its edges blend lighter), neither darker nor coloured. The button's own palette
// will not do: a style sheet's colour enters it for every state.
void ExpectGreyCaption(QPushButton* button) {
  const QColor ink = CaptionInk(button);
  const QColor grey = QApplication::palette(button).color(QPalette::Disabled, QPalette::ButtonText);
  EXPECT_GE(qGray(ink.rgb()), qGray(grey.rgb()) - 8) << button->text().toStdString() << " caption " << ink.name().toStdString()
                                                     << ", disabled text " << grey.name().toStdString();
  EXPECT_LT(ink.hsvSaturation(), 40) << button->text().toStdString() << " caption " << ink.name().toStdString();
}

struct GraphicButtons : ::testing::Test {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();

  QPushButton* button(int n) const { return std::array{f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4}[n - 1]; }
  QAction* menuItem(int n) const { return MenuBarItem(f, {"&Review", "Graphics", QStringLiteral("Graphic %1").arg(n)}); }

  // The demo card's record 100 downloaded and its patient page saved, not extracted.
  void SaveRecord100Page() {
    window.dialogs.openAnswers.push_back(QStringLiteral(ZEPH_SOURCE_DIR "/tests/data/mitdb100/ECG1.DAT"));
    f.Action1Execute();
    ProgressForm->Edit2->setText("01/01/60");
    ProgressForm->Edit3->setText("80");
    ProgressForm->Edit4->setText("175");
    window.dialogs.saveAnswers.push_back(window.folder.file("data/MIT-BIH 100ID 1.dat"));
    QTest::mouseClick(ProgressForm->BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(window.folder.exists("data/MIT-BIH 100ID 1.dat"));
  }
  void Extract(const QString& file) {
    window.dialogs.openAnswers.push_back(window.folder.file("data/" + file));
    QTest::mouseClick(f.BitBtn5, Qt::LeftButton);  // "Extract Data File"
  }
  // What pressing GR1..GR4 and their menu items opens: GR1's question or a file dialog.
  int PressEveryGraphicControl() {
    window.dialogs.openAnswers.clear();
    const std::size_t asked = window.dialogs.openRequests.size();
    int opened = 0;
    for (int n = 1; n <= 4; ++n) {
      QTest::mouseClick(button(n), Qt::LeftButton);
      if (QAction* item = menuItem(n)) item->trigger();
    }
    if (GSelect->isVisible()) ++opened;
    return opened + static_cast<int>(window.dialogs.openRequests.size() - asked);
  }
};

TEST_F(GraphicButtons, EachGraphicMenuItemOpensItsWindow) {
  f.show();
  window.ExtractRecord100Study();

  // "Graphic 1" asks how many channels GR1 shows, as GR1 does; its OK opens the file dialog.
  window.dialogs.openAnswers = {window.folder.file("data/watch/ECG11.dat")};
  ASSERT_NE(menuItem(1), nullptr);
  menuItem(1)->trigger();
  ASSERT_TRUE(GSelect->isVisible());
  QTest::mouseClick(GSelect->SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(f.GrOpen[1], 1);
  EXPECT_TRUE(f.GraphWindowForm(1)->isVisible());

  for (int n = 2; n <= 4; ++n) {
    SCOPED_TRACE(n);
    const std::size_t asked = window.dialogs.openRequests.size();
    window.dialogs.openAnswers = {window.folder.file(n == 3 ? "data/watch/ECG21.dat" : "data/watch/ECG11.dat")};
    ASSERT_NE(menuItem(n), nullptr);
    menuItem(n)->trigger();
    EXPECT_EQ(window.dialogs.openRequests.size(), asked + 1) << "its file dialog";
    EXPECT_EQ(f.GrOpen[n], 1);
    EXPECT_TRUE(f.GraphWindowForm(n)->isVisible());
    EXPECT_EQ(f.ActiveGraphWindow(), n);
  }
}

// Fresh start, a patient page saved but not extracted, a file that cannot be extracted, the study
// deleted from the register (with GR2 open and active, its caption red): GR1–GR4 are disabled, look as
// at the start with grey captions and open nothing; with a study open they work and look it.
TEST_F(GraphicButtons, WorkAndLookEnabledOnlyWithAStudyOpen) {
  std::array<QImage, 5> atStart;
  for (int n = 1; n <= 4; ++n) atStart[n] = button(n)->grab().toImage();
  const auto expectNoStudy = [&](const char* state) {
    SCOPED_TRACE(state);
    for (int n = 1; n <= 4; ++n) {
      EXPECT_FALSE(button(n)->isEnabled()) << "GR" << n;
      EXPECT_EQ(button(n)->grab().toImage(), atStart[n]) << "GR" << n << " looks as at the start";
      ExpectGreyCaption(button(n));
    }
    EXPECT_EQ(menuItem(1), nullptr) << "Review → Graphics is disabled";
    EXPECT_EQ(PressEveryGraphicControl(), 0);
  };
  expectNoStudy("fresh start");

  SaveRecord100Page();
  expectNoStudy("patient page saved");

  window.folder.write("data/Short.dat", QByteArray(10, '\0'));
  Extract("Short.dat");
  expectNoStudy("a file that cannot be extracted");

  Extract("MIT-BIH 100ID 1.dat");
  ASSERT_TRUE(window.folder.exists("data/watch/ECG11.dat"));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(button(n)->isEnabled()) << "GR" << n;
    EXPECT_NE(button(n)->grab().toImage(), atStart[n]) << "GR" << n << " looks enabled";
    EXPECT_LT(qGray(CaptionInk(button(n)).rgb()), 64) << "GR" << n << " caption in black";
  }
  const std::size_t asked = window.dialogs.openRequests.size();
  window.dialogs.openAnswers = {window.folder.file("data/watch/ECG11.dat")};
  QTest::mouseClick(button(2), Qt::LeftButton);
  EXPECT_EQ(window.dialogs.openRequests.size(), asked + 1) << "GR2 asks for its file";
  ASSERT_EQ(f.ActiveGraphWindow(), 2);
  const QColor active = CaptionInk(button(2));
  EXPECT_GT(active.red() - active.green(), 100) << "the active window's caption in red, " << active.name().toStdString();

  f.MenuItem("PatientDB1")->trigger();
  DBForm->DBGrid1->selectRow(0);
  window.dialogs.messageAnswers = {IDYES};
  DBForm->DeleteRecord1->trigger();
  ASSERT_FALSE(window.folder.exists("data/MIT-BIH 100ID 1.dat"));
  DBForm->close();
  expectNoStudy("study deleted from the register");
}

}  // namespace

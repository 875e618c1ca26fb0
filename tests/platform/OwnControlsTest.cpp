#include "platform/OwnControls.h"

#include <QDialog>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// A main window whose client area holds an embedded form and which owns a dialog: all three have a
// control called "ScrollBar1"; the main window's own is created last, so a plain look-up finds the
// others first.
struct Forms {
  QWidget main;
  QWidget* client = new QWidget(&main);
  QWidget* embedded = new QWidget(client);
  QWidget* embeddedArea = new QWidget(embedded);
  QScrollBar* embeddedBar = new QScrollBar(embeddedArea);
  QDialog* dialog = new QDialog(&main);
  QScrollBar* dialogBar = new QScrollBar(dialog);
  QScrollBar* mainBar = nullptr;

  Forms() {
    zeph::platform::MarkEmbeddedForm(*embedded);
    for (QScrollBar* bar : {embeddedBar, dialogBar}) bar->setObjectName("ScrollBar1");
  }
  void addMainBar() {
    mainBar = new QScrollBar(client);
    mainBar->setObjectName("ScrollBar1");
  }
};

TEST(OwnControls, EachFormFindsOnlyItsOwnControl) {
  Forms forms;
  ASSERT_NE(forms.main.findChild<QWidget*>("ScrollBar1"), nullptr);  // what a plain look-up would take
  EXPECT_EQ(zeph::platform::OwnControl(forms.main, "ScrollBar1"), nullptr);
  EXPECT_EQ(zeph::platform::OwnControl<QScrollBar>(*forms.embedded, "ScrollBar1"), forms.embeddedBar);
  EXPECT_EQ(zeph::platform::OwnControl<QScrollBar>(*forms.dialog, "ScrollBar1"), forms.dialogBar);

  forms.addMainBar();
  EXPECT_EQ(zeph::platform::OwnControl<QScrollBar>(forms.main, "ScrollBar1"), forms.mainBar);
  EXPECT_EQ(zeph::platform::FormOf(*forms.embeddedBar), forms.embedded);
  EXPECT_EQ(zeph::platform::FormOf(*forms.mainBar), &forms.main);
}

TEST(OwnControls, HidingTheMainWindowsControlLeavesTheOthersShown) {
  Forms forms;
  forms.main.show();
  zeph::platform::HideOwnControl(forms.main, "ScrollBar1");  // the main window has none yet
  EXPECT_TRUE(forms.embeddedBar->isVisible());

  forms.addMainBar();
  forms.mainBar->show();
  zeph::platform::HideOwnControl(forms.main, "ScrollBar1");
  EXPECT_FALSE(forms.mainBar->isVisible());
  EXPECT_TRUE(forms.embeddedBar->isVisible());
}

}  // namespace

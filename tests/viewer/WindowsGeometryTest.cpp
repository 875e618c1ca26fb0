// The graphic windows and their scroll bars stay in sight: inside the main window's client area and
// above its status bar, for one to four open windows, in a maximised and in a normal main window,
// also after the main window hid its own analysis controls (opening the File menu does).
#include "WindowsFixture.h"

#include "platform/StatusBar.h"
#include "viewer/GraphicSelect.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace zeph::test {
namespace {

// The extraction enables the GR buttons.
class WindowsGeometry : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    for (QPushButton* button : {f().BitBtn1, f().BitBtn2, f().BitBtn3, f().BitBtn4}) button->setEnabled(true);
  }
};

// The rectangle of a widget in the main window's coordinates.
QRect InMainWindow(const QWidget* widget) { return QRect(widget->mapTo(Form1, QPoint(0, 0)), widget->size()); }

void ExpectEveryOpenWindowInSight(TForm1& form) {
  const QRect client = InMainWindow(form.Client);
  const int statusTop = InMainWindow(form.StatusBar1).top();
  for (int n = 1; n <= 4; ++n) {
    if (!form.GrOpen[n]) continue;
    SCOPED_TRACE(n);
    const GraphWindow* w = form.GraphWindowForm(n);
    const QRect window = InMainWindow(w);
    const QRect bar = InMainWindow(w->ScrollBar1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(client.contains(window));
    EXPECT_TRUE(w->ScrollBar1->isVisible());
    EXPECT_GT(bar.height(), 0);
    EXPECT_TRUE(window.contains(bar));
    EXPECT_LT(bar.bottom(), statusTop);
  }
}

// Shows the main window maximised or normal and waits until the window system has done it.
void ShowMainWindow(TForm1& form, bool maximised) {
  if (maximised) form.showMaximized(); else form.showNormal();
  while (form.isMaximized() != maximised) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

TEST_F(WindowsGeometry, OneToFourWindowsLieAboveTheStatusBar) {
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    ShowMainWindow(f(), maximised);
    dialogs.openAnswers = {watchFile("ECG11.dat"), watchFile("ECG21.dat"), watchFile("ECG11.dat"),
                           watchFile("ECG21.dat")};
    f().BitBtn1->click();
    GSelect->SpeedButton1->click();
    for (QPushButton* next : {f().BitBtn2, f().BitBtn3, f().BitBtn4, static_cast<QPushButton*>(nullptr)}) {
      emit f().Menu("File1")->aboutToShow();
      ExpectEveryOpenWindowInSight(f());
      if (next) next->click();
    }
    for (int n = 4; n >= 1; --n) window(n)->FormClose();
  }
}

TEST_F(WindowsGeometry, TheMarkerReadoutOfGr1OutlivesTheFileMenu) {
  dialogs.openAnswers = {watchFile("ECG11.dat")};
  f().BitBtn1->click();
  GSelect->SpeedButton1->click();
  f().SpeedButton6->click();
  emit f().Menu("File1")->aboutToShow();
  EXPECT_TRUE(window(1)->ListBox1->isVisible());
}

TEST_F(WindowsGeometry, TheGraphicSelectionShowsInTheMiddleOfTheMainWindow) {
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    ShowMainWindow(f(), maximised);
    f().BitBtn1->click();
    ASSERT_TRUE(GSelect->isVisible());
    const QRect client(f().Client->mapToGlobal(QPoint(0, 0)), f().Client->size());
    const QRect dialog = GSelect->frameGeometry();
    EXPECT_TRUE(client.contains(dialog));
    EXPECT_LE(std::abs(dialog.center().x() - client.center().x()), 1);
    EXPECT_LE(std::abs(dialog.center().y() - client.center().y()), 1);
    GSelect->SpeedButton2->click();
  }
}

}  // namespace
}  // namespace zeph::test

#pragma once
// The whole program over an extracted two-channel ECG study of hand-shaped beats (one every 100
// samples, about 77 per minute, for four minutes), GR1 showing the first channel and GR2 the second.
// The tests press the program's controls; `arrow()` presses the navigator's "Arrow" button.
#include "core/EcgImages.h"
#include "eventreview/core/EventCodes.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "viewer/GraphWindow.h"
#include "viewer/GraphicSelect.h"
#include "viewer/core/SpeedCodes.h"
#include "viewer/gr1_pvn.h"

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zeph::test {

inline constexpr std::size_t kRecordBytes = 8 + 128 * 240;
inline constexpr std::size_t kFirstBeat = 200, kBeatSpacing = 100;

inline QByteArray EcgChannelBytes(char letter) {
  std::vector<std::uint8_t> image = zeph::eventreview::test::ShapedBeats(kRecordBytes, kFirstBeat, kBeatSpacing);
  image[0] = static_cast<std::uint8_t>(letter);
  return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

class EventReviewFixture : public ::testing::Test {
 protected:
  explicit EventReviewFixture(int language = 1) : language_(language) {}

  void SetUp() override {
    QDir(folder.path()).mkpath("data/watch");
    folder.write("data/watch/ECG11.dat", EcgChannelBytes('E'));
    folder.write("data/watch/ECG21.dat", EcgChannelBytes('C'));
    CreateForms();
    TForm1& form = *Form1;
    form.Timer1->stop();
    form.RecorderKind = 2;
    form.StudyExtracted = 1;
    form.SampleRate = 128.0f;
    form.GrBasePixPerSample.fill(viewer::BasePixelsPerSample(96.0, 128.0));
    form.resize(1200, 800);
    form.show();
    dialogs.openAnswers = {watchFile("ECG11.dat"), watchFile("ECG21.dat")};
    form.BitBtn1Click();
    GSelect->SpeedButton1Click();
    form.OpenGraphWindowButton(2);
    form.SelectGraphWindow(1);
  }
  void TearDown() override { DestroyForms(); }

  QString watchFile(const QString& name) const { return folder.file("data/watch/" + name); }
  TForm1& f() const { return *Form1; }
  TForm2& gr1() const { return *Form2; }
  void arrow() { QTest::mouseClick(f().SpeedButton8, Qt::LeftButton); }

  // The x of GR1's trace at which a click lies over the sample `sample` (50 mm/s, no scroll).
  int xOfSample(std::int64_t sample) const {
    const double scroll = f().GrScrollPos[1];
    return static_cast<int>((sample - scroll - 6) * f().CurPixPerSample) + 1;
  }
  // R peaks of the record: sample indexes of its beats.
  static std::int64_t beat(int k) { return static_cast<std::int64_t>(kFirstBeat + k * kBeatSpacing); }

  // The class box's item in the current language chosen by the user.
  void chooseClass(const QString& name) {
    QComboBox* box = f().ComboBox1;
    const int index = box->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  // Opens GR1's popup as a right click does and chooses `item` in it (or in its submenus).
  void popupChoose(const char* item) {
    gr1().PopupMenu1->popup(QPoint(0, 0));
    QAction* action = gr1().PopupMenu1->findChild<QAction*>(item);
    ASSERT_TRUE(action) << item;
    if (QMenu* submenu = action->menu()) submenu->popup(QPoint(0, 0));
    for (QMenu* m : gr1().PopupMenu1->findChildren<QMenu*>()) {
      if (m->actions().contains(action)) m->popup(QPoint(0, 0));
    }
    action->trigger();
    for (QMenu* m : gr1().PopupMenu1->findChildren<QMenu*>()) m->hide();
    gr1().PopupMenu1->hide();
  }
  // A double click as Qt delivers it: press, release, double click (in place of the second press),
  // release.
  static void doubleClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF local(at), global(widget->mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
      QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    }
  }
  std::vector<std::int64_t> marksOf(std::uint8_t code) const {
    std::vector<std::int64_t> at;
    for (std::size_t i = 0; i < f().EventMarks.size(); ++i)
      if (zeph::eventreview::CodeOf(f().EventMarks[i]) == code) at.push_back(static_cast<std::int64_t>(i));
    return at;
  }

  LanguageGuard language_;
  ProgramFolder folder;
  ScriptedDialogs dialogs;
};

}  // namespace zeph::test

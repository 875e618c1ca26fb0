#include "platform/StatusBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

TEST(StatusBar, PanelsAreWrittenByNumberAndIndexesOutsideArePassedOver) {
  QWidget window;
  zeph::platform::StatusBar bar(&window, 3, "StatusBar1");
  bar.SetPanelText(0, "14:09:05");
  bar.SetPanelText(2, "Sound ON");
  for (const int outside : {-1, 3, 1000}) {
    bar.SetPanelText(outside, "x");
    EXPECT_EQ(bar.PanelText(outside), QString());
    EXPECT_EQ(bar.Panel(outside), nullptr);
  }
  EXPECT_EQ(bar.PanelText(0), "14:09:05");
  EXPECT_EQ(bar.PanelText(1), "");
  EXPECT_EQ(bar.PanelText(2), "Sound ON");
  EXPECT_EQ(bar.Panel(2)->objectName(), "StatusBar1Panel2");
}

TEST(StatusBar, ANoteShowsBesideThePanelsForItsTimeAndHidesNone) {
  QWidget window;
  zeph::platform::StatusBar bar(&window, 3, "StatusBar1");
  bar.SetPanelText(1, "Sex: Male");
  bar.ShowNote("The analysis library is not available", 20);
  EXPECT_EQ(bar.NoteText(), "The analysis library is not available");
  for (int panel = 0; panel < 3; ++panel) EXPECT_FALSE(bar.Panel(panel)->isHidden()) << panel;
  EXPECT_EQ(bar.PanelText(1), "Sex: Male");
  bar.ShowNote("Missing sound file heart.wav", 20);
  EXPECT_EQ(bar.NoteText(), "Missing sound file heart.wav") << "a new note replaces the last";
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar.NoteText().isEmpty(); })) << "the note goes when its time is out";
  EXPECT_EQ(bar.PanelText(1), "Sex: Male");
}

namespace {

int textWidth(const QLabel* label) { return label->fontMetrics().horizontalAdvance(label->text()); }

// A bar of the main window's eight panels with a patient's texts, in a window `width` wide.
struct PatientBar {
  explicit PatientBar(int width) {
    window.resize(width, 200);
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch();
    layout->addWidget(&bar);
    const char* texts[] = {"Wed Dec 16 14:09:05 2026", "No.: 1", "Пол: Мъж", "Дата на раждане: 01/01/70",
                           "Тегло: 75", "Ръст: 175", "Звук изкл.", "Стимулатор: Не"};
    for (int i = 0; i < 8; ++i) bar.SetPanelText(i, QString::fromUtf8(texts[i]));
    window.show();
    QCoreApplication::processEvents();
  }
  void expectEveryPanelWhole() const {
    for (int i = 0; i < bar.PanelCount(); ++i) EXPECT_GE(bar.Panel(i)->width(), textWidth(bar.Panel(i))) << i;
  }
  void expectTheNoteWhole() const {
    const QLabel* note = bar.Note();
    ASSERT_TRUE(note->isVisible());
    if (note->wordWrap()) EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    else EXPECT_GE(note->width(), textWidth(note));
  }
  QWidget window;
  zeph::platform::StatusBar bar{nullptr, 8, "StatusBar1"};
};

}  // namespace

// On a 1280-pixel desktop (a 1920 x 1080 screen at 1.5x) every panel keeps room for its whole text,
// and so does a 1920-pixel one.
TEST(StatusBar, EveryPanelKeepsRoomForItsWholeText) {
  for (const int width : {1280, 1920}) {
    SCOPED_TRACE(width);
    PatientBar x(width);
    x.expectEveryPanelWhole();
  }
}

// A note that fits beside the panels stands there; a longer one takes a line of its own above them,
// over as many lines as it needs. Neither cuts a panel nor is cut, nor makes the bar wider than its
// window; once the note is gone, the panels have the bar's one line again.
TEST(StatusBar, ANoteStandsWholeBesideThePanelsWhereItFitsAndAboveThemWhereNot) {
  const QString shortNote = "Missing sound file heart.wav";
  const QString longNote = QString::fromUtf8(
      "Пълният анализ не е достъпен. Библиотеката за анализ не е достъпна: /home/clinic/zeph/build/release/src/"
      "libvitdll.so не съществува.");
  const struct {
    int width;
    QString note;
    bool above;
  } cases[] = {{1920, shortNote, false}, {1280, shortNote, false}, {1280, longNote, true},
               {1280, longNote + longNote, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.note.size());
    PatientBar x(c.width);
    const int oneLine = x.bar.height();
    x.bar.ShowNote(c.note, 60000);
    QCoreApplication::processEvents();
    EXPECT_EQ(x.bar.NoteAbovePanels(), c.above);
    x.expectEveryPanelWhole();
    x.expectTheNoteWhole();
    EXPECT_LE(x.window.minimumSizeHint().width(), c.width) << "the note never widens the window";
    x.bar.ClearNote();
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.bar.height() == oneLine; })) << x.bar.height() << " after " << oneLine;
  }
}

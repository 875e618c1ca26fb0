#include "diagrams/ApnoeaControls.h"
#include "platform/HelpLauncher.h"
#include "shell/MessageBox.h"
#include "shell/NoticeText.h"
#include "shell/PVNMain.h"
#include "viewer/GraphicSelect.h"
#include "shell/core/HelpTopics.h"
#include "shell/core/Language.h"
#include "support/ProgramForms.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <functional>

#include <gtest/gtest.h>

using zeph::test::ProgramForms;

namespace {

struct RecordingHelp final : zeph::platform::HelpLauncher {
  RecordingHelp() { zeph::platform::setHelpLauncher(this); }
  ~RecordingHelp() override { zeph::platform::setHelpLauncher(nullptr); }
  bool showHelp(const QString& htmlFile, const QString& anchor) override {
    files.push_back(htmlFile);
    QFile page(htmlFile);
    pages.push_back(page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString());
    anchors.push_back(anchor);
    return true;
  }
  bool startProgram(const QString& program, const QStringList&) override {
    programs.push_back(program);
    return QFile::exists(program);
  }
  QStringList files, pages, anchors, programs;
};

QString readPage(const QString& file) {
  QFile page(file);
  return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// Every href of a page, in the order they stand.
QStringList linksOf(const QString& page) {
  QStringList links;
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  for (const QRegularExpressionMatch& m : href.globalMatch(page)) links << m.captured(1);
  return links;
}

// The anchors a page names, sorted.
QStringList anchorsOf(const QString& page) {
  QStringList names;
  static const QRegularExpression name(QStringLiteral("name=\"([^\"]*)\""));
  for (const QRegularExpressionMatch& m : name.globalMatch(page)) names << m.captured(1);
  names.sort();
  return names;
}

// The windows the menus reach, each with the anchor of its help section.
constexpr const char* kWindowSections[] = {"analysis_window", "report_form",    "event_navigator", "gr1_editing",
                                           "diagrams",        "apnoea_summary", "blood_pressure",  "monitor",
                                           "channel_dialog",  "stress_test",    "stress_browser"};

void pressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
}

void click(QWidget* widget) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
}

}  // namespace

TEST(Notices, TheNoticeShowsItsTextWithThePictureWhenThereIsOne) {
  for (bool picture : {true, false}) {
    ProgramForms forms([picture](zeph::test::ProgramFolder& folder) {
      if (!picture) return;
      QImage image(46, 46, QImage::Format_RGB32);
      image.fill(Qt::yellow);
      image.save(folder.file("attancion.bmp"));
    });
    forms.form().ShowNotice("Recorder not RESPOND !!!");
    EXPECT_TRUE(MessageForm->isVisible());
    EXPECT_EQ(MessageForm->Text(), "Recorder not RESPOND !!!");
    EXPECT_EQ(MessageForm->Image1->isVisible(), picture);
  }
}

// The notice and the study view reset restart the one link-silence clock that the received bytes
// restart and the on-line watchdog reads: stopwatch slot 1.
TEST(Notices, ANoticeAndANewStudyRestartTheLinkSilenceClock) {
  ProgramForms forms;
  TForm1& f = forms.form();
  std::int32_t silentMs = 0;
  for (auto restart : {+[](TForm1& form) { form.ShowNotice("x"); }, +[](TForm1& form) { form.ResetStudyView(0); }}) {
    forms.clock.setTicks(5000);
    restart(f);
    forms.clock.setTicks(5300);
    f.StopWatch(silentMs, 1, true);
    EXPECT_EQ(silentMs, 300);
    forms.clock.setTicks(0);
    f.StopWatch(silentMs, 1, false);
  }
}

TEST(Notices, TheCaptionFollowsTheLanguage) {
  const struct {
    std::int16_t language;
    const char* caption;
  } cases[] = {{0, "СЪОБЩЕНИЕ !"}, {1, "MESSAGE !"}, {2, "Message..."}};
  for (const auto& c : cases) {
    ProgramForms forms;
    LanguageIndex = c.language;
    forms.form().ShowNotice("x");
    EXPECT_EQ(MessageForm->windowTitle(), QString::fromUtf8(c.caption));
  }
}

// A notice that does not fit the designed window is never cut: the window grows with the text up to
// most of the screen and scrolls beyond; a short notice after it has the designed window again.
TEST(Notices, ALongNoticeIsShownWholeAndAShortOneKeepsTheDesignedWindow) {
  ProgramForms forms;
  TForm1& f = forms.form();
  const QString line = "The backup copy cannot be written: /home/clinic/zeph/Archive/DBArchive/VK17Pat.db: No space left on device";
  for (const int lines : {3, 80}) {
    QStringList text;
    for (int i = 0; i < lines; ++i) text << line;
    f.ShowNotice(text.join('\n'));
    const NoticeText* label = MessageForm->Panel1;
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << lines << " lines: every line can be read";
    EXPECT_GT(MessageForm->width() * MessageForm->height(), 420 * 130) << lines;
    const QRect screen = MessageForm->screen()->availableGeometry();
    EXPECT_LE(MessageForm->width(), screen.width()) << lines;
    EXPECT_LE(MessageForm->height(), screen.height()) << lines;
    f.ShowNotice("x");
    EXPECT_EQ(MessageForm->size(), QSize(420, 130));
  }
}

// The notice's button reads as every message box's in the interface language ("Добре" on a Bulgarian
// interface, from Qt's Bulgarian texts), also after a switch back and forth; here for an extraction's
// refusal.
TEST(Notices, TheButtonReadsAsAMessageBoxsInTheInterfaceLanguage) {
  ProgramForms forms;
  TForm1& f = forms.form();
  forms.folder.write("data/Noise.dat", QByteArray(600000, '\x5a'));
  const std::pair<const char*, const char*> cases[] = {{"BulgarianLg", "Добре"}, {"EnglishLg", "OK"}, {"BulgarianLg", "Добре"}};
  for (const auto& [menu, text] : cases) {
    SCOPED_TRACE(menu);
    f.MenuItem(menu)->trigger();
    forms.dialogs.openAnswers.push_back(forms.folder.file("data/Noise.dat"));
    f.BitBtn5->click();  // "Extract Data File"
    ASSERT_TRUE(MessageForm->isVisible());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok);
    EXPECT_EQ(MessageForm->BitBtn1->text(), box.button(QMessageBox::Ok)->text());
    EXPECT_EQ(MessageForm->BitBtn1->text(), QString::fromUtf8(text));
    MessageForm->close();
  }
}

TEST(Notices, ClosingTheNoticeEndsTheProgramOnlyOnPortsTheLinkCannotRecover) {
  const struct {
    const char* port;
    std::uint8_t linkBroken;
    bool ends;
  } cases[] = {{"COM6:", 0, true}, {"COM8:", 0, true}, {"COM3:", 0, false}, {"COM3:", 1, true},
               {"COM4:", 1, true}, {"COM1:", 1, false}, {"COM2:", 0, false}};
  for (const auto& c : cases) {
    ProgramForms forms;
    TForm1& f = forms.form();
    f.show();
    f.PortName = c.port;
    f.LinkBroken = c.linkBroken;
    f.ShowNotice("HOLTER not RESPOND !!!");
    MessageForm->close();
    EXPECT_EQ(f.isVisible(), !c.ends) << c.port << " broken " << int(c.linkBroken);
    EXPECT_EQ(MessageForm->windowTitle(), "Message...");
  }
}

// The notice closes with its "OK" button, Enter or Esc, as the user closes it (the ports' rule above
// holds for each); a short and a long notice lie whole, frame included, on the screen's free area.
TEST(Notices, TheNoticeClosesWithItsButtonEnterOrEscAndLiesWholeOnTheScreen) {
  const struct {
    const char* how;
    std::function<void()> close;
  } closers[] = {
      {"OK", [] { QTest::mouseClick(MessageForm->BitBtn1, Qt::LeftButton); }},
      {"Enter", [] { QTest::keyClick(MessageForm->focusWidget(), Qt::Key_Return); }},
      {"Esc", [] { QTest::keyClick(MessageForm->focusWidget(), Qt::Key_Escape); }},
  };
  for (const auto& c : closers) {
    for (const int lines : {1, 80}) {
      ProgramForms forms;
      TForm1& f = forms.form();
      f.show();
      f.PortName = "COM6:";
      f.ShowNotice(QStringList(lines, "The report texts cannot be written: /home/clinic/zeph/Archive/A.rpt").join('\n'));
      const QRect screen = MessageForm->screen()->availableGeometry();
      EXPECT_TRUE(screen.contains(MessageForm->frameGeometry())) << c.how << " " << lines;
      ASSERT_EQ(MessageForm->focusWidget(), MessageForm->BitBtn1) << c.how;
      c.close();
      EXPECT_FALSE(MessageForm->isVisible()) << c.how << " " << lines;
      EXPECT_FALSE(f.isVisible()) << c.how << ": closed as the user closes it";
    }
  }
}

namespace {

// The notice's text as the user reaches it: the widget that takes its keys, and the surface under the
// mouse.
QWidget* NoticeTextWidget() { return MessageForm->findChild<QWidget*>("Panel1"); }
QWidget* NoticeTextSurface() {
  auto* area = qobject_cast<QAbstractScrollArea*>(NoticeTextWidget());
  return area ? area->viewport() : NoticeTextWidget();
}

// A right click on the notice's text, then a click on the item `name` of its menu ("select-all",
// "edit-copy").
void PressContextMenuItem(const char* name) {
  bool pressed = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << name;
    QAction* item = menu->findChild<QAction*>(name);
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    pressed = true;
  });
  QWidget* surface = NoticeTextSurface();
  const QPoint at(surface->width() / 2, surface->height() / 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
  QApplication::sendEvent(surface, &event);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pressed; })) << name;
}

}  // namespace

// A name longer than the notice is wide wraps there, yet what is copied from the notice is its text as
// given, with no break added into the name: by the keys (Ctrl+A, Ctrl+C, after a click into the text)
// and by the items "Select All" and "Copy" of its menu. The notice still closes with Esc or Enter with
// the text in focus.
TEST(Notices, ACopyFromTheNoticeHoldsItsTextExactly) {
  const QString text = "The report texts cannot be written: /home/clinic/zeph/Archive/" + QString(300, 'L') +
                       QString::fromUtf8("\u00a0ID 7.rpt: no space left on the disk.\nSecond line,\ta tab.");
  const struct {
    const char* how;
    std::function<void()> copy;
    Qt::Key closeKey;
  } copies[] = {{"keys",
                 [] {
                   QTest::keyClick(NoticeTextWidget(), Qt::Key_A, Qt::ControlModifier);
                   QTest::keyClick(NoticeTextWidget(), Qt::Key_C, Qt::ControlModifier);
                 },
                 Qt::Key_Escape},
                {"menu",
                 [] {
                   PressContextMenuItem("select-all");
                   PressContextMenuItem("edit-copy");
                 },
                 Qt::Key_Return}};
  for (const auto& c : copies) {
    SCOPED_TRACE(c.how);
    ProgramForms forms;
    TForm1& f = forms.form();
    f.show();
    f.ShowNotice(text);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(NoticeTextSurface(), Qt::LeftButton, {}, QPoint(10, 10));
    c.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    ASSERT_EQ(MessageForm->focusWidget(), NoticeTextWidget()) << "the click put the focus into the text";
    QTest::keyClick(MessageForm->focusWidget(), c.closeKey);
    EXPECT_FALSE(MessageForm->isVisible());
  }
}

TEST(Help, HelpModeOpensTheTopicOfTheNextButtonAndThenEnds) {
  ProgramForms forms;
  RecordingHelp help;
  TForm1& f = forms.form();
  f.SpeedButton15Click();
  EXPECT_EQ(f.HelpMode, 1);
  EXPECT_EQ(f.HelpWindowInfo.size, 28);
  EXPECT_EQ(f.HelpWindowInfo.width, f.Client->width() * 2 / 3);
  EXPECT_EQ(f.HelpWindowInfo.top, 200);
  f.ShowHelpTopic(7);
  EXPECT_EQ(f.HelpMode, 0);
  ASSERT_EQ(help.anchors, QStringList{"tr6_extract"});
  EXPECT_TRUE(help.pages[0].contains("Разделяне на файла с данни"));
}

// After the help button, each tool button opens its own topic once, does only what comes before its
// help test (playback stops for "Extract Data File", the picked beats go for the speed buttons) and
// gives the arrow cursor back.
TEST(Help, InHelpModeEachToolButtonOpensItsTopicInsteadOfActing) {
  ProgramForms forms;
  RecordingHelp help;
  TForm1& f = forms.form();
  const struct {
    QAbstractButton* button;
    const char* topic;
  } cases[] = {
      {f.BitBtn5, "tr6_extract"},       {f.SpeedButton1, "tr6_graphic"}, {f.BitBtn1, "tr6_graphic"},
      {f.BitBtn2, "tr6_graphic"},       {f.BitBtn3, "tr6_graphic"},      {f.BitBtn4, "tr6_graphic"},
      {f.SpeedButton2, "tr6_zoom"},     {f.SpeedButton3, "tr6_zoom"},    {f.SpeedButton4, "tr6_color"},
      {f.SpeedButton5, "tr6_arrange"},  {f.SpeedButton6, "tr6_marker"},  {f.SpeedButton11, "tr6_graphic"},
      {f.SpeedButton13, "tr6_graphic"}, {f.SpeedButton14, "tr6_graphic"}, {f.SpeedButton12, "tr6_graphic"},
      {f.SpeedButton16, "tr6_start"},
  };
  f.GrOpen[1] = f.GrActive[1] = 1;
  f.SpeedButton15->setEnabled(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    c.button->setEnabled(true);  // as after an extraction
    f.PlaybackRunning = 1;
    f.SelectedBeats[0] = 40;
    f.SelectedBeatCount = 1;
    help.anchors.clear();
    f.SpeedButton15->click();
    ASSERT_EQ(c.button->cursor().shape(), Qt::WhatsThisCursor);
    c.button->click();
    EXPECT_EQ(help.anchors, QStringList{c.topic});
    EXPECT_EQ(f.HelpMode, 0);
    EXPECT_EQ(c.button->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(forms.dialogs.openRequests.empty());
    EXPECT_FALSE(GSelect->isVisible());
    EXPECT_EQ(f.MainCursorCode, 0);
    EXPECT_EQ(f.MarkerOn[1], 0);
    EXPECT_EQ(f.PlaybackRunning, c.button == f.BitBtn5 ? 0 : 1);
    const bool speedButton = c.button == f.SpeedButton2 || c.button == f.SpeedButton3;
    EXPECT_EQ(f.SelectedBeatCount, speedButton ? 0 : 1);
  }
}

TEST(Help, AClickOnThePaintBoxOrTheFreeAreaLeavesHelpModeWithoutHelp) {
  ProgramForms forms;
  RecordingHelp help;
  TForm1& f = forms.form();
  for (QWidget* target : {static_cast<QWidget*>(f.PaintBox1), f.Client}) {
    f.SpeedButton15Click();
    click(target);
    EXPECT_EQ(f.HelpMode, 0);
  }
  EXPECT_TRUE(help.anchors.isEmpty());
}

TEST(Help, EveryTopicHasItsAnchorInBothLanguages) {
  ProgramForms forms;
  RecordingHelp help;
  for (std::int16_t language : {0, 1}) {
    LanguageIndex = language;
    for (int topic : {1, 2, 3, 4, 7, 9, 10, 11, 12, 13, 14}) {
      forms.form().ShowHelpTopic(topic);
      const QString name = zeph::shell::helpTopicName(topic);
      EXPECT_TRUE(help.pages.back().contains(QString("name=\"%1\"").arg(name))) << language << " " << topic;
      EXPECT_EQ(help.anchors.back(), name);
    }
  }
  EXPECT_TRUE(help.pages.front().contains("Съдържание"));
  EXPECT_TRUE(help.pages.back().contains("Contents"));
}

// The help menu opens the contents of the interface language; from there every window's section is
// one link away, in a page written beside the contents.
TEST(Help, TheHelpMenuOpensContentsThatLinkEveryWindowsSectionInBothLanguages) {
  ProgramForms forms;
  RecordingHelp help;
  const struct {
    std::int16_t language;
    const char* contents;
    const char* pagePrefix;
  } cases[] = {{0, "zeph_bg.html", "bg_"}, {1, "tr6_main.html", "en_"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    LanguageIndex = c.language;
    forms.form().MenuItem("Howtowork1")->trigger();
    ASSERT_EQ(help.anchors.back(), QString());
    const QFileInfo contents(help.files.back());
    EXPECT_EQ(contents.fileName(), c.contents);
    const QStringList links = linksOf(help.pages.back());
    for (const char* section : kWindowSections) {
      SCOPED_TRACE(section);
      const QStringList to = links.filter(QRegularExpression(QString("^%1[a-z0-9]+\\.html#%2$").arg(c.pagePrefix, section)));
      ASSERT_EQ(to.size(), 1);
      const QString page = readPage(contents.dir().filePath(to[0].section('#', 0, 0)));
      EXPECT_TRUE(page.contains(QString("name=\"%1\"").arg(section)));
    }
  }
}

// Every link of every help page leads to a page written beside it and, when it names one, to an
// anchor of that page; the pages of the two languages come in pairs with the same anchors.
TEST(Help, EveryLinkOfEveryHelpPageLeadsToAnExistingPageAndAnchor) {
  ProgramForms forms;
  RecordingHelp help;
  forms.form().MenuItem("Howtowork1")->trigger();
  const QDir folder = QFileInfo(help.files.back()).dir();
  const QStringList pages = folder.entryList({"*.html"}, QDir::Files);
  ASSERT_TRUE(pages.contains("zeph_bg.html"));
  ASSERT_TRUE(pages.contains("tr6_main.html"));
  ASSERT_EQ(pages.filter(QRegularExpression("^en_")).size(), pages.filter(QRegularExpression("^bg_")).size());
  int checked = 0;
  for (const QString& name : pages) {
    SCOPED_TRACE(name.toStdString());
    const QString page = readPage(folder.filePath(name));
    ASSERT_FALSE(page.isEmpty());
    for (const QString& link : linksOf(page)) {
      SCOPED_TRACE(link.toStdString());
      const QString file = link.section('#', 0, 0), anchor = link.section('#', 1);
      ASSERT_FALSE(file.contains('/') || file.contains(':'));  // a page beside this one, never elsewhere
      const QString target = file.isEmpty() ? page : readPage(folder.filePath(file));
      ASSERT_FALSE(target.isEmpty());
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(target.contains(QString("name=\"%1\"").arg(anchor)));
      }
      ++checked;
    }
    if (name.startsWith("en_")) {
      const QString bulgarian = readPage(folder.filePath("bg_" + name.mid(3)));
      EXPECT_EQ(anchorsOf(bulgarian), anchorsOf(page));
    }
  }
  EXPECT_EQ(anchorsOf(readPage(folder.filePath("zeph_bg.html"))), anchorsOf(readPage(folder.filePath("tr6_main.html"))));
  EXPECT_GT(checked, 2 * 20);
}

// In the program's own help window, a window's link on the contents is followed with Tab and Enter
// and the window's title follows the page.
TEST(Help, TheHelpWindowFollowsALinkFromTheContentsToAWindowsPage) {
  ProgramForms forms;
  const struct {
    std::int16_t language;
    const char* link;
    const char* heading;
  } cases[] = {{0, "bg_monitor.html#monitor", "Мониторът в реално време"},
               {1, "en_monitor.html#monitor", "The on-line monitor"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    LanguageIndex = c.language;
    forms.form().MenuItem("Howtowork1")->trigger();
    auto* launcher = dynamic_cast<zeph::platform::ViewerHelpLauncher*>(&zeph::platform::helpLauncher());
    ASSERT_NE(launcher, nullptr);
    QTextBrowser* viewer = launcher->viewer();
    ASSERT_NE(viewer, nullptr);
    const int linkCount = static_cast<int>(linksOf(viewer->toHtml()).size()) + 1;
    for (int tab = 0; tab < linkCount && viewer->textCursor().charFormat().anchorHref() != c.link; ++tab)
      pressKey(viewer, Qt::Key_Tab);
    ASSERT_EQ(viewer->textCursor().charFormat().anchorHref(), c.link);
    pressKey(viewer, Qt::Key_Return);
    EXPECT_EQ(viewer->source().fileName() + "#" + viewer->source().fragment(), c.link);
    EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(c.heading)));
    EXPECT_EQ(viewer->windowTitle(), viewer->documentTitle());
    viewer->close();
  }
}

TEST(Help, TheManualProgramStartsByItsAbsolutePathOrANoticeSaysItIsMissing) {
  ProgramForms forms;
  RecordingHelp help;
  TForm1& f = forms.form();
  f.VK17Help1Click();
  ASSERT_EQ(help.programs.size(), 1);
  EXPECT_EQ(help.programs[0], forms.folder.file("vk17_help"));
  ASSERT_EQ(forms.dialogs.messages.size(), 1u);
  EXPECT_TRUE(forms.dialogs.messages[0].text.contains("не е инсталирано"));
  forms.folder.write("vk17_help", "#!/bin/sh\n");
  f.VK17Help1Click();
  EXPECT_EQ(forms.dialogs.messages.size(), 1u);
}

TEST(Help, TheAboutPanelShowsTheVersionUntilThePaintBoxIsCleared) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.MenuItem("AboutTAVRIXTEAME1")->trigger();
  auto* panel = f.Client->findChild<QWidget*>("Panel5");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisibleTo(f.Client));
  EXPECT_EQ(panel->findChild<QLabel*>("AboutVersion")->text(), "Ver. 130813");
  // Whatever stands on the main paint box goes when a view clears it ("Arrange" does).
  QWidget* others[] = {f.Panel6, f.ListBox2, f.Label11};
  for (QWidget* other : others) other->show();
  f.SpeedButton5->setEnabled(true);  // as after an extraction
  f.SpeedButton5->click();
  EXPECT_FALSE(panel->isVisibleTo(f.Client));
  for (QWidget* other : others) EXPECT_FALSE(other->isVisibleTo(f.Client)) << other->objectName().toStdString();
}

TEST(Notices, PaintingTheNoticeOverADiagramLetsTheDiagramRedraw) {
  for (std::int32_t kind : {0, 3}) {
    ProgramForms forms;
    TForm1& f = forms.form();
    f.DiagramKind = kind;
    f.ShowNotice("x");
    f.DiagramPaintEnabled = 0;
    MessageForm->grab();
    EXPECT_EQ(f.DiagramPaintEnabled, kind != 0 ? 1 : 0);
  }
}

// A help topic opened from "?" over a main window as high as the screen: the help window keeps its
// place below the tool bar and ends above the foot of the screen's free area, its border included.
TEST(Help, TheContextHelpWindowEndsOnTheScreen) {
  ProgramForms forms;
  TForm1& f = forms.form();
  const QRect available = f.screen()->availableGeometry();
  f.setGeometry(available);
  f.layout()->activate();
  f.SpeedButton15->setEnabled(true);
  f.BitBtn5->setEnabled(true);  // as after an extraction
  f.SpeedButton15->click();
  f.BitBtn5->click();  // "Extract Data File": its topic
  auto* launcher = dynamic_cast<zeph::platform::ViewerHelpLauncher*>(&zeph::platform::helpLauncher());
  ASSERT_NE(launcher, nullptr);
  QTextBrowser* viewer = launcher->viewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->source().fragment(), "tr6_extract");
  EXPECT_EQ(viewer->geometry().top(), f.HelpWindowInfo.top);
  EXPECT_LE(viewer->geometry().bottom() + 8, available.bottom()) << "room for the window's lower border";
  EXPECT_GT(viewer->height(), available.height() / 3);
  viewer->close();
}

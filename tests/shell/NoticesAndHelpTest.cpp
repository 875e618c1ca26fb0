#include "diagrams/ApnoeaControls.h"
#include "platform/HelpLauncher.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "viewer/GraphicSelect.h"
#include "shell/core/HelpTopics.h"
#include "shell/core/Language.h"
#include "support/ProgramForms.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>

#include <gtest/gtest.h>

using zeph::test::ProgramForms;

namespace {

struct RecordingHelp final : zeph::platform::HelpLauncher {
  RecordingHelp() { zeph::platform::setHelpLauncher(this); }
  ~RecordingHelp() override { zeph::platform::setHelpLauncher(nullptr); }
  bool showHelp(const QString& htmlFile, const QString& anchor) override {
    QFile page(htmlFile);
    pages.push_back(page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString());
    anchors.push_back(anchor);
    return true;
  }
  bool startProgram(const QString& program, const QStringList&) override {
    programs.push_back(program);
    return QFile::exists(program);
  }
  QStringList pages, anchors, programs;
};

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
    EXPECT_EQ(MessageForm->Panel1->text(), "Recorder not RESPOND !!!");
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

#include "platform/HelpLauncher.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/core/HelpTopics.h"
#include "shell/core/Language.h"
#include "support/ProgramForms.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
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
    forms.clock.setTicks(777);
    forms.form().ShowNotice("Recorder not RESPOND !!!");
    EXPECT_TRUE(MessageForm->isVisible());
    EXPECT_EQ(MessageForm->Panel1->text(), "Recorder not RESPOND !!!");
    EXPECT_EQ(MessageForm->Image1->isVisible(), picture);
    EXPECT_EQ(forms.form().StopWatchStart[1], 777u);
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

TEST(Help, TheAboutPanelShowsTheVersion) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.AboutTAVRIXTEAME1Click();
  auto* panel = f.Client->findChild<QWidget*>("Panel5");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisibleTo(f.Client));
  EXPECT_EQ(panel->findChild<QLabel*>("AboutVersion")->text(), "Ver. 130813");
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

#include "ecganalysis/SignalAnalyse.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/core/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace {

// The repository's test data, found beside this source file.
QString RepositoryData(const QString& relative) {
  return QStringLiteral(ZEPH_SOURCE_DIR "/tests/data/") + relative;
}

struct SignalAnalyseWindow : ::testing::Test {
  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
  void SetUp() override { CreateForms(); }
  void TearDown() override { DestroyForms(); }
  void CopyRecord(bool withSecondChannel) {
    for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
      if (!withSecondChannel && QString(name) == "ECG21.dat") continue;
      QFile in(RepositoryData(QString("mitdb100/") + name));
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      folder.write(QString("data/watch/") + name, in.readAll());
    }
  }
  // The window opens the record at its start timer's first tick after it is shown.
  void ShowAndStart() {
    SigAnalyse->show();
    EXPECT_TRUE(SigAnalyse->Timer1->isActive());
    EXPECT_EQ(SigAnalyse->Timer1->interval(), 100);
    SigAnalyse->Timer1Timer();
    EXPECT_FALSE(SigAnalyse->Timer1->isActive());
  }
};

TEST_F(SignalAnalyseWindow, RunsTheAnalysisOfTheWatchFolderWithItsProgressAndTexts) {
  CopyRecord(true);
  ShowAndStart();
  EXPECT_EQ(SigAnalyse->windowTitle(), QString::fromUtf8("Експрес анализ вер.04032014"));
  const auto& s = Form1->Analysis;
  ASSERT_TRUE(s.RecordLoaded);
  EXPECT_EQ(s.N, 231119);
  EXPECT_EQ(SigAnalyse->StatusPanel0->text(), QString::fromUtf8("Файлът е зареден! ")) << "after the run the record is shown";
  EXPECT_TRUE(SigAnalyse->StatusPanel1->text().startsWith(QString::fromUtf8("Пациент: ")));
  EXPECT_EQ(SigAnalyse->ProgressBar1->maximum(), 13);
  EXPECT_EQ(SigAnalyse->ProgressBar1->value(), 0);
  EXPECT_EQ(SigAnalyse->Label1->text(), "0:30");
  EXPECT_TRUE(SigAnalyse->SpeedButton2->isEnabled());
  EXPECT_TRUE(SigAnalyse->SpeedButton23->isEnabled());
  EXPECT_EQ(Form1->MarkStream.size(), 231119u);
  EXPECT_EQ(s.BackupMarkStream, s.MarkStream);
  EXPECT_GT(std::count(s.MarkStream.begin(), s.MarkStream.end(), std::uint8_t{33}), 2000);
  EXPECT_TRUE(dialogs.messages.empty());
  // The template pictures show the last templates built: those of the VES candidates.
  EXPECT_EQ(SigAnalyse->PaintBox4->Canvas.width(), 320);
  if (qEnvironmentVariableIsSet("ZEPH_SCREENSHOTS")) {
    SigAnalyse->PaintBox4->Canvas.image().save(qEnvironmentVariable("ZEPH_SCREENSHOTS") + "/template1.png");
    SigAnalyse->PaintBox7->Canvas.image().save(qEnvironmentVariable("ZEPH_SCREENSHOTS") + "/template2.png");
    SigAnalyse->grab().save(qEnvironmentVariable("ZEPH_SCREENSHOTS") + "/window.png");
  }
}

TEST_F(SignalAnalyseWindow, MissingSecondChannelLeavesNoRecordWithAMessage) {
  CopyRecord(false);
  ShowAndStart();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.contains("ECG21.dat"));
  EXPECT_FALSE(Form1->Analysis.RecordLoaded);
  EXPECT_TRUE(Form1->MarkStream.empty());
  EXPECT_FALSE(SigAnalyse->SpeedButton2->isEnabled());
  SigAnalyse->RunAnalysis();  // every later step sees that there is no record
  EXPECT_TRUE(Form1->MarkStream.empty());
}

}  // namespace

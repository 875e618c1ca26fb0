#include "ecganalysis/SignalAnalyse.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "shell/core/SettingsFile.h"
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

#include <functional>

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

// A day's record of 23 h 59 min 58 s, opened on its saved (empty) analysis: the duration label
// reads its length on the record's clock, 23:59, as the report's duration 23:59:58 does (at 7.8 ms a
// sample it would read 23:57).
TEST_F(SignalAnalyseWindow, TheDurationLabelOfADaysRecordReadsTheRecordsClock) {
  QFile first(RepositoryData("mitdb100/ECG11.dat"));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  const QByteArray header = first.read(8);
  const qsizetype samples = (23 * 3600 + 59 * 60 + 58) * 128;  // the header's bytes included
  const QByteArray channel = header + QByteArray(samples - header.size(), char(128));
  folder.write("data/watch/ECG11.dat", channel);
  folder.write("data/watch/ECG21.dat", channel);
  Form1->StudyFileName = folder.file("data/Day.dat");
  folder.write("Archive/Day.spl", QByteArray());
  ShowAndStart();
  ASSERT_TRUE(Form1->Analysis.RecordLoaded);
  EXPECT_EQ(SigAnalyse->Label1->text(), "23:59");
  SigAnalyse->SpeedButton21->click();
  EXPECT_EQ(Form1->ReportStats.Duration, "23:59:58");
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

// Runs the limits dialog from its menu item; `press` runs while the dialog is shown and ends it.
void InLimitsDialog(const std::function<void()>& press) {
  QTimer::singleShot(0, PSetForm, press);
  Form1->MenuItem("SetEventsLimits1")->trigger();
}

void PressArrow(TUpDown* upDown, bool up, int times) {
  for (int i = 0; i < times; ++i) upDown->findChild<QToolButton*>(up ? "Up" : "Down")->click();
}

// The limits of the dialog reach the analysis where it reads them: the pause limit when the window is
// shown, the SVE, tachycardia and bradycardia limits at every run and recount.
TEST_F(SignalAnalyseWindow, TheLimitsOfTheDialogReachTheAnalysis) {
  zeph::shell::Settings saved;
  saved.EventLimits.TachycardiaLimit.value = 120;
  saved.EventLimits.BradycardiaLimit.value = 50;
  saved.EventLimits.PauseLimit.value = 2.0f;
  saved.EventLimits.SveLimit.value = 65;
  saved.EventLimits.SvtLimit.value = 120;
  ASSERT_TRUE(zeph::shell::saveSettingsFile(folder.file("Config.TXT"), saved));
  CopyRecord(true);
  Form1->StudyFileName = folder.file("data/Petrov.dat");
  InLimitsDialog([] {
    PressArrow(PSetForm->UpDown1, false, 43);  // 77 bpm
    PressArrow(PSetForm->UpDown2, false, 6);   // 44 bpm
    PressArrow(PSetForm->UpDown3, false, 10);  // 1.0 s
    PressArrow(PSetForm->UpDown4, true, 5);    // 70 %
    PSetForm->BitBtn4->click();
  });
  ShowAndStart();
  const auto& s = Form1->Analysis;
  ASSERT_TRUE(s.RecordLoaded);
  EXPECT_EQ(s.Rhythm.TachycardiaLimit, 77);
  EXPECT_EQ(s.Rhythm.BradycardiaLimit, 44);
  EXPECT_EQ(s.Rhythm.PauseThreshold, 10000);
  EXPECT_EQ(s.SveLimit, 70);

  // Changed while the window is open (the arrows act at once, "Close" keeps them in memory): the
  // recount of "Възстановяване" takes the rate limits; the pause limit waits for the next showing.
  SigAnalyse->SpeedButton8->click();
  InLimitsDialog([] {
    PressArrow(PSetForm->UpDown1, true, 3);
    PressArrow(PSetForm->UpDown2, true, 1);
    PressArrow(PSetForm->UpDown3, true, 5);
    PressArrow(PSetForm->UpDown4, false, 2);
    PSetForm->BitBtn3->click();
  });
  SigAnalyse->SpeedButton9->click();
  EXPECT_EQ(s.Rhythm.TachycardiaLimit, 80);
  EXPECT_EQ(s.Rhythm.BradycardiaLimit, 45);
  EXPECT_EQ(s.SveLimit, 68);
  EXPECT_EQ(s.Rhythm.PauseThreshold, 10000);
  SigAnalyse->hide();
  ShowAndStart();
  EXPECT_EQ(s.Rhythm.PauseThreshold, 15000);
}

// A channel file that cannot be read (here a folder of that name) stops the open with a message; the
// program goes on.
TEST_F(SignalAnalyseWindow, AChannelFileThatIsAFolderStopsTheOpenWithAMessage) {
  for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
    SCOPED_TRACE(name);
    CopyRecord(true);
    QFile::remove(folder.file(QString("data/watch/") + name));
    ASSERT_TRUE(QDir(folder.file("data/watch")).mkdir(name));
    dialogs.messages.clear();
    ShowAndStart();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(name));
    EXPECT_FALSE(Form1->Analysis.RecordLoaded);
    EXPECT_FALSE(SigAnalyse->SpeedButton2->isEnabled());
    SigAnalyse->hide();
    QDir(folder.file(QString("data/watch/") + name)).removeRecursively();
  }
}

// A shorter second channel is read as far as it goes; the rest of the record's channel 2 is zero.
TEST_F(SignalAnalyseWindow, AShorterSecondChannelIsPaddedWithZeros) {
  CopyRecord(true);
  const QByteArray second = folder.read("data/watch/ECG21.dat");
  folder.write("data/watch/ECG21.dat", second.left(second.size() / 2));
  ShowAndStart();
  const auto& s = Form1->Analysis;
  ASSERT_TRUE(s.RecordLoaded);
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_EQ(s.Channel2.size(), static_cast<std::size_t>(s.N));
  const auto* kept = reinterpret_cast<const std::uint8_t*>(second.constData());
  EXPECT_TRUE(std::equal(s.Channel2.begin(), s.Channel2.begin() + second.size() / 2, kept));
  EXPECT_TRUE(std::all_of(s.Channel2.begin() + second.size() / 2, s.Channel2.end(), [](auto v) { return v == 0; }));
  EXPECT_GT(std::count(s.MarkStream.begin(), s.MarkStream.end(), std::uint8_t{33}), 1000);
}

}  // namespace

// The analysis window keeps the reviewer's work in the study's analysis file: closing saves it,
// reopening loads it and recounts the events, and picked or found beats survive the save.
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/core/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/core/LanguageGuard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace zeph::ecganalysis;

namespace {

QString RepositoryData(const QString& relative) {
  return QStringLiteral(ZEPH_SOURCE_DIR "/tests/data/") + relative;
}

struct AnalysisFileWindow : ::testing::Test {
  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
  void SetUp() override {
    CreateForms();
    for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
      QFile in(RepositoryData(QString("mitdb100/") + name));
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      folder.write(QString("data/watch/") + name, in.readAll());
    }
    Form1->EventLimits.SveLimit.value = 65;
    Form1->EventLimits.TachycardiaLimit.value = 100;
    Form1->EventLimits.BradycardiaLimit.value = 60;
    Form1->EventLimits.PauseLimit.value = 1.5f;
    Form1->StudyFileName = "Petrov ID 7.dat";
  }
  void TearDown() override { DestroyForms(); }
  void Open() {
    SigAnalyse->show();
    SigAnalyse->Timer1Timer();
    ASSERT_TRUE(Form1->Analysis.RecordLoaded);
  }
  QString AnalysisFile() const { return folder.file("Archive/Petrov ID 7.spl"); }
};

// The beats and every marker and record byte of a mark stream; the class fills are left out, since a
// loaded beat's fill is centred on its code (a VES code lies one sample beside its R).
std::vector<std::pair<std::size_t, std::uint8_t>> Events(const std::vector<std::uint8_t>& marks) {
  std::vector<std::pair<std::size_t, std::uint8_t>> events;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i] != 0 && marks[i] != kFillNn && marks[i] != kFillVes && marks[i] != kFillSves && marks[i] != kFillPm)
      events.push_back({i, marks[i]});
  return events;
}

}  // namespace

TEST_F(AnalysisFileWindow, CloseSavesAndReopeningShowsTheSameCounts) {
  Open();
  EXPECT_EQ(SigAnalyse->AnalysisFilePath(), AnalysisFile());
  EXPECT_FALSE(QFile::exists(AnalysisFile())) << "a new record has no analysis file";
  const auto counts = Form1->Analysis.EventRowCount;
  const auto marks = Form1->Analysis.MarkStream;
  EXPECT_GT(counts[kRowRr], 0);

  // Pick one beat and let the similarity search find another: both must be saved under their class.
  std::vector<std::int64_t> beats;
  for (std::size_t i = 100; i < marks.size() && beats.size() < 2; ++i)
    if (marks[i] == kCodeNn) beats.push_back(static_cast<std::int64_t>(i));
  Form1->Analysis.MarkStream[beats[0]] = kCodePicked;
  Form1->Analysis.MarkStream[beats[1]] = kCodeFound;

  Form1->StudyFileName = "Another ID 9.dat";  // the name was fixed when the record was opened
  SigAnalyse->close();
  ASSERT_TRUE(QFile::exists(AnalysisFile()));

  Form1->StudyFileName = "Petrov ID 7.dat";
  Open();
  EXPECT_EQ(SigAnalyse->AnalysisFilePath(), AnalysisFile());
  EXPECT_EQ(Form1->Analysis.EventRowCount, counts);
  EXPECT_EQ(Events(Form1->Analysis.MarkStream), Events(marks));
  EXPECT_EQ(Form1->Analysis.BackupMarkStream, Form1->Analysis.MarkStream);
}

TEST_F(AnalysisFileWindow, RestoreCommandsReloadTheFileAndGoBackToTheBackupCopy) {
  Open();
  SigAnalyse->SpeedButton8Click();
  const auto saved = Form1->Analysis.MarkStream;
  auto& s = Form1->Analysis;
  std::fill(s.MarkStream.begin() + 1000, s.MarkStream.begin() + 5000, 0);
  SigAnalyse->NewAnalyse1Click();
  EXPECT_EQ(s.MarkStream, saved);

  std::fill(s.MarkStream.begin() + 1000, s.MarkStream.begin() + 5000, 0);
  SigAnalyse->SpeedButton9Click();
  EXPECT_EQ(Events(s.MarkStream), Events(saved));

  QFile::remove(AnalysisFile());
  SigAnalyse->SpeedButton9Click();
  EXPECT_EQ(std::count(s.MarkStream.begin(), s.MarkStream.end(), 0), static_cast<long>(s.MarkStream.size()))
      << "without a file the window is left with no marks";
}

TEST_F(AnalysisFileWindow, ReportButtonCollectsTheStatistics) {
  Open();
  SigAnalyse->SpeedButton21Click();
  const ReportStatistics& stats = Form1->ReportStats;
  EXPECT_GT(stats.NnCount, 2000);
  EXPECT_EQ(stats.Duration, "0:30:05") << "231,119 samples at 128 a second";
  EXPECT_NE(stats.MaxHr.Time, "-");
  EXPECT_GT(stats.MaxHr.Value, stats.MinHr.Value);
}

TEST_F(AnalysisFileWindow, NoRecordMeansNothingIsSaved) {
  SigAnalyse->close();
  EXPECT_FALSE(QDir(folder.file("Archive")).exists("Petrov ID 7.spl"));
}

// The analysis file's name is the program's own: a link planted under it is replaced by the saved
// file, and the file it led to stays as it was.
TEST_F(AnalysisFileWindow, CloseReplacesALinkUnderTheAnalysisFilesName) {
  QTemporaryDir elsewhere;
  const QString notes = elsewhere.filePath("notes.txt");
  QFile outside(notes);
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly) && outside.write("somebody else's file") > 0);
  outside.close();
  Open();
  ASSERT_TRUE(QFile::link(notes, AnalysisFile()));
  SigAnalyse->close();
  ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
  EXPECT_EQ(outside.readAll(), "somebody else's file");
  EXPECT_FALSE(QFileInfo(AnalysisFile()).isSymLink());
  EXPECT_GT(QFileInfo(AnalysisFile()).size(), 0);
  EXPECT_TRUE(dialogs.messages.empty());
}

namespace {

// How many beats of each class the window's mark stream holds.
int BeatCount(std::uint8_t code) {
  const auto& marks = Form1->Analysis.MarkStream;
  return static_cast<int>(std::count(marks.begin(), marks.end(), code));
}

}  // namespace

// An analysis file that does not decode whole is told in the interface language, kept beside under a
// name of its own (an earlier one kept there stays), and the record is analysed again; the close then
// saves the new analysis whole.
TEST_F(AnalysisFileWindow, ADamagedFileIsToldKeptAsideAndTheRecordAnalysedAgain) {
  Open();
  const int normalBeats = BeatCount(kCodeNn);
  ASSERT_GT(normalBeats, 1000);
  SigAnalyse->close();
  const QByteArray whole = folder.read("Archive/Petrov ID 7.spl");
  ASSERT_EQ(whole.size() % kAnalysisRecordSize, 0);
  const QString file = AnalysisFile();
  const int records = static_cast<int>(whole.size() / kAnalysisRecordSize);

  QTemporaryDir elsewhere;
  const QString notes = elsewhere.filePath("notes.txt");
  const struct Damage {
    const char* name;
    std::function<void()> make;
    int language;
    QString reason;
  } damages[] = {
      {"a cut last record", [&] { folder.write("Archive/Petrov ID 7.spl", whole.chopped(3)); }, 1,
       QString("1 of its %1 entries cannot be read").arg(records)},
      {"a link to a text", [&] {
         QFile text(notes);
         ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("somebody else's notes, 41 bytes long....\n") == 41);
         text.close();
         ASSERT_TRUE(QFile::link(notes, file));
       }, 0, QString::fromUtf8("6 от общо 6 елемента в него не могат да бъдат прочетени")},
      {"an empty file", [&] { folder.write("Archive/Petrov ID 7.spl", {}); }, 1, "it is empty"},
      {"a folder", [&] { QDir().mkpath(file); }, 0, QString::fromUtf8("не е файл")},
  };
  int kept = 0;
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    zeph::test::LanguageGuard language(damage.language);
    ASSERT_TRUE(QFile::remove(file));
    damage.make();
    dialogs.messages.clear();
    Open();
    ++kept;
    const QString aside = file + ".damaged" + (kept == 1 ? QString() : '.' + QString::number(kept));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              damage.language == 1
                  ? QString("The analysis file %1 is damaged: %2; the record is analysed again.\nThe damaged file is kept as %3.")
                        .arg(file, damage.reason, aside)
                  : QString::fromUtf8("Файлът на анализа %1 е повреден: %2; записът се анализира отново.\nПовреденият файл е запазен като %3.")
                        .arg(file, damage.reason, aside));
    EXPECT_TRUE(QFileInfo(aside).exists() || QFileInfo(aside).isSymLink());
    EXPECT_EQ(BeatCount(kCodeNn), normalBeats) << "analysed again";
    SigAnalyse->close();
    EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl"), whole) << "the new analysis saved whole";
  }
  EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl.damaged"), whole.chopped(3)) << "the first one kept stays";
  EXPECT_TRUE(QFileInfo(file + ".damaged.2").isSymLink());
  QFile text(notes);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  EXPECT_EQ(text.readAll(), "somebody else's notes, 41 bytes long....\n");
  EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl.damaged.3"), QByteArray());
  EXPECT_TRUE(QFileInfo(file + ".damaged.4").isDir());
}

// An analysis without a single beat ("Delete all events") is never written over the saved one.
TEST_F(AnalysisFileWindow, AnEmptiedAnalysisNeverReplacesTheSavedOne) {
  Open();
  SigAnalyse->close();
  const QByteArray saved = folder.read("Archive/Petrov ID 7.spl");
  ASSERT_FALSE(saved.isEmpty());
  Open();
  dialogs.messageAnswers = {zeph::platform::IDOK};
  SigAnalyse->SpeedButton22->click();
  ASSERT_EQ(BeatCount(kCodeNn), 0);
  SigAnalyse->close();
  EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl"), saved);
  Open();
  EXPECT_GT(BeatCount(kCodeNn), 1000) << "the saved analysis comes back";
}

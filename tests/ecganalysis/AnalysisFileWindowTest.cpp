// The analysis window keeps the reviewer's work in the study's analysis file: closing saves it,
// reopening loads it and recounts the events, and picked or found beats survive the save.
#include "engine/MarkStreamBuilder.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/report/ReportRecord.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"
#include "support/ScriptedDialogs.h"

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
  // The record in data/watch made of channel files in tests/data/<record>: `header` (the copy's own
  // when empty) and the first `samples` samples of each channel.
  void UseRecord(const QString& record, qsizetype samples, const QByteArray& header = {}) {
    for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
      QFile in(RepositoryData(record + '/' + name));
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      const QByteArray bytes = in.readAll();
      ASSERT_GE(bytes.size(), 8 + samples);
      folder.write(QString("data/watch/") + name, (header.isEmpty() ? bytes.left(8) : header) + bytes.mid(8, samples));
    }
  }
  // The one message the last open showed: the damage told, and where the file was kept.
  void ExpectToldAndKept(const QString& reason, const QString& aside) {
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString("The analysis file %1 is damaged: %2; the record is analysed again.\n"
                                                 "The damaged file is kept as %3.")
                                            .arg(AnalysisFile(), reason, aside));
  }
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

// A pacemaker patient's record (MIT-BIH 107, paced; its channel header marks the patient): closed and
// opened again, it shows the beats and counts it was analysed with, and nothing is told as damaged.
// The window's PM row, the results page's "Stim. No" and the overview page's "PM beats" are one count.
TEST_F(AnalysisFileWindow, APacedRecordReopensAsItWasAnalysed) {
  UseRecord("mitdb107", 231111);
  Open();
  ASSERT_TRUE(Form1->Analysis.PacemakerPatient);
  const auto counts = Form1->Analysis.EventRowCount;
  const auto marks = Form1->Analysis.MarkStream;
  EXPECT_GT(counts[kRowPm], 2000);
  const auto expectOneCount = [&] {
    SigAnalyse->SpeedButton21Click();
    EXPECT_EQ(Form1->ReportStats.PmCount, counts[kRowPm]);
    EXPECT_EQ(ReportRecordOf(Form1->Analysis).rowCounts[kRowPm], QString::number(counts[kRowPm]));
  };
  expectOneCount();

  SigAnalyse->close();
  ASSERT_TRUE(QFile::exists(AnalysisFile()));
  Open();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Form1->Analysis.EventRowCount, counts);
  EXPECT_EQ(Events(Form1->Analysis.MarkStream), Events(marks));
  expectOneCount();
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

// An analysis file that cannot be written is told with the file and the reason, in the interface
// language; the previous file stays.
TEST_F(AnalysisFileWindow, AnAnalysisFileThatCannotBeWrittenIsToldWithItsReason) {
  zeph::test::SmallDisk archive(64, folder.file("Archive"));
  if (!archive.mounted()) GTEST_SKIP() << archive.skipReason().toStdString();
  ASSERT_TRUE(archive.fillLeaving(0));
  const struct {
    int language;
    const char* text;
  } cases[] = {{1, "The analysis file %1 cannot be written: no space left on the disk"},
               {0, "Файлът на анализа %1 не може да бъде записан: няма свободно място на диска"}};
  for (const auto& c : cases) {
    zeph::test::LanguageGuard language(c.language);
    dialogs.messages.clear();
    Open();
    SigAnalyse->close();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(c.text).arg(AnalysisFile()));
    EXPECT_EQ(archive.entries(), QStringList{});
  }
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
      {"a cut last record of a file written without the head",
       [&] { folder.write("Archive/Petrov ID 7.spl", whole.mid(kAnalysisRecordSize).chopped(3)); }, 1,
       QString("1 of its %1 entries cannot be read").arg(records - 1)},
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
  EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl.damaged"), whole.mid(kAnalysisRecordSize).chopped(3))
      << "the first one kept stays";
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

// A file cut at any record's border, with bytes added after its end or with a record changed is told
// (in the interface language), kept aside, and the record is analysed again; the close then saves
// the new analysis whole. The record is the first half minute of record 100: a few dozen records.
TEST_F(AnalysisFileWindow, AFileCutAtAnyRecordOrAddedToIsToldKeptAsideAndTheRecordAnalysedAgain) {
  UseRecord("mitdb100", 30 * 128);
  Open();
  const int normalBeats = BeatCount(kCodeNn);
  ASSERT_GT(normalBeats, 25);
  SigAnalyse->close();
  const QByteArray whole = folder.read("Archive/Petrov ID 7.spl");
  const int written = static_cast<int>(whole.size() / kAnalysisRecordSize) - 1;
  ASSERT_EQ(whole.size(), (written + 1) * kAnalysisRecordSize);

  struct Damage {
    QByteArray bytes;
    int language;
    QString reason;
  };
  std::vector<Damage> damages;
  for (int present = 0; present < written; ++present)
    damages.push_back({whole.left((present + 1) * kAnalysisRecordSize), 1,
                       QString("it was cut short, only %1 of the %2 entries written are in it").arg(present).arg(written)});
  damages.push_back({whole.chopped(4), 0,
                     QString::fromUtf8("прекъснат е, в него има само %1 от записаните %2 елемента").arg(written - 1).arg(written)});
  damages.push_back({whole + whole.right(kAnalysisRecordSize), 1, "bytes were added after its end"});
  damages.push_back({whole + 'x', 0, QString::fromUtf8("след края му са добавени байтове")});
  const auto changed = [&whole](qsizetype at) {
    QByteArray bytes = whole;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
  };
  damages.push_back({changed(kAnalysisRecordSize + 1), 1, "its entries are not those that were written"});
  damages.push_back({changed(whole.size() - kAnalysisRecordSize), 0,
                     QString::fromUtf8("елементите в него не са тези, които бяха записани")});
  const QString aside = AnalysisFile() + ".damaged";
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.reason.toStdString());
    zeph::test::LanguageGuard language(damage.language);
    folder.write("Archive/Petrov ID 7.spl", damage.bytes);
    dialogs.messages.clear();
    Open();
    if (damage.language == 1) {
      ExpectToldAndKept(damage.reason, aside);
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_TRUE(dialogs.messages[0].text.contains(": " + damage.reason + ";")) << dialogs.messages[0].text.toStdString();
    }
    EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl.damaged"), damage.bytes);
    EXPECT_EQ(BeatCount(kCodeNn), normalBeats) << "analysed again";
    SigAnalyse->close();
    EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl"), whole) << "the new analysis saved whole";
    ASSERT_TRUE(QFile::remove(aside));
  }
}

// The demo study (record 119 as the demo card holds it) with its analysis file cut to 7000 bytes, a
// multiple of the record's seven: told, kept aside and analysed again, not loaded as the whole
// analysis with half the VES.
TEST_F(AnalysisFileWindow, TheDemoStudysAnalysisCutInHalfIsToldAndAnalysedAgain) {
  UseRecord("mitdb119", 229120, QByteArray("E\0\x0E\x0C\x09\x1E\x56N", 8));
  Open();
  const auto counts = Form1->Analysis.EventRowCount;
  const int ves = BeatCount(kCodeVes);
  ASSERT_GT(ves, 400);
  SigAnalyse->close();
  const QByteArray whole = folder.read("Archive/Petrov ID 7.spl");
  ASSERT_EQ(whole.size(), 14042 + kAnalysisRecordSize) << "the demo's analysis of 2006 records, and its head";

  folder.write("Archive/Petrov ID 7.spl", whole.left(7000));
  zeph::test::LanguageGuard english(1);
  Open();
  ExpectToldAndKept("it was cut short, only 999 of the 2006 entries written are in it", AnalysisFile() + ".damaged");
  EXPECT_EQ(BeatCount(kCodeVes), ves);
  EXPECT_EQ(Form1->Analysis.EventRowCount, counts);
  SigAnalyse->close();
  EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl"), whole);
  EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl.damaged"), whole.left(7000));
}

// The demo study (record 119 as the demo card holds it) analysed by the window and closed: its saved
// analysis file, and the VES and row counts of the analysis.
struct DemoAnalysisFile : AnalysisFileWindow {
  QByteArray whole;
  int ves = 0;
  decltype(Form1->Analysis.EventRowCount) counts{};
  void SetUp() override {
    AnalysisFileWindow::SetUp();
    UseRecord("mitdb119", 229120, QByteArray("E\0\x0E\x0C\x09\x1E\x56N", 8));
    Open();
    counts = Form1->Analysis.EventRowCount;
    ves = BeatCount(kCodeVes);
    SigAnalyse->close();
    whole = folder.read("Archive/Petrov ID 7.spl");
    ASSERT_EQ(static_cast<std::uint8_t>(whole[0]), kAnalysisFileHead);
  }
  // Opens the window on `damaged` in place of the study's analysis file, in the interface language
  // `language`: told once (as `told` says unless it is empty, with %1 the file and %2 where it is
  // kept), kept aside and the record analysed again; the close saves the new analysis whole.
  void ExpectToldKeptAndAnalysedAgain(const QByteArray& damaged, int language, const QString& told = {}) {
    zeph::test::LanguageGuard guard(language);
    const QString aside = AnalysisFile() + ".damaged";
    folder.write("Archive/Petrov ID 7.spl", damaged);
    dialogs.messages.clear();
    Open();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    if (!told.isEmpty()) {
      EXPECT_EQ(dialogs.messages[0].text, told.arg(AnalysisFile(), aside));
    }
    EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl.damaged"), damaged);
    EXPECT_EQ(BeatCount(kCodeVes), ves) << "analysed again";
    EXPECT_EQ(Form1->Analysis.EventRowCount, counts);
    SigAnalyse->close();
    EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl"), whole) << "the new analysis saved whole";
    ASSERT_TRUE(QFile::remove(aside));
  }
};

// The demo study's analysis file with its first byte, the head's code, changed: told in the interface
// language, kept aside and analysed again, not loaded as a file without a head whose first record,
// the head, would be one more beat (a VES at 9:30:15.7 for 0x43).
TEST_F(DemoAnalysisFile, WithItsFirstByteChangedIsToldAndAnalysedAgain) {
  const struct {
    std::uint8_t first;
    int language;
    const char* told;
  } cases[] = {{0x43, 1, "The analysis file %1 is damaged: its first byte was changed; the record is analysed again.\n"
                         "The damaged file is kept as %2."},
               {0x7A, 0, "Файлът на анализа %1 е повреден: първият му байт е променен; записът се анализира отново.\n"
                         "Повреденият файл е запазен като %2."},
               {33, 1, nullptr}, {98, 0, nullptr}, {164, 1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.first));
    QByteArray damaged = whole;
    damaged[0] = static_cast<char>(c.first);
    ExpectToldKeptAndAnalysedAgain(damaged, c.language, c.told ? QString::fromUtf8(c.told) : QString());
  }
}

// A file written before the head record loads as it always did, without a word; the close then saves
// it with its head.
TEST_F(AnalysisFileWindow, AFileWrittenWithoutTheHeadLoadsAsBefore) {
  UseRecord("mitdb100", 120 * 128);
  Open();
  auto& s = Form1->Analysis;
  const std::int64_t beat = std::find(s.MarkStream.begin(), s.MarkStream.end(), kCodeNn) - s.MarkStream.begin();
  s.MarkStream[beat] = kCodeVes;  // the reviewer's work, which a new analysis would not give
  SigAnalyse->close();
  Open();
  EXPECT_EQ(s.MarkStream[beat], kCodeVes);
  const auto counts = s.EventRowCount;
  const auto marks = s.MarkStream;
  SigAnalyse->close();
  const QByteArray whole = folder.read("Archive/Petrov ID 7.spl");

  folder.write("Archive/Petrov ID 7.spl", whole.mid(kAnalysisRecordSize));
  Open();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Events(s.MarkStream), Events(marks));
  EXPECT_EQ(s.MarkStream[beat], kCodeVes);
  EXPECT_EQ(s.EventRowCount, counts);
  SigAnalyse->close();
  EXPECT_EQ(folder.read("Archive/Petrov ID 7.spl"), whole);
  EXPECT_FALSE(folder.exists("Archive/Petrov ID 7.spl.damaged"));
}

namespace {

// Every code the program writes a record under: the beats, the bytes after a beat (the series
// codes), the artefact zone, the print mark and the chosen strip.
std::vector<std::uint8_t> RecordCodes() {
  std::vector<std::uint8_t> codes = {kCodeNn, kCodeVes, kCodeSves, kCodePm, kArtefactZone, kPrintMark, kChosenStrip};
  for (std::uint8_t code = kVBigeminy; code <= kVTriplet; ++code) codes.push_back(code);
  for (std::uint8_t code = kSBigeminy; code <= kSTriplet; ++code) codes.push_back(code);
  return codes;
}

// The file with its head's code byte changed to `code` and its byte `at` (1 to 6: the count of
// records and the check) changed by `flip`.
QByteArray HeadChangedInTwoBytes(QByteArray file, std::uint8_t code, int at, std::uint8_t flip) {
  file[0] = static_cast<char>(code);
  file[at] = static_cast<char>(file[at] ^ flip);
  return file;
}

}  // namespace

// The demo study's analysis file whose head had its code byte changed to a record's code and one
// byte of its count or check changed besides: nothing checks the records then, and the head reads as
// a first record (a VES at the sample of its count for 0x43). The program writes a beat's records
// after the beat and each beat with value 0: every such file is told, kept aside and analysed again.
// The whole table through the window's reader; a few of it through the window, in both languages.
TEST_F(DemoAnalysisFile, WithItsHeadChangedInTwoBytesIsTold) {
  const QString path = folder.file("damaged.spl");
  for (std::uint8_t code : RecordCodes()) {
    for (int at = 1; at < kAnalysisRecordSize; ++at) {
      for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
        folder.write("damaged.spl", HeadChangedInTwoBytes(whole, code, at, flip));
        zeph::test::MarkStreamBuilder loaded(Form1->Analysis.N);
        EXPECT_NE(ReadAnalysisFile(path, loaded.state).damage, AnalysisFileDamage::None)
            << "code " << int(code) << ", byte " << at << " ^ " << int(flip);
      }
    }
  }

  const QString records = QString::number(whole.size() / kAnalysisRecordSize);
  const QString english = "The analysis file %1 is damaged: 1 of its " + records +
                          " entries cannot be read; the record is analysed again.\nThe damaged file is kept as %2.";
  const QString bulgarian = QString::fromUtf8("Файлът на анализа %1 е повреден: 1 от общо ") + records +
                            QString::fromUtf8(" елемента в него не могат да бъдат прочетени; записът се анализира "
                                              "отново.\nПовреденият файл е запазен като %2.");
  const struct {
    std::uint8_t code;
    int at;
    int language;
    QString told;
  } cases[] = {{kCodeVes, 1, 1, english}, {kPrintMark, 5, 0, bulgarian}, {kCodeNn, 6, 0, {}},
               {kArtefactZone, 2, 1, {}}, {kChosenStrip, 5, 1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.code));
    ExpectToldKeptAndAnalysedAgain(HeadChangedInTwoBytes(whole, c.code, c.at, 0x01), c.language, c.told);
  }
}

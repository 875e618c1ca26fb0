// The report form's texts kept with their study: what the reviewer typed for a study comes back when
// that study is opened again (from the register too), and another study starts with empty memos and
// the settings' reviewer.
#include "DemoStudyAnalysis.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/report/ReportTexts.h"
#include "platform/core/ExactText.h"
#include "shell/DBPatient.h"
#include "shell/Forms.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/core/ExitNote.h"
#include "support/core/SmallDisk.h"
#include "support/core/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using zeph::ecganalysis::ReadReportTexts;
using zeph::ecganalysis::ReportTexts;
using zeph::ecganalysis::ReportTextsRead;

namespace {

struct Texts {
  QString reviewer, conclusion, anamnesis, diagnosis;
  bool operator==(const Texts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Texts& t) {
  return out << "{" << t.reviewer.toStdString() << " | " << t.conclusion.toStdString() << " | "
             << t.anamnesis.toStdString() << " | " << t.diagnosis.toStdString() << "}";
}

// "Arrow", then the analysis window's "Рапорт": the report form's texts as it shows them.
Texts OpenReportForm(TForm1& f) {
  zeph::test::AnalyseWithArrow(f);
  QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
  EXPECT_TRUE(Form6->isVisible());
  return {Form6->Edit1->text(), Form6->Memo1->toPlainText(), Form6->Memo2->toPlainText(), Form6->Memo3->toPlainText()};
}

void CloseWindows() {
  Form6->close();
  SigAnalyse->close();
}

// The demo study "MIT-BIH 100ID 1.dat" extracted, with a copy of it beside as "Other.dat", the
// settings' reviewer "Dr. Settings".
struct ReportFormTexts : ::testing::Test {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  void SetUp() override {
    f.ReviewedBy = "Dr. Settings";
    window.ExtractRecord100Study();
    ASSERT_TRUE(QFile::copy(window.folder.file("data/MIT-BIH 100ID 1.dat"), window.folder.file("data/Other.dat")));
  }
  void ExtractOther() {
    window.dialogs.openAnswers.push_back(window.folder.file("data/Other.dat"));
    QTest::mouseClick(f.BitBtn5, Qt::LeftButton);  // "Extract Data File"
  }
  void OpenFirstFromRegister() {
    f.MenuItem("PatientDB1")->trigger();
    DBForm->DBGrid1->selectRow(0);
    DBForm->OpenFile1->trigger();
  }
};

// The program's log (what qWarning writes) while it is in place.
struct CapturedLog {
  static inline QStringList lines;
  QtMessageHandler previous;
  CapturedLog() : previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
    lines << line;
  })) {
    lines.clear();
  }
  ~CapturedLog() { qInstallMessageHandler(previous); }
};

}  // namespace

TEST_F(ReportFormTexts, TheTextsTypedForAStudyComeBackWithItAndAnotherStudyStartsEmpty) {

  EXPECT_EQ(OpenReportForm(f), (Texts{"Dr. Settings", "", "", ""}));
  Form6->Edit1->selectAll();
  QTest::keyClicks(Form6->Edit1, "Dr. Ivanova");
  QTest::keyClicks(Form6->Memo1, "Sinus rhythm, frequent VES.");
  Form6->PageControl1->setCurrentIndex(2);
  QTest::keyClicks(Form6->Memo3, "I49.3");
  CloseWindows();
  EXPECT_TRUE(window.folder.exists("Archive/MIT-BIH 100ID 1.rpt"));

  ExtractOther();
  EXPECT_EQ(OpenReportForm(f), (Texts{"Dr. Settings", "", "", ""})) << "another study";
  CloseWindows();

  OpenFirstFromRegister();
  const Texts again = OpenReportForm(f);
  EXPECT_EQ(again, (Texts{"Dr. Ivanova", "Sinus rhythm, frequent VES.", "", "I49.3"}));
  // Opened once more while it is shown: the form keeps what it holds, not the settings' reviewer.
  QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);
  EXPECT_EQ(Form6->Edit1->text(), "Dr. Ivanova");
  CloseWindows();
  EXPECT_TRUE(window.dialogs.messages.empty()) << window.messageTexts().join('\n').toStdString();
}

// A texts file that cannot be read is told with its reason in the interface language and kept aside
// under a name of its own (an earlier one kept there stays); the form opens empty, and what is typed
// then is saved in its place.
TEST_F(ReportFormTexts, ADamagedTextsFileIsToldAndKeptAside) {
  const QString path = window.folder.file("Archive/MIT-BIH 100ID 1.rpt");
  const QByteArray cut = R"({"reviewer": "Dr. Ivanova", "conclusion": "Sinus rhy)";
  window.folder.write("Archive/MIT-BIH 100ID 1.rpt", cut);

  EXPECT_EQ(OpenReportForm(f), (Texts{"Dr. Settings", "", "", ""}));
  ASSERT_EQ(window.dialogs.messages.size(), 1u) << window.messageTexts().join('\n').toStdString();
  EXPECT_EQ(window.dialogs.messages[0].text,
            QString("The report texts of this study cannot be read: %1: it is cut short (it ends after %2 bytes). "
                    "The form opens empty.\nThe damaged file is kept as %1.damaged.")
                .arg(path)
                .arg(cut.size()));
  EXPECT_EQ(window.dialogs.messages[0].caption, "Print analyse results");
  EXPECT_EQ(window.folder.read("Archive/MIT-BIH 100ID 1.rpt.damaged"), cut);
  QTest::keyClicks(Form6->Memo1, "Typed anew.");
  CloseWindows();
  EXPECT_EQ(window.folder.read("Archive/MIT-BIH 100ID 1.rpt.damaged"), cut) << "the kept file is not written over";

  // Garbled in its turn, told in Bulgarian, and kept beside the first one.
  window.folder.write("Archive/MIT-BIH 100ID 1.rpt", "\x01\x02 not texts");
  ExtractOther();
  f.MenuItem("BulgarianLg")->trigger();
  OpenFirstFromRegister();
  window.dialogs.messages.clear();
  EXPECT_EQ(OpenReportForm(f), (Texts{"Dr. Settings", "", "", ""}));
  ASSERT_EQ(window.dialogs.messages.size(), 1u) << window.messageTexts().join('\n').toStdString();
  EXPECT_TRUE(window.dialogs.messages[0].text.startsWith(
      QString::fromUtf8("Текстовете на рапорта за това изследване не могат да бъдат прочетени: %1: повреден е при "
                        "байт ")
          .arg(path)))
      << window.dialogs.messages[0].text.toStdString();
  EXPECT_TRUE(window.dialogs.messages[0].text.endsWith(
      QString::fromUtf8("Повреденият файл е запазен като %1.damaged.2.").arg(path)))
      << window.dialogs.messages[0].text.toStdString();
  EXPECT_EQ(window.dialogs.messages[0].caption, QString::fromUtf8("Печат на резултатите от анализа"));
  EXPECT_EQ(window.folder.read("Archive/MIT-BIH 100ID 1.rpt.damaged.2"), "\x01\x02 not texts");
  EXPECT_EQ(window.folder.read("Archive/MIT-BIH 100ID 1.rpt.damaged"), cut);
  CloseWindows();
}

// On a full disk the texts typed for a study cannot be written: they stay kept for that study (it
// shows them again, and another study shows its own), a later save with room writes them, and those
// still unwritten at the close are kept by the note for the next start, their reason and the texts
// themselves in the log.
TEST_F(ReportFormTexts, TextsThatCannotBeWrittenAreKeptUntilWrittenAndLoggedAtTheClose) {
  QDir().mkpath(window.folder.file("Archive"));
  zeph::test::SmallDisk archive(1024, window.folder.file("Archive"));
  if (!archive.mounted()) GTEST_SKIP() << archive.skipReason().toStdString();
  const QString first = window.folder.file("Archive/MIT-BIH 100ID 1.rpt");
  const QString other = window.folder.file("Archive/Other.rpt");
  const auto timesTold = [this](const QString& path) {
    return window.messageTexts().filter("The report texts cannot be written: " + path + ": no space left on the disk")
        .size();
  };

  OpenReportForm(f);
  QTest::keyClicks(Form6->Memo1, "First study: sinus rhythm.");
  ASSERT_TRUE(archive.fillLeaving(0));
  CloseWindows();
  EXPECT_EQ(timesTold(first), 1) << window.messageTexts().join('\n').toStdString();

  ExtractOther();
  EXPECT_EQ(OpenReportForm(f), (Texts{"Dr. Settings", "", "", ""})) << "another study shows its own texts";
  QTest::keyClicks(Form6->Memo1, "Other study: atrial fibrillation.");
  CloseWindows();
  EXPECT_EQ(timesTold(other), 1) << window.messageTexts().join('\n').toStdString();

  OpenFirstFromRegister();
  EXPECT_EQ(OpenReportForm(f), (Texts{"Dr. Settings", "First study: sinus rhythm.", "", ""})) << "kept for it";
  archive.makeRoom();
  CloseWindows();
  ReportTexts written;
  ASSERT_EQ(ReadReportTexts(first, written), ReportTextsRead::Read);
  EXPECT_EQ(written.conclusion, "First study: sinus rhythm.");

  ASSERT_TRUE(archive.fillLeaving(0));
  window.dialogs.messages.clear();
  const CapturedLog log;
  f.MenuItem("Exit1")->trigger();
  EXPECT_TRUE(window.dialogs.messages.empty()) << "the close asks nothing";
  EXPECT_EQ(log.lines.filter("The report texts cannot be written: " + other +
                             ": no space left on the disk\nStudy is done by: Dr. Settings\n"
                             "Conclusion: Other study: atrial fibrillation.")
                .size(),
            1)
      << log.lines.join('\n').toStdString();
  // The note keeps the texts themselves; its next start tells what became of them then (the lines of
  // the backups that could not be written on the full disk are told once).
  std::vector<zeph::shell::KeptTexts> kept;
  const QStringList lines = zeph::shell::takeExitNote(window.folder.path(), &kept);
  EXPECT_TRUE(lines.filter("report texts").isEmpty()) << lines.join('\n').toStdString();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].path, other) << "written when there was room: " << first.toStdString();
  EXPECT_FALSE(QFileInfo::exists(other));
}

namespace {

// The program started again in the same folder after its close: its forms made anew and its window
// shown. The notice it shows at the start.
QString StartAgain() {
  DestroyForms();
  CreateForms();
  Form1->show();
  return MessageForm->isVisible() ? MessageForm->Text() : QString();
}

std::vector<zeph::shell::KeptTexts> KeptByTheNote(const QString& folder) {
  std::vector<zeph::shell::KeptTexts> kept;
  zeph::shell::takeExitNote(folder, &kept);
  return kept;
}

// The conclusion typed for the demo study while Archive's disk is full, then File → Exit: the texts
// are kept by the note.
struct TextsKeptByTheNote : ReportFormTexts {
  std::unique_ptr<zeph::test::SmallDisk> archive;
  QString texts;
  void SetUp() override {
    ReportFormTexts::SetUp();
    QDir().mkpath(window.folder.file("Archive"));
    archive = std::make_unique<zeph::test::SmallDisk>(1024, window.folder.file("Archive"));
    if (!archive->mounted()) GTEST_SKIP() << archive->skipReason().toStdString();
    texts = window.folder.file("Archive/MIT-BIH 100ID 1.rpt");
    OpenReportForm(f);
    QTest::keyClicks(Form6->Memo1, "Kept: sinus rhythm.");
    ASSERT_TRUE(archive->fillLeaving(0));
    f.MenuItem("Exit1")->trigger();
    ASSERT_FALSE(QFileInfo::exists(texts));
    const auto kept = KeptByTheNote(window.folder.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, texts);
  }
  // The texts file holds the kept texts as every texts file is stored.
  void ExpectWritten() {
    ReportTexts written;
    ASSERT_EQ(ReadReportTexts(texts, written), ReportTextsRead::Read);
    EXPECT_EQ(written, (ReportTexts{"Dr. Settings", "Kept: sinus rhythm.", "", ""}));
    EXPECT_EQ(window.folder.read("Archive/MIT-BIH 100ID 1.rpt"), zeph::ecganalysis::EncodeReportTexts(written));
  }
};

}  // namespace

TEST_F(TextsKeptByTheNote, TheNextStartWithRoomWritesThemAndTheNoteLetsThemGo) {
  archive->makeRoom();
  const QString told = StartAgain();
  ExpectWritten();
  EXPECT_TRUE(told.contains("The kept report texts are now written into " + texts)) << told.toStdString();
  EXPECT_TRUE(KeptByTheNote(window.folder.path()).empty());
  EXPECT_EQ(StartAgain(), QString()) << "told once";
}

// On the still full disk the note keeps them; the study's report form, opened once there is room,
// shows and writes them.
TEST_F(TextsKeptByTheNote, OnAStillFullDiskTheNoteKeepsThemUntilTheirFormOpens) {
  const QString told = StartAgain();
  EXPECT_FALSE(QFileInfo::exists(texts));
  EXPECT_TRUE(told.contains("The report texts cannot be written: " + texts + ": no space left on the disk. They stay "
                            "kept and are written when the disk has room."))
      << told.toStdString();
  ASSERT_EQ(KeptByTheNote(window.folder.path()).size(), 1u);
  StartAgain();
  ASSERT_EQ(KeptByTheNote(window.folder.path()).size(), 1u) << "kept through every start";

  archive->makeRoom();
  Form1->MenuItem("PatientDB1")->trigger();
  DBForm->DBGrid1->selectRow(0);
  DBForm->OpenFile1->trigger();
  EXPECT_EQ(OpenReportForm(*Form1).conclusion, "Kept: sinus rhythm.");
  ExpectWritten();
  EXPECT_TRUE(KeptByTheNote(window.folder.path()).empty());
  CloseWindows();
}

// The note is a file of the working folder that anybody may edit: kept texts it names for any file but
// a texts file right in Archive, or with a control character in its path (the system would end it at
// a zero byte and write "Archive/nul.spl") or bytes that are no UTF-8 (it would be written under
// another name, "inv�.rpt"), are shown, never written, and the note lets them go.
TEST_F(ReportFormTexts, KeptTextsForAFileOutsideArchiveAreShownNotWritten) {
  QDir().mkpath(window.folder.file("Archive/sub"));
  const QByteArray content = zeph::ecganalysis::EncodeReportTexts({"Dr. Note", "Edited into the note.", "", ""});
  const struct {
    QString path, shown;  // in the working folder; as the notice shows it
  } cases[] = {{"Config.TXT", "Config.TXT"},
               {"Archive/../Escaped.rpt", "Archive/../Escaped.rpt"},
               {"Archive/sub/Deep.rpt", "Archive/sub/Deep.rpt"},
               {"Archive/Notes.txt", "Archive/Notes.txt"},
               {QString("Archive/nul.spl") + QChar(0) + ".rpt", "Archive/nul.spl\\x00.rpt"},
               {"Archive/new\nline.rpt", "Archive/new\\x0aline.rpt"},
               {QString("Archive/del") + QChar(0x7f) + ".rpt", "Archive/del\\x7f.rpt"},
               {zeph::platform::decodeKeepingBytes("Archive/inv\xff.rpt"), "Archive/inv\\xff.rpt"}};
  for (const auto& [path, shown] : cases) {
    Form1->MenuItem("Exit1")->trigger();
    ASSERT_TRUE(zeph::shell::keepExitNote(window.folder.path(), {}, {{window.folder.file(path), content}}));
    const QString told = StartAgain();
    EXPECT_TRUE(told.contains("The texts kept for " + window.folder.file(shown) + " are not written") &&
                told.contains("Edited into the note."))
        << shown.toStdString() << ": " << told.toStdString();
    EXPECT_TRUE(KeptByTheNote(window.folder.path()).empty()) << shown.toStdString();
  }
  EXPECT_FALSE(window.folder.read("Config.TXT").contains("Edited into the note."));
  const QStringList written =
      QDir(window.folder.file("Archive")).entryList({"nul*", "new*", "del*", "inv*"}, QDir::AllEntries | QDir::NoDotAndDotDot);
  EXPECT_TRUE(written.isEmpty()) << written.join(", ").toStdString();
  for (const char* path : {"Escaped.rpt", "Archive/sub/Deep.rpt"}) EXPECT_FALSE(window.folder.exists(path)) << path;
  CloseWindows();
}

// Kept texts the start shows (refused by their name, or not reading back as texts) show their
// contents as the names are shown: a direction control turns no line around, a byte that is no UTF-8
// shows as its value, not as "\uFFFD"; their line breaks stay.
TEST_F(ReportFormTexts, KeptTextsShownAtTheStartHideNothingOfTheirContents) {
  const QByteArray content = "{\n    \"conclusion\": \"\xe2\x80\xae" "cba \xff end\"\n}\n";
  const QString shown = "{\n    \"conclusion\": \"\\u202ecba \\xff end\"\n}\n";
  const struct {
    const char* path;
    const char* told;
  } cases[] = {{"Config.TXT", "are not written: it is no texts file of Archive; here they are:\n"},
               {"Archive/MIT-BIH 100ID 1.rpt", "cannot be read back; here they are as they were kept:\n"}};
  for (const auto& [path, told] : cases) {
    Form1->MenuItem("Exit1")->trigger();
    ASSERT_TRUE(zeph::shell::keepExitNote(window.folder.path(), {}, {{window.folder.file(path), content}}));
    const QString notice = StartAgain();
    EXPECT_TRUE(notice.endsWith(told + shown)) << path << ": " << notice.toStdString();
    EXPECT_FALSE(notice.contains(QChar(0x202E)) || notice.contains(QChar(0xFFFD))) << path;
  }
  CloseWindows();
}

// A folder under the texts file's name is told as such at the start, in the interface language, not
// as a full disk; the texts stay kept and are written once it is gone.
TEST_F(ReportFormTexts, KeptTextsWhoseNameIsAFolderAreToldSoAndWrittenOnceItIsGone) {
  const QString path = window.folder.file("Archive/MIT-BIH 100ID 1.rpt");
  ASSERT_TRUE(QDir().mkpath(path));
  const ReportTexts texts{"Dr. Note", "Kept while a folder stands there.", "", ""};
  const auto startWithTheTextsKept = [&] {
    Form1->MenuItem("Exit1")->trigger();
    EXPECT_TRUE(zeph::shell::keepExitNote(window.folder.path(), {}, {{path, zeph::ecganalysis::EncodeReportTexts(texts)}}));
    return StartAgain();
  };
  const QString told = startWithTheTextsKept();
  EXPECT_TRUE(told.contains("The report texts cannot be written: " + path +
                            ": it is a folder, not a file. A folder stands under that name: the texts stay kept and "
                            "are written once it is renamed or moved."))
      << told.toStdString();
  EXPECT_FALSE(told.contains("when the disk has room")) << told.toStdString();
  EXPECT_EQ(KeptByTheNote(window.folder.path()).size(), 1u);

  Form1->MenuItem("BulgarianLg")->trigger();
  const QString toldInBulgarian = startWithTheTextsKept();
  EXPECT_TRUE(toldInBulgarian.contains(QString::fromUtf8("Под това име стои папка: текстовете остават запазени и се "
                                                         "записват, когато тя бъде преименувана или преместена.")))
      << toldInBulgarian.toStdString();
  EXPECT_FALSE(toldInBulgarian.contains(QString::fromUtf8("когато на диска има място"))) << toldInBulgarian.toStdString();

  ASSERT_TRUE(QDir(path).removeRecursively());
  startWithTheTextsKept();
  ReportTexts written;
  ASSERT_EQ(ReadReportTexts(path, written), ReportTextsRead::Read);
  EXPECT_EQ(written, texts);
  EXPECT_TRUE(KeptByTheNote(window.folder.path()).empty());
  CloseWindows();
}

// Kept texts the note has no room for go into the log as soon as they are kept, once each: a run that
// ends without its close leaves the note's count of them "in the program's log" true.
TEST_F(ReportFormTexts, KeptTextsOverTheNotesRoomAreLoggedWhenKept) {
  const CapturedLog log;
  const std::vector<zeph::shell::KeptTexts> kept = {
      {window.folder.file("Archive/A.rpt"), zeph::ecganalysis::EncodeReportTexts({"", QString(9000, 'a'), "", ""})},
      {window.folder.file("Archive/B.rpt"), zeph::ecganalysis::EncodeReportTexts({"", QString(9000, 'b'), "", ""})}};
  const QString told = "The report texts kept for " + kept[1].path +
                       " do not fit into the note for the next start; here they are:\n" +
                       QString::fromUtf8(kept[1].content);
  Form1->KeepUnwrittenTexts(kept);
  EXPECT_EQ(log.lines.filter(told).size(), 1) << log.lines.join('\n').left(2000).toStdString();
  EXPECT_TRUE(log.lines.filter(kept[0].path).isEmpty()) << "the note holds the first";
  // The run ends here without its close: the next start reads this note.
  EXPECT_EQ(zeph::shell::takeExitNote(window.folder.path()),
            QStringList{"… and 1 more in the program's log (standard error)"});

  Form1->KeepUnwrittenTexts(kept);
  EXPECT_EQ(log.lines.filter(told).size(), 1) << "logged once while they stay kept";
  Form1->KeepUnwrittenTexts({});
  Form1->KeepUnwrittenTexts(kept);
  EXPECT_EQ(log.lines.filter(told).size(), 2) << "kept anew after they were let go";
  Form1->KeepUnwrittenTexts({});
}

// The start could not read the note (its rights let nobody read it): it stays as it is through the
// run, so that its lines and texts wait for a start that can read it. Texts the report form cannot
// write then are not kept in it; they go into the log.
TEST_F(ReportFormTexts, TextsUnwrittenWhileTheNoteIsUnreadGoIntoTheLogNotIntoTheNote) {
  QDir().mkpath(window.folder.file("Archive"));
  zeph::test::SmallDisk archive(1024, window.folder.file("Archive"));
  if (!archive.mounted()) GTEST_SKIP() << archive.skipReason().toStdString();
  ASSERT_TRUE(zeph::shell::keepExitNote(window.folder.path(), {"The backup copy cannot be written"}));
  const QString note = window.folder.file(zeph::shell::kExitNoteFile);
  const QByteArray before = window.folder.read(zeph::shell::kExitNoteFile);
  ASSERT_TRUE(QFile::setPermissions(note, {}));
  {
    const zeph::test::WithoutFileRights restricted;
    if (!restricted.active()) GTEST_SKIP() << restricted.skipReason().toStdString();
    const QString told = StartAgain();
    ASSERT_TRUE(told.startsWith("The note of the program's last close cannot be read: " + note)) << told.toStdString();
    const CapturedLog log;
    Form1->MenuItem("PatientDB1")->trigger();
    DBForm->DBGrid1->selectRow(0);
    DBForm->OpenFile1->trigger();
    OpenReportForm(*Form1);
    QTest::keyClicks(Form6->Memo1, "Unread note: sinus rhythm.");
    ASSERT_TRUE(archive.fillLeaving(0));
    CloseWindows();
    const QStringList logged = log.lines.filter("The report texts kept for " + window.folder.file("Archive/MIT-BIH 100ID 1.rpt"));
    ASSERT_EQ(logged.size(), 1) << log.lines.join('\n').toStdString();
    EXPECT_TRUE(logged[0].contains("Unread note: sinus rhythm.")) << logged[0].toStdString();
  }
  ASSERT_TRUE(QFile::setPermissions(note, QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_TRUE(window.folder.read(zeph::shell::kExitNoteFile) == before) << "byte for byte";
}

// A note edited by hand with a raw zero byte in the path of its second record: the records before and
// after it are written, the one with the zero byte is shown and kept out of Archive.
TEST_F(ReportFormTexts, AZeroByteInTheNoteLosesNoKeptTextsAfterIt) {
  const auto record = [this](const QByteArray& path, const QString& conclusion) {
    return '\x1e' + QFile::encodeName(window.folder.path()) + '/' + path + '\t' +
           zeph::ecganalysis::EncodeReportTexts({"Dr. Note", conclusion, "", ""}).replace('\n', "\\n") + '\n';
  };
  QByteArray note = record("Archive/A ID 1.rpt", "First") + record(QByteArray("Archive/B\0.spl.rpt", 18), "Second") +
                    record("Archive/C ID 3.rpt", "Third");
  note += QByteArray(zeph::shell::kExitNoteSize - note.size(), '\0');
  Form1->MenuItem("Exit1")->trigger();
  window.folder.write(zeph::shell::kExitNoteFile, note);

  const QString told = StartAgain();
  for (const char* written : {"Archive/A ID 1.rpt", "Archive/C ID 3.rpt"}) {
    EXPECT_TRUE(told.contains("The kept report texts are now written into " + window.folder.file(written)))
        << written << ": " << told.toStdString();
    EXPECT_TRUE(window.folder.exists(written)) << written;
  }
  EXPECT_TRUE(told.contains("The texts kept for " + window.folder.file("Archive/B\\x00.spl.rpt") + " are not written") &&
              told.contains("Second"))
      << told.toStdString();
  ReportTexts third;
  ASSERT_EQ(ReadReportTexts(window.folder.file("Archive/C ID 3.rpt"), third), ReportTextsRead::Read);
  EXPECT_EQ(third.conclusion, "Third");
  EXPECT_TRUE(QDir(window.folder.file("Archive")).entryList({"B*"}, QDir::AllEntries).isEmpty());
  EXPECT_TRUE(KeptByTheNote(window.folder.path()).empty());
  CloseWindows();
}

// A name with a direction control is written under that very name, and the notice shows the control
// as a backslash sequence instead of turning the name around.
TEST_F(ReportFormTexts, KeptTextsUnderANameWithADirectionControlAreWrittenUnderItAndShownPlain) {
  const QString path = window.folder.file(QString::fromUtf8("Archive/\u202Ecba ID 3.rpt"));
  const ReportTexts texts{"Dr. Note", "Kept under a turning name.", "", ""};
  Form1->MenuItem("Exit1")->trigger();
  ASSERT_TRUE(zeph::shell::keepExitNote(window.folder.path(), {}, {{path, zeph::ecganalysis::EncodeReportTexts(texts)}}));
  const QString told = StartAgain();
  EXPECT_TRUE(told.contains("The kept report texts are now written into " +
                            window.folder.file("Archive/\\u202ecba ID 3.rpt")))
      << told.toStdString();
  EXPECT_FALSE(told.contains(QChar(0x202E))) << told.toStdString();
  ReportTexts written;
  ASSERT_EQ(ReadReportTexts(path, written), ReportTextsRead::Read);
  EXPECT_EQ(written, texts);
  CloseWindows();
}

// Kept texts whose name the system refuses can never be written: the start tells so, in the interface
// language, not that they wait for room; their texts go into the log and the note lets them go.
TEST_F(ReportFormTexts, KeptTextsUnderANameTooLongForTheSystemAreToldSoAndLogged) {
  const CapturedLog log;
  const QString path = window.folder.file("Archive/" + QString(300, 'L') + ".rpt");
  const ReportTexts texts{"Dr. Note", "Kept under a name too long.", "", ""};
  const struct {
    const char* language;
    const char* told;
    const char* waiting;
  } languages[] = {{"EnglishLg",
                    "the name is too long for the system. They are kept no longer: they are in the program's log "
                    "(standard error).",
                    "when the disk has room"},
                   {"BulgarianLg",
                    "името е твърде дълго за системата. Те не се пазят повече: записани са в журнала на програмата "
                    "(стандартния изход за грешки).",
                    "когато на диска има място"}};
  for (const auto& [language, expected, waiting] : languages) {
    Form1->MenuItem(language)->trigger();
    Form1->MenuItem("Exit1")->trigger();
    ASSERT_TRUE(zeph::shell::keepExitNote(window.folder.path(), {}, {{path, zeph::ecganalysis::EncodeReportTexts(texts)}}));
    const QString told = StartAgain();
    EXPECT_TRUE(told.contains(path + ": " + QString::fromUtf8(expected))) << language << ": " << told.toStdString();
    EXPECT_FALSE(told.contains(QString::fromUtf8(waiting))) << language << ": " << told.toStdString();
    EXPECT_TRUE(KeptByTheNote(window.folder.path()).empty()) << language;
  }
  EXPECT_EQ(log.lines.filter("Kept under a name too long.").size(), 2) << log.lines.join('\n').toStdString();
  CloseWindows();
}

// A folder stood under the texts file's name at the close, and was removed before the next start: that
// start tells only that the texts are written now, not the close's failure.
TEST_F(ReportFormTexts, TheNextStartTellsOnlyWhatIsTrueOfTheKeptTextsNow) {
  const QString path = window.folder.file("Archive/MIT-BIH 100ID 1.rpt");
  OpenReportForm(f);
  QTest::keyClicks(Form6->Memo1, "Typed while a folder stands there.");
  ASSERT_TRUE(QDir().mkpath(path));
  CloseWindows();
  EXPECT_EQ(window.messageTexts().filter("it is a folder").size(), 1) << window.messageTexts().join('\n').toStdString();
  f.MenuItem("Exit1")->trigger();
  ASSERT_TRUE(QDir(path).removeRecursively());

  const QString told = StartAgain();
  EXPECT_EQ(told, "When the program last closed:\nThe kept report texts are now written into " + path);
  ReportTexts written;
  ASSERT_EQ(ReadReportTexts(path, written), ReportTextsRead::Read);
  EXPECT_EQ(written.conclusion, "Typed while a folder stands there.");
}

// The program's close never waits for a click: what it cannot do is logged and told as a notice at the
// next start, a termination signal answers whatever the close would ask, and on a full working folder
// the program still ends and keeps the previous files.
#include "ecganalysis/EcgStripChart.h"
#include "ecganalysis/SignalAnalyse.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "platform/Dialogs.h"
#include "platform/core/FileCopy.h"
#include "shell/Forms.h"
#include "shell/MessageBox.h"
#include "shell/NoticeText.h"
#include "shell/PVNMain.h"
#include "shell/core/ExitNote.h"
#include "support/ScriptedDialogs.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"
#include "support/core/WithoutFileRights.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSessionManager>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <signal.h>
#include <thread>
#include <unistd.h>

using zeph::test::SmallDisk;

namespace {

// One run of the program: its forms created, `whileUp` run once the main window is up, then the
// main window closed (by the user, or by a termination signal). Returns the notice shown at start.
QString RunProgram(bool bySignal, const std::function<void()>& whileUp = {}) {
  QString notice;
  RunApplication([&] {
    CreateForms();
    QTimer::singleShot(0, [&, bySignal] {
      if (MessageForm->isVisible()) notice = MessageForm->Text();
      if (whileUp) whileUp();
      if (bySignal) std::raise(SIGTERM);
      else Form1->close();
    });
  });
  return notice;
}

struct UnattendedExit : ::testing::Test {
  zeph::test::LanguageGuard language{1};
  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
};

// The program's folder, English, with its archive folder made first: the mount point of a small disk.
QString EnglishFolderWithArchive(const zeph::test::ProgramFolder& folder) {
  folder.write("Config.TXT", "Language=English\r\n");
  QDir().mkpath(folder.file("Archive"));
  return folder.file("Archive");
}

// An English program whose archive is a small disk of its own (256 KiB), for filling it up.
struct ProgramOnASmallArchive {
  zeph::test::LanguageGuard language{1};
  zeph::test::ProgramFolder folder;
  SmallDisk archive{256, EnglishFolderWithArchive(folder)};
};

// What the close would ask: a close event of the main window that puts a question.
struct QuestionAtClose : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close)
      answer = zeph::platform::MessageBoxA("Save the stress test?", "Message!", zeph::platform::MB_YESNO);
    return false;
  }
  int answer = 0;
};

}  // namespace

TEST_F(UnattendedExit, ABackupThatDoesNotFitIsToldAtTheNextStartNotAtTheClose) {
  folder.write("Config.TXT", QByteArray("Language=English\r\n").repeated(20));
  QDir().mkpath(folder.file("Archive/DBArchive"));
  SmallDisk archive(64, folder.file("Archive/DBArchive"));
  if (!archive.mounted()) GTEST_SKIP() << archive.skipReason().toStdString();
  const QByteArray goodCopy = QByteArray("Language=Bulgarian\r\n").repeated(30);
  ASSERT_TRUE(zeph::platform::writeFileAtomically(archive.file("Config.TXT"), goodCopy));
  ASSERT_TRUE(archive.fillLeaving(0));

  EXPECT_EQ(RunProgram(false), QString());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(archive.read("Config.TXT"), goodCopy);
  EXPECT_EQ(archive.entries(), QStringList{"Config.TXT"});

  archive.makeRoom();
  const QString told = RunProgram(false);
  EXPECT_TRUE(told.startsWith("When the program last closed:\nThe backup copy cannot be written: " +
                              archive.file("Config.TXT") + ": "))
      << told.toStdString();
  EXPECT_EQ(archive.read("Config.TXT"), folder.read("Config.TXT")) << "this close had room";
  EXPECT_EQ(RunProgram(false), QString()) << "told once";
}

TEST_F(UnattendedExit, ASignalAnswersWhatTheCloseAsksAndTheNextStartTellsIt) {
  QuestionAtClose question;
  RunProgram(true, [&question] { Form1->installEventFilter(&question); });
  EXPECT_EQ(question.answer, zeph::platform::IDNO);
  EXPECT_TRUE(dialogs.messages.empty()) << "no box was put up";
  EXPECT_EQ(&zeph::platform::dialogs(), &dialogs) << "the program's own dialogs again after its end";

  EXPECT_EQ(RunProgram(false), "When the program last closed:\nSave the stress test?") << "the text without its title";
}

// A note of its own that the start cannot read (its rights let nobody read it) is told in the interface
// language instead of its lines, and stays as it was through the whole run, a close with something to
// note included: a later start that can read it tells what it holds.
TEST_F(UnattendedExit, ANoteThatCannotBeReadIsToldAndStaysAsItIs) {
  const struct {
    const char* language;
    const char* told;
  } languages[] = {{"English",
                    "The note of the program's last close cannot be read: %1: permission denied (the rights of the "
                    "file or folder). It stays as it is: the program writes nothing into it until the next start"},
                   {"Bulgarian",
                    "Бележката от последното затваряне на програмата не може да бъде прочетена: %1: няма разрешение "
                    "за достъп (правата на файла или папката). Тя остава, каквато е: програмата не пише в нея до "
                    "следващото стартиране"}};
  const QString note = folder.file(zeph::shell::kExitNoteFile);
  for (const auto& [language, told] : languages) {
    SCOPED_TRACE(language);
    folder.write("Config.TXT", QByteArray("Language=") + language + "\r\n");
    ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {"The backup copy cannot be written"}));
    const QByteArray before = folder.read(zeph::shell::kExitNoteFile);
    ASSERT_TRUE(QFile::setPermissions(note, {}));
    QString shown;
    {
      const zeph::test::WithoutFileRights restricted;
      if (!restricted.active()) GTEST_SKIP() << restricted.skipReason().toStdString();
      QuestionAtClose question;  // answered by the close, which notes it
      shown = RunProgram(true, [&question] { Form1->installEventFilter(&question); });
      EXPECT_EQ(question.answer, zeph::platform::IDNO);
    }
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(told).arg(note))) << shown.toStdString();
    EXPECT_EQ(folder.read(zeph::shell::kExitNoteFile), before) << "byte for byte";
    ASSERT_TRUE(QFile::setPermissions(note, QFile::ReadOwner | QFile::WriteOwner));
    const QString toldLater = RunProgram(false);
    EXPECT_TRUE(toldLater.endsWith(":\nThe backup copy cannot be written")) << toldLater.toStdString();
  }
}

namespace {

// The analysis window opened on record 100 as "Petrov ID 7.dat", and one of its beats made a VES on
// the strip, as the reviewer does it (its sample into `edited` when given).
void OpenAndEditAnalysis(const zeph::test::ProgramFolder& folder, std::int64_t* edited = nullptr) {
  for (const char* name : {"ECG11.dat", "ECG21.dat"}) {
    QFile in(zeph::test::testDataPath(QString("mitdb100/") + name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    folder.write(QString("data/watch/") + name, in.readAll());
  }
  Form1->StudyFileName = "Petrov ID 7.dat";
  SigAnalyse->show();
  SigAnalyse->resize(1400, 900);
  SigAnalyse->Timer1Timer();
  ASSERT_TRUE(Form1->Analysis.RecordLoaded);
  const auto& marks = Form1->Analysis.MarkStream;
  const std::int64_t position = SigAnalyse->Review.Strip.Position;
  const auto beat = std::find(marks.begin() + position + 100, marks.end(), zeph::ecganalysis::kCodeNn) - marks.begin();
  const QRect plot = SigAnalyse->Chart2->PlotRect();
  const int x = plot.left() + static_cast<int>((beat - position) / SigAnalyse->Review.Strip.Decimation);
  QTest::mouseClick(SigAnalyse->Chart2, Qt::LeftButton, {}, QPoint(x, plot.top() + plot.height() / 4));
  ASSERT_EQ(marks[beat], zeph::ecganalysis::kCodePicked);
  QTest::keyClick(SigAnalyse, Qt::Key_V);
  ASSERT_EQ(marks[beat], zeph::ecganalysis::kCodeVes);
  if (edited) *edited = beat;
}

}  // namespace

// The analysis window saves its file when the program closes. With the disk full, a signal's close
// asks nobody and waits for nothing: the note tells why the file could not be written and names the
// study whose edits were lost, each a line of its own without the notice's title. File → Exit asks
// (the scripted dialogs take the answer that lets the close go on: close without saving), and the note
// names the study. The backups' failures are noted with them.
TEST(UnattendedExitOfTheAnalysis, AnAnalysisThatCannotBeSavedIsToldAtTheNextStart) {
  enum class End { Signal, Exit };
  for (const End end : {End::Signal, End::Exit}) {
    ProgramOnASmallArchive program;
    if (!program.archive.mounted()) GTEST_SKIP() << program.archive.skipReason().toStdString();
    const zeph::test::ProgramFolder& folder = program.folder;
    SmallDisk& archive = program.archive;
    zeph::test::ScriptedDialogs dialogs;
    RunProgram(end == End::Signal, [&] {
      OpenAndEditAnalysis(folder);
      ASSERT_TRUE(archive.fillLeaving(0));
      if (end == End::Exit) Form1->MenuItem("Exit1")->trigger();
    });
    const QString path = folder.file("Archive/Petrov ID 7.spl");
    const QString cannotBeWritten = "The analysis file " + path + " cannot be written: no space left on the disk";
    if (end == End::Signal) {
      EXPECT_TRUE(dialogs.messages.empty()) << "no box was put up";
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1u) << "the question of the close";
      EXPECT_EQ(dialogs.messages[0].text, cannotBeWritten);
    }
    EXPECT_FALSE(folder.exists("Archive/Petrov ID 7.spl"));

    archive.makeRoom();
    const QString told = RunProgram(false);
    EXPECT_TRUE(told.startsWith("When the program last closed:\n")) << told.toStdString();
    const QStringList lines = told.split('\n');
    // Only where nobody answered does the note tell why the file was not written.
    EXPECT_EQ(lines.filter("The analysis file").size(), end == End::Signal ? 1 : 0) << told.toStdString();
    EXPECT_EQ(lines.contains(cannotBeWritten), end == End::Signal) << told.toStdString();
    EXPECT_TRUE(lines.contains("The analysis of the study " + folder.file("data/Petrov ID 7.dat") +
                               " was not saved: its edits since the last save are lost."))
        << told.toStdString();
    EXPECT_TRUE(told.contains("The backup copy cannot be written: ")) << told.toStdString();
  }
}

// The reviewer left the close's question unanswered and the session ends: the signal ends the program
// through its close, which waits for nothing, and the note names the study once.
TEST(UnattendedExitOfTheAnalysis, ASignalWhileTheCloseAsksEndsTheProgram) {
  ProgramOnASmallArchive program;
  if (!program.archive.mounted()) GTEST_SKIP() << program.archive.skipReason().toStdString();
  const zeph::test::ProgramFolder& folder = program.folder;
  SmallDisk& archive = program.archive;
  zeph::platform::QtDialogs boxes;
  zeph::platform::InstalledDialogs real(boxes);
  QString asked;
  bool endedByTheSignal = false;
  QTimer sessionEnd;
  QObject::connect(&sessionEnd, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !asked.isEmpty()) return;
    asked = box->text();
    std::raise(SIGTERM);
  });
  RunProgram(false, [&] {
    OpenAndEditAnalysis(folder);
    ASSERT_TRUE(archive.fillLeaving(0));
    sessionEnd.start(0);
    Form1->MenuItem("Exit1")->trigger();
    endedByTheSignal = Form1->closing();
  });
  sessionEnd.stop();
  EXPECT_TRUE(asked.startsWith("The analysis file ")) << asked.toStdString();
  EXPECT_TRUE(endedByTheSignal) << "the close went on when the question was left unanswered";
  EXPECT_EQ(&zeph::platform::dialogs(), &boxes) << "the dialogs of the screen again after the end";
  EXPECT_FALSE(folder.exists("Archive/Petrov ID 7.spl"));
  archive.makeRoom();
  EXPECT_EQ(zeph::shell::takeExitNote(folder.path()).filter(folder.file("data/Petrov ID 7.dat")),
            QStringList{"The analysis of the study " + folder.file("data/Petrov ID 7.dat") +
                        " was not saved: its edits since the last save are lost."});
}

// A folder under the note's name can be neither read nor replaced: the start tells so, as it tells of a
// note it cannot read, and leaves it.
TEST_F(UnattendedExit, AFolderUnderTheNotesNameIsTold) {
  const QString note = folder.file(zeph::shell::kExitNoteFile);
  ASSERT_TRUE(QDir().mkpath(note));
  const QString told = RunProgram(false);
  EXPECT_TRUE(told.startsWith("The note of the program's last close cannot be read: " + note +
                              ": it is a folder, not a file. It stays as it is"))
      << told.toStdString();
  EXPECT_TRUE(QFileInfo(note).isDir());
}

// A hard link at the note's name leads to a file outside the working folder: the start neither shows
// that file's text as the note nor writes over it.
TEST_F(UnattendedExit, AHardLinkedNoteLeavesTheFileOutsideAsItWas) {
  QTemporaryDir elsewhere;
  const QString outside = elsewhere.filePath("diary.txt");
  const QByteArray outsideText = "Somebody's own notes\nnot a note of the program\n";
  QFile diary(outside);
  ASSERT_TRUE(diary.open(QIODevice::WriteOnly) && diary.write(outsideText) == outsideText.size());
  diary.close();
  ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(folder.file("zeph-exit.txt")).constData()), 0);

  EXPECT_EQ(RunProgram(false), QString());
  ASSERT_TRUE(diary.open(QIODevice::ReadOnly));
  EXPECT_EQ(diary.readAll(), outsideText);
  EXPECT_EQ(diary.size(), outsideText.size());
  diary.close();
  EXPECT_EQ(QFileInfo(folder.file("zeph-exit.txt")).size(), zeph::shell::kExitNoteSize) << "a note of its own now";
}

// The next start shows the whole note, every failure with its file and reason, in a notice that grows
// with it and scrolls beyond the room the screen gives it.
TEST_F(UnattendedExit, TheNextStartShowsTheWholeNote) {
  QStringList failures;
  for (const char* file : {"Archive/DBArchive/VK17Pat.db", "Archive/DBArchive/Config.TXT", "Archive/Petrov ID 7.spl"})
    failures << QString("The backup copy cannot be written: %1: No space left on device").arg(folder.file(file));
  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), failures));
  bool whole = false;
  QSize size;
  const QString told = RunProgram(false, [&] {
    const NoticeText* text = MessageForm->Panel1;
    whole = text->height() >= text->heightForWidth(text->width());
    size = MessageForm->size();
  });
  EXPECT_EQ(told, "When the program last closed:\n" + failures.join('\n'));
  EXPECT_TRUE(whole) << "every line of the note can be read in the notice";
  EXPECT_GT(size.width() * size.height(), 420 * 130) << "larger than the window of a short notice";
}

namespace {

// The session manager at a logout, as Qt's session management delivers it: first its request for the
// work, through the application's own session manager, then its quit, sent to the application.
void SessionManagerAsksForTheWork() {
  auto* manager = qApp->findChild<QSessionManager*>();
  ASSERT_NE(manager, nullptr);
  emit qApp->commitDataRequest(*manager);
}

void SessionManagerEndsTheSession() {
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &quit);
}

// The mark the analysis file of `record` holds for `sample`.
std::uint8_t SavedMark(const QString& path, const zeph::ecganalysis::AnalysisEngineState& record, std::int64_t sample) {
  zeph::ecganalysis::AnalysisEngineState read = record;
  std::fill(read.MarkStream.begin(), read.MarkStream.end(), 0);
  if (zeph::ecganalysis::ReadAnalysisFile(path, read).damage != zeph::ecganalysis::AnalysisFileDamage::None) return 0;
  return read.MarkStream[static_cast<std::size_t>(sample)];
}

}  // namespace

// A logout first asks for the work: the analysis window saves the edit, asks nothing and stays as it
// is, since the logout may yet be cancelled. The session manager's quit then ends the program through
// its close, which asks nothing either; the next start has nothing to tell.
TEST(SessionEnd, TheRequestForTheWorkSavesTheAnalysisAndTheQuitEndsTheProgram) {
  const zeph::test::LanguageGuard language{1};
  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
  folder.write("Config.TXT", "Language=English\r\n");
  const QString path = folder.file("Archive/Petrov ID 7.spl");
  std::int64_t edited = 0;
  bool windowStayed = false, endedByTheQuit = false;
  RunProgram(false, [&] {
    OpenAndEditAnalysis(folder, &edited);
    SessionManagerAsksForTheWork();
    EXPECT_EQ(SavedMark(path, Form1->Analysis, edited), zeph::ecganalysis::kCodeVes) << "saved at the request";
    windowStayed = SigAnalyse->isVisible() && !Form1->closing();
    SessionManagerEndsTheSession();
    endedByTheQuit = Form1->closing();
  });
  EXPECT_TRUE(windowStayed);
  EXPECT_TRUE(endedByTheQuit);
  EXPECT_TRUE(dialogs.messages.empty()) << "no box was put up";
  EXPECT_EQ(RunProgram(false), QString());
}

// On a full disk the request for the work writes the note at once: the failure and the study whose
// edits would be lost, told at the next start even if the session then ends the program without its
// close. Where the session ends through its close, the close's note says the same, once. Where the
// logout was cancelled and the reviewer closes later with room on the disk, the edits are saved and
// the next start has nothing to tell.
TEST(SessionEnd, WhatCannotBeSavedIsInTheNoteBeforeTheSessionEnds) {
  enum class Then { SessionEnds, ReviewerClosesWithRoom };
  for (const Then then : {Then::SessionEnds, Then::ReviewerClosesWithRoom}) {
    SCOPED_TRACE(then == Then::SessionEnds ? "the session ends" : "the reviewer closes with room");
    ProgramOnASmallArchive program;
    if (!program.archive.mounted()) GTEST_SKIP() << program.archive.skipReason().toStdString();
    const zeph::test::ProgramFolder& folder = program.folder;
    SmallDisk& archive = program.archive;
    zeph::test::ScriptedDialogs dialogs;
    const QString path = folder.file("Archive/Petrov ID 7.spl");
    const QString cannotBeWritten = "The analysis file " + path + " cannot be written: no space left on the disk";
    const QString lost = "The analysis of the study " + folder.file("data/Petrov ID 7.dat") +
                         " was not saved: its edits since the last save are lost.";
    std::int64_t edited = 0;
    zeph::ecganalysis::AnalysisEngineState record;
    QByteArray noteAtTheRequest;
    RunProgram(false, [&] {
      OpenAndEditAnalysis(folder, &edited);
      record = Form1->Analysis;
      ASSERT_TRUE(archive.fillLeaving(0));
      SessionManagerAsksForTheWork();
      noteAtTheRequest = folder.read(zeph::shell::kExitNoteFile);
      EXPECT_TRUE(SigAnalyse->isVisible());
      if (then == Then::SessionEnds) {
        SessionManagerEndsTheSession();
      } else {
        archive.makeRoom();
      }
    });
    EXPECT_TRUE(dialogs.messages.empty()) << "no box was put up";
    EXPECT_TRUE(noteAtTheRequest.contains(cannotBeWritten.toUtf8())) << noteAtTheRequest.left(400).toStdString();
    EXPECT_TRUE(noteAtTheRequest.contains(lost.toUtf8())) << noteAtTheRequest.left(400).toStdString();
    archive.makeRoom();
    const QStringList told = zeph::shell::takeExitNote(folder.path());
    if (then == Then::SessionEnds) {
      EXPECT_EQ(told.filter(cannotBeWritten).size(), 1) << told.join('\n').toStdString();
      EXPECT_EQ(told.filter(lost).size(), 1) << told.join('\n').toStdString();
      EXPECT_FALSE(QFileInfo::exists(path));
    } else {
      EXPECT_EQ(told.join('\n').toStdString(), "") << "the note of the request is gone with the close";
      EXPECT_EQ(SavedMark(path, record, edited), zeph::ecganalysis::kCodeVes);
    }
  }
}

namespace {

// Whether the process has its own handler for SIGTERM: then the program is up and a signal ends it
// through its close.
bool catchesTermination(qint64 pid) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
  }
  return false;
}

// Starts the program in `folder`, waits until it is up and sends it SIGTERM. True when it ended by
// itself; a program still up after two minutes is killed and counts as hung.
bool StartAndTerminate(const QString& folder) {
  QProcess program;
  program.setWorkingDirectory(folder);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(ZEPH_PROGRAM, {});
  if (!program.waitForStarted()) return false;
  while (program.state() == QProcess::Running && !catchesTermination(program.processId()))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  if (!program.waitForFinished(120000)) {
    program.kill();
    program.waitForFinished();
    return false;
  }
  return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

}  // namespace

// The session ends while the working folder is full: the program ends by itself, its backup copy of
// the settings stays as the last close left it, no temporary file stays, and the next start is told.
TEST(ProgramOnAFullDisk, ASignalEndsItAndThePreviousFilesStay) {
  SmallDisk disk(1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  QFile settings(disk.file("Config.TXT"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly) && settings.write("Language=English\r\nClinic Name=Sofia\r\n") > 0);
  settings.close();
  ASSERT_TRUE(StartAndTerminate(disk.path())) << "a first session with room";
  QFile copy(disk.file("Archive/DBArchive/Config.TXT"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  const QByteArray previousCopy = copy.readAll();
  copy.close();
  ASSERT_TRUE(previousCopy.contains("Sofia"));

  ASSERT_TRUE(settings.open(QIODevice::WriteOnly) && settings.write("Language=English\r\nClinic Name=Plovdiv\r\n") > 0);
  settings.close();
  ASSERT_TRUE(disk.fillLeaving(0));
  EXPECT_TRUE(StartAndTerminate(disk.path())) << "the program hung or failed on its close";
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), previousCopy);
  EXPECT_EQ(disk.entries("Archive/DBArchive"), QStringList{"Config.TXT"});
  const QStringList note = zeph::shell::takeExitNote(disk.path());
  ASSERT_EQ(note.size(), 1);
  EXPECT_TRUE(note[0].contains(disk.file("Archive/DBArchive/Config.TXT") + ": ")) << note[0].toStdString();
}

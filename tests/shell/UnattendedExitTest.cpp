// The program's close never waits for a click: what it cannot do is logged and told as a notice at the
// next start, a termination signal answers whatever the close would ask, and on a full working folder
// the program still ends and keeps the previous files.
#include "platform/Dialogs.h"
#include "platform/core/FileCopy.h"
#include "shell/Forms.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/core/ExitNote.h"
#include "support/ScriptedDialogs.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/core/SmallDisk.h"

#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <signal.h>
#include <thread>

using zeph::test::SmallDisk;

namespace {

// One run of the program: its forms created, `whileUp` run once the main window is up, then the
// main window closed (by the user, or by a termination signal). Returns the notice shown at start.
QString RunProgram(bool bySignal, const std::function<void()>& whileUp = {}) {
  QString notice;
  RunApplication([&] {
    CreateForms();
    QTimer::singleShot(0, [&, bySignal] {
      if (MessageForm->isVisible()) notice = MessageForm->Panel1->text();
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

  EXPECT_EQ(RunProgram(false), "When the program last closed:\nMessage!: Save the stress test?");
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

/*
 * Checks how the main form starts an external recording-analysis library. Pure rules come first:
 * when an archive counts as stale, and how it is named after the study file. The launch tests load
 * a fake library through dlopen and read its call counters, the last parameter block and the last
 * text slots. SetUp points the library variable at the fake, resets the fake with a callback that
 * records Timer1's state, names the study file and starts Timer1. Each test writes an archive with
 * a chosen modification time to choose between the fresh path and the stale path.
 */
#include "ecganalysis/engine/ClosedLibrary.h"
#include "online/ShowProgress.h"
#include "platform/StatusBar.h"
#include "platform/core/Cp1251.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "support/SmallCardStudy.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QRadioButton>

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

namespace {

// The fake library's recording functions, reached through the same loaded library.
struct FakeLibrary {
  // dlopen on a path that is already loaded returns the same loaded image, so these entry points
  // read the counters that the code under test updates.
  FakeLibrary() {
    handle = dlopen(ZEPH_RECORDING_ANALYSIS_LIBRARY, RTLD_NOW);
    reset = reinterpret_cast<void (*)(void (*)(void*))>(dlsym(handle, "FakeReset"));
    initCount = reinterpret_cast<int (*)()>(dlsym(handle, "FakeInitCount"));
    showCount = reinterpret_cast<int (*)()>(dlsym(handle, "FakeShowCount"));
    lastBlock = reinterpret_cast<const AnalysisParamsBlock* (*)()>(dlsym(handle, "FakeLastBlock"));
    lastText = reinterpret_cast<const char* (*)(int)>(dlsym(handle, "FakeLastText"));
  }
  // dlclose only drops this reference to the library.
  ~FakeLibrary() { dlclose(handle); }
  void* handle;
  void (*reset)(void (*)(void*));
  int (*initCount)();
  int (*showCount)();
  const AnalysisParamsBlock* (*lastBlock)();
  const char* (*lastText)(int);
};

// The flag starts true, so a false value after a launch proves the callback ran while Timer1 was
// stopped.
bool timerActiveDuringShow = true;
void recordTimer(void* mainForm) { timerActiveDuringShow = static_cast<TForm1*>(mainForm)->Timer1->isActive(); }

class ClosedLibraryLaunchTest : public ::testing::Test {
 protected:
  // Setting the variable before the reset keeps every launch in the test on the fake library.
  void SetUp() override {
    qputenv(kAnalysisLibraryVariable, ZEPH_RECORDING_ANALYSIS_LIBRARY);
    fake.reset(&recordTimer);
    f().StudyFileName = window.folder.file("data/Ivan.dat");
    f().Timer1->start();
  }
  // The variable is removed so that a later test does not inherit the fake library's path.
  void TearDown() override { qunsetenv(kAnalysisLibraryVariable); }
  TForm1& f() { return window.form(); }
  QString archive() const { return window.folder.file("Archive/Ivan.dat.tvx"); }
  // Only the modification time matters for staleness, so the content is a placeholder.
  void writeArchive(const QDateTime& date) {
    window.folder.write("Archive/Ivan.dat.tvx", "results");
    QFile file(archive());
    file.open(QIODevice::ReadWrite);
    file.setFileTime(date, QFileDevice::FileModificationTime);
  }
  zeph::test::ImportWindow window;
  FakeLibrary fake;
};

}  // namespace

// Only dates earlier in the same year as the cut-off day count as stale. The cut-off day itself,
// later days, an earlier year and an invalid QDate are all fresh.
TEST(ClosedLibraryRules, ArchiveDatedBefore30September2003IsStale) {
  struct Case { QDate date; bool stale; } cases[] = {
      {QDate(2003, 9, 29), true},  {QDate(2003, 1, 1), true},   {QDate(2003, 8, 31), true},
      {QDate(2003, 9, 30), false}, {QDate(2003, 12, 1), false}, {QDate(2002, 5, 5), false},
      {QDate(2004, 1, 1), false},  {QDate(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(archiveIsStale(c.date), c.stale) << c.date.toString().toStdString();
}

// The name is the last path component plus ".tvx", whether '/' or '\\' separates the parts or
// there is no folder at all.
TEST(ClosedLibraryRules, ArchiveIsNamedAfterTheStudyFile) {
  EXPECT_EQ(archiveFileName("/home/u/data/Ivan.dat"), "Ivan.dat.tvx");
  EXPECT_EQ(archiveFileName("C:\\zeph\\data\\A.dat"), "A.dat.tvx");
  EXPECT_EQ(archiveFileName("B.dat"), "B.dat.tvx");
}

// A fresh archive goes straight to the library window, shown once. Timer1 is stopped during the
// show and running again afterwards, the archive is kept and the panel stays hidden.
TEST_F(ClosedLibraryLaunchTest, FreshArchiveOpensTheLibraryWindowWithTheTimerStopped) {
  writeArchive(QDateTime(QDate(2003, 9, 30), QTime(12, 0)));
  timerActiveDuringShow = true;
  f().ECGAnalysis2Click();
  EXPECT_EQ(fake.showCount(), 1);
  EXPECT_FALSE(timerActiveDuringShow);
  EXPECT_TRUE(f().Timer1->isActive());
  EXPECT_TRUE(QFileInfo::exists(archive()));
  EXPECT_TRUE(f().Panel3.frame->isHidden());
}

// A stale archive is deleted and the processing panel is shown, centred horizontally in Client.
TEST_F(ClosedLibraryLaunchTest, StaleOrMissingArchiveShowsTheProcessingPanel) {
  writeArchive(QDateTime(QDate(2003, 9, 29), QTime(12, 0)));
  f().ECGAnalysis2Click();
  EXPECT_FALSE(QFileInfo::exists(archive()));
  EXPECT_FALSE(f().Panel3.frame->isHidden());
  EXPECT_EQ(f().Panel3.frame->x(), f().Client->x() + (f().Client->width() - 289) / 2);
  // After the panel is closed, a second launch finds no archive and shows the panel again. The
  // library window is never shown on this path.
  f().SpeedButton18Click();
  f().ECGAnalysis2Click();
  EXPECT_FALSE(f().Panel3.frame->isHidden());
  EXPECT_EQ(fake.showCount(), 0);
}

// Config.TXT is deleted before Start, so its absence afterwards proves that an unchanged library
// choice skips the save.
TEST_F(ClosedLibraryLaunchTest, StartSavesTheSettingsOnlyWhenTheLibraryChoiceChanged) {
  writeArchive(QDateTime::currentDateTime());
  f().Panel3.CheckBox1->setChecked(false);
  f().ECGAnalysis2Click();  // remembers the choice at open
  QFile::remove(window.folder.file("Config.TXT"));
  f().SpeedButton19Click();
  EXPECT_FALSE(window.folder.exists("Config.TXT"));
  EXPECT_FALSE(QFileInfo::exists(archive()));
  // A single init and two shows are expected: one show at the fresh-archive launch and one after
  // Start.
  EXPECT_EQ(fake.initCount(), 1);
  EXPECT_EQ(fake.showCount(), 2);

  // PreAnalyse reopens the panel. The changed check box and the second radio button must reach the
  // block, the settings file and AlarmLimits.
  f().PreAnalyse1Click();
  f().Panel3.CheckBox1->setChecked(true);
  f().Panel3.RadioButton2->setChecked(true);
  f().SpeedButton19Click();
  EXPECT_TRUE(window.folder.read("Config.TXT").contains("Use VES Library =1"));
  EXPECT_EQ(+fake.lastBlock()->UseVesLibrary, 1);  // + reads the packed field by value
  EXPECT_EQ(+fake.lastBlock()->AutoMode, 0);
  EXPECT_EQ(f().AlarmLimits.UseVesLibrary.value, 1);
  EXPECT_TRUE(f().Panel3.frame->isHidden());
}

// Cancel is queued as the answer to the one confirmation box, and then nothing changes: the panel
// stays hidden, the archive stays and Timer1 keeps running.
TEST_F(ClosedLibraryLaunchTest, PreAnalyseCancelLeavesArchiveAndPanel) {
  writeArchive(QDateTime::currentDateTime());
  window.dialogs.messageAnswers.push_back(zeph::platform::IDCANCEL);
  f().PreAnalyse1Click();
  ASSERT_EQ(window.dialogs.messages.size(), 1u);
  EXPECT_EQ(window.dialogs.messages[0].caption, "Attention !!!");
  EXPECT_TRUE(window.dialogs.messages[0].flags & zeph::platform::MB_DEFBUTTON2) << "Cancel is the default answer";
  EXPECT_TRUE(f().Panel3.frame->isHidden());
  EXPECT_TRUE(QFileInfo::exists(archive()));
  EXPECT_TRUE(f().Timer1->isActive());
}

// Moving from (10,5) to (25,-3) shifts the panel by (15,-8). The move after the button is released
// must not shift it.
TEST_F(ClosedLibraryLaunchTest, DraggingTheTitleMovesThePanelByTheMouseMovement) {
  const QPoint start = f().Panel3.frame->pos();
  f().Label2MouseDown(10, 5);
  f().Label2MouseMove(25, -3);
  f().Label2MouseUp();
  f().Label2MouseMove(100, 100);
  EXPECT_EQ(f().Panel3.frame->pos(), start + QPoint(15, -8));
}

// The missing path ends in a message while Timer1 keeps running. A bare file name also fails at
// Start, with a second message and no init.
TEST_F(ClosedLibraryLaunchTest, AbsentLibraryEndsInAMessage) {
  qputenv(kAnalysisLibraryVariable, window.folder.file("missing/libvitdll.so").toLocal8Bit());
  writeArchive(QDateTime::currentDateTime());
  f().ECGAnalysis2Click();
  ASSERT_EQ(window.dialogs.messages.size(), 1u);
  EXPECT_TRUE(window.dialogs.messages[0].text.contains("not available"));
  EXPECT_TRUE(f().Timer1->isActive());
  qputenv(kAnalysisLibraryVariable, "libvitdll.so");
  f().SpeedButton19Click();
  EXPECT_EQ(window.dialogs.messages.size(), 2u);
  EXPECT_EQ(fake.initCount(), 0);
}

// Language 0 picks the lead line, and the detail still names the configured path.
TEST_F(ClosedLibraryLaunchTest, TheMessageOfAnAbsentLibraryLeadsInTheUsersLanguage) {
  qputenv(kAnalysisLibraryVariable, window.folder.file("missing/libvitdll.so").toLocal8Bit());
  writeArchive(QDateTime::currentDateTime());
  window.language.set(0);
  f().ECGAnalysis2Click();
  ASSERT_EQ(window.dialogs.messages.size(), 1u);
  EXPECT_TRUE(window.dialogs.messages[0].text.startsWith(QString::fromUtf8("Пълният анализ не е достъпен.")));
  EXPECT_TRUE(window.dialogs.messages[0].text.contains("missing/libvitdll.so")) << "the detail names the path";
}

// A language switch hands the block to the library again: its absence is told in the status bar with
// the message box's lead line and the detail with the path, all in the language switched to.
TEST_F(ClosedLibraryLaunchTest, AnAbsentLibraryIsToldInTheInterfaceLanguageAtEveryLanguageSwitch) {
  // Each menu switch rebuilds the status note as the lead line, a space and the detail. The
  // message box puts the lead first, followed by a line break. The repeated Bulgarian entry checks
  // that switching back works as well.
  qputenv(kAnalysisLibraryVariable, window.folder.file("missing/libvitdll.so").toLocal8Bit());
  writeArchive(QDateTime::currentDateTime());
  const struct {
    const char* menuItem;
    const char* lead;
    const char* detail;
  } switches[] = {
      {"BulgarianLg", "Пълният анализ не е достъпен.", "Библиотеката за анализ не е достъпна: %1 не съществува."},
      {"EnglishLg", "The full analysis is not available.", "The analysis library is not available: %1 does not exist."},
      {"BulgarianLg", "Пълният анализ не е достъпен.", "Библиотеката за анализ не е достъпна: %1 не съществува."},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.menuItem);
    f().MenuItem(s.menuItem)->trigger();
    const QString note = f().StatusBar1->NoteText();
    EXPECT_EQ(note, QString::fromUtf8(s.lead) + " " +
                        QString::fromUtf8(s.detail).arg(window.folder.file("missing/libvitdll.so")));
    window.dialogs.messages.clear();
    f().ECGAnalysis2Click();
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_TRUE(window.dialogs.messages[0].text.startsWith(QString::fromUtf8(s.lead) + "\n")) << "the message box's lead";
  }
}

// With the variable unset, only the application directory is searched, so the copy in the working
// folder is ignored and the message names that directory's file.
TEST_F(ClosedLibraryLaunchTest, ALibraryLeftInTheWorkingFolderIsNeverLoaded) {
  qunsetenv(kAnalysisLibraryVariable);
  ASSERT_TRUE(QFile::copy(ZEPH_RECORDING_ANALYSIS_LIBRARY, window.folder.file("libvitdll.so")));
  writeArchive(QDateTime::currentDateTime());
  f().ECGAnalysis2Click();
  ASSERT_EQ(window.dialogs.messages.size(), 1u);
  EXPECT_TRUE(window.dialogs.messages[0].text.contains("not available")) << "only the installation folder is searched";
  EXPECT_TRUE(window.dialogs.messages[0].text.contains(QCoreApplication::applicationDirPath() + "/libvitdll.so"));
}

TEST_F(ClosedLibraryLaunchTest, ExtractionHandsThePatientToTheLibrary) {
  zeph::recorder::StudyPatient patient;
  patient.name = QString::fromUtf8("Иван Петров");
  patient.pacemaker = 'Y';
  patient.sex = '1';
  patient.weight = "82";
  patient.height = "178";
  patient.idNumber = "317";
  patient.birthDate = "05/11/49";
  // The study file is a 150-byte encoded header followed by a small card image, extracted through
  // the scripted open answer.
  const auto header = zeph::recorder::encodeStudyHeader(patient, 26);
  QByteArray study(reinterpret_cast<const char*>(header.data()), 150);
  study += zeph::test::smallCardImage();
  window.folder.write("data/Ivan.dat", study);
  f().ClinicName = "Clinic";
  f().EventLimits.SveLimit.value = 12;
  f().EventLimits.PauseLimit.value = 2.5f;
  window.dialogs.openAnswers.push_back(window.folder.file("data/Ivan.dat"));
  f().BitBtn5Click();

  // The block carries the numeric fields: ID 317, the limits, and pacemaker 'Y' as 1. The texts
  // come back by slot: the name in CP1251 at slot 0, sex '1' as "Male" at slot 1, the clinic at
  // slot 6 and the study path at slot 8.
  ASSERT_EQ(fake.initCount(), 1);
  const AnalysisParamsBlock& b = *fake.lastBlock();
  EXPECT_EQ(+b.PatientId, 317);
  EXPECT_EQ(+b.Language, 1);
  EXPECT_EQ(+b.SveLimit, 12);
  EXPECT_FLOAT_EQ(+b.PauseLimit, 2.5f);
  EXPECT_EQ(+b.Pacemaker, 1);
  EXPECT_EQ(+b.PatientName, 0u);
  EXPECT_EQ(QByteArray(fake.lastText(0)), zeph::platform::toCp1251(patient.name));
  EXPECT_STREQ(fake.lastText(1), "Male");
  EXPECT_STREQ(fake.lastText(6), "Clinic");
  EXPECT_EQ(QString::fromLocal8Bit(fake.lastText(8)), window.folder.file("data/Ivan.dat"));
  EXPECT_TRUE(window.folder.exists("data/watch/ECG11.dat"));
  EXPECT_TRUE(f().MenuItem("ECGHolterAnalysis1")->isEnabled());
}

// Across both calls the library is initialised once. The block then carries language 0 together
// with the tachycardia limit set before, and slots 7 and 8 hold the base folder and the study file
// name.
TEST_F(ClosedLibraryLaunchTest, LanguageSwitchHandsTheBlockAgain) {
  f().EventLimits.TachycardiaLimit.value = 140;
  f().LimitsToLibrary();
  f().LanguageToLibrary(0);
  ASSERT_EQ(fake.initCount(), 1);
  EXPECT_EQ(+fake.lastBlock()->Language, 0);
  EXPECT_EQ(+fake.lastBlock()->TachyLimit, 140);
  EXPECT_EQ(QString::fromLocal8Bit(fake.lastText(7)), f().BaseFolder);
  EXPECT_EQ(QString::fromLocal8Bit(fake.lastText(8)), f().StudyFileName);
}

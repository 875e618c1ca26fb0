/*
 * Builds TForm1 by itself over a fresh program folder and checks what its construction and its
 * close do. The constructor creates the folder tree and clears study files from Archive/TMP and
 * stale PDF temporary files from the folders the settings list. It lays out the tool bar with only
 * the extract button enabled, reads Config.TXT for the language, the port and the clinic name, and
 * sets up the store and a suspended on-line thread. Closing the form deletes the watch channel
 * files, copies the patient table and the settings into Archive/DBArchive, and stops the on-line
 * thread. SaveLoadConfig(0) writes the settings that the next start reads back.
 */
#include "platform/core/Cp1251.h"
#include "recorder/RS_ONLine.h"
#include "shell/PVNMain.h"
#include "shell/core/Language.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFormStartup : public ::testing::Test {
 protected:
  // Each call builds a new main form in the current program folder; the unique_ptr destroys it at
  // the end of its scope.
  std::unique_ptr<TForm1> start() { return std::make_unique<TForm1>(); }
  // LanguageIndex starts each test at 0. Tests that start more than once call language.set(0)
  // again, so each start's language comes only from its file.
  zeph::test::LanguageGuard language{0};
  zeph::test::ProgramFolder folder;
};

// Lists a folder's names sorted by name, hidden ones included, without . and .., so a list
// comparison shows that nothing else is left.
QStringList entries(const QString& path) {
  return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST_F(MainFormStartup, AFirstStartCreatesTheFolderTreeAndClearsOnlyStudyFilesOfTheTemporaryFolder) {
  // Archive/TMP gets upper- and lower-case .dat files, a .Tvx, a folder named like a .dat, a
  // .dat.bak and a text file. Archive itself gets a .dat to show that only TMP is cleared.
  for (const char* name : {"Archive/TMP/a.dat", "Archive/TMP/B.DAT", "Archive/TMP/c.Tvx", "Archive/TMP/keep.txt",
                           "Archive/TMP/sub.dat/inner.dat", "Archive/TMP/d.dat.bak", "Archive/x.dat"}) {
    folder.write(name, "x");
  }
  auto form = start();
  for (const char* path : {"data", "data/watch", "data/StressTest", "Archive", "Archive/TMP", "Archive/DBArchive",
                           "Archive/Image"}) {
    EXPECT_TRUE(QFileInfo(folder.file(path)).isDir()) << path;
  }
  // Case is ignored and only files go: B.DAT is deleted, while the folder sub.dat with its content
  // and d.dat.bak, whose last suffix is .bak, stay.
  EXPECT_EQ(entries(folder.file("Archive/TMP")), (QStringList{"d.dat.bak", "keep.txt", "sub.dat"}));
  EXPECT_TRUE(folder.exists("Archive/TMP/sub.dat/inner.dat"));
  EXPECT_TRUE(folder.exists("Archive/x.dat"));
  EXPECT_EQ(QDir(form->BaseFolder), QDir(folder.path()));
  EXPECT_EQ(QDir(form->WatchFolder), QDir(folder.file("data/watch")));
}

// A killed PDF write leaves its temporary file beside the PDF, in a folder the user chose: the start
// deletes those of the folders the settings keep, once they are stale, and nothing else there.
TEST_F(MainFormStartup, AStartDeletesStaleTemporaryFilesOfPdfsInTheFoldersPdfsWereWrittenInto) {
  QTemporaryDir reports;  // a folder of the user's, not the program's
  for (const char* name : {"report.pdf.zeph-tmp-Ab3dE9", "fresh.pdf.zeph-tmp-Qw8rTy", "report.pdf"}) {
    QFile file(reports.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1 && file.flush());
    // The fresh file is 10 seconds old and the others an hour; only the hour-old temporary file
    // counts as stale.
    const qint64 age = QString(name).startsWith("fresh") ? 10 : 3600;
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
  }
  // The settings' PDF folder key makes this user folder one that the start sweeps.
  folder.write("Config.TXT", "Language=English\r\nPDF folder=" + reports.path().toUtf8() + "\r\n");
  auto form = start();
  EXPECT_EQ(form->PdfFolders, QStringList{reports.path()});
  // report.pdf is not a temporary file, and the fresh one is too young, so both stay.
  EXPECT_EQ(entries(reports.path()), (QStringList{"fresh.pdf.zeph-tmp-Qw8rTy", "report.pdf"}));
}

TEST_F(MainFormStartup, OnlyTheExtractButtonIsEnabled) {
  auto form = start();
  // The tool bar's buttons (the results list's own corner button is no tool button).
  const auto buttons = form->Client->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  // The buttons are counted only as direct children of Client.
  ASSERT_EQ(buttons.size(), 26);
  for (const QAbstractButton* button : buttons) {
    // BitBtn5 is the only enabled one.
    EXPECT_EQ(button->isEnabled(), button == form->BitBtn5) << button->objectName().toStdString();
  }
  // These five are built but hidden at the start.
  for (const QAbstractButton* button : {form->SpeedButton7, form->SpeedButton21, form->SpeedButton26,
                                       form->SpeedButton27, form->CloseOnLine_SpeedBtn}) {
    EXPECT_TRUE(button->isHidden());
  }
  EXPECT_FALSE(form->SpeedButton10->isChecked());
  EXPECT_FALSE(form->MenuItem("Graphics1")->isEnabled());
}

// A tool button without a picture or a text cannot be found by its user ("Run record" and the help
// button had neither), also in a working folder without the program's pictures.
TEST_F(MainFormStartup, EveryToolButtonShowsAPictureOrAText) {
  auto form = start();
  const auto buttons = form->Client->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  for (const QAbstractButton* button : buttons)
    EXPECT_TRUE(!button->text().isEmpty() || !button->icon().isNull()) << button->objectName().toStdString();
}

TEST_F(MainFormStartup, TheToolBarStandsInItsGroups) {
  auto form = start();
  const struct {
    QWidget* widget;
    int left, width;
  } places[] = {
      {form->BitBtn5, 0, 30},        {form->SpeedButton1, 33, 27},  {form->BitBtn1, 60, 27},
      {form->BitBtn2, 87, 27},       {form->BitBtn3, 114, 27},      {form->BitBtn4, 141, 27},
      {form->SpeedButton2, 171, 21}, {form->Edit1, 192, 113},       {form->SpeedButton3, 305, 22},
      {form->SpeedButton8, 330, 22}, {form->SpeedButton7, 330, 22}, {form->SpeedButton4, 352, 22},
      {form->SpeedButton21, 352, 22}, {form->SpeedButton5, 374, 22}, {form->SpeedButton6, 396, 22},
      {form->SpeedButton11, 421, 22}, {form->SpeedButton13, 443, 22}, {form->SpeedButton14, 465, 22},
      {form->SpeedButton12, 487, 22}, {form->SpeedButton17, 512, 22}, {form->SpeedButton16, 534, 22},
      {form->SpeedButton9, 556, 22},  {form->SpeedButton26, 556, 22}, {form->SpeedButton10, 578, 22},
      {form->SpeedButton27, 578, 22}, {form->SpeedButton15, 603, 22}, {form->Panel1, 628, -1},
  };
  // Each widget's left edge is fixed. Pairs at the same left, such as SpeedButton8 and
  // SpeedButton7, share a slot. Panel1's width of -1 means only its left is checked, since its
  // width follows the window.
  for (const auto& place : places) {
    EXPECT_EQ(place.widget->x(), place.left) << place.widget->objectName().toStdString();
    if (place.width > 0) {
      EXPECT_EQ(place.widget->width(), place.width) << place.widget->objectName().toStdString();
    }
  }
  form->show();
  form->resize(1000, 700);
  QCoreApplication::processEvents();
  // After the resize, with pending events processed, Panel1 stretches to 5 pixels short of
  // Client's right edge, and PatientPanelWidth follows its width.
  EXPECT_EQ(form->Panel1->x() + form->Panel1->width(), form->Client->width() - 5);
  EXPECT_EQ(form->PatientPanelWidth, form->Panel1->width());
}

TEST_F(MainFormStartup, StartValuesOfTheStore) {
  // The clinic name is written in CP1251 and must come back as the window title, so the program
  // decodes the settings in that code page.
  folder.write("Config.TXT", "COM Port:=COM5:\r\nClinic Name=" +
                                 zeph::platform::toCp1251(QStringLiteral("Кардиология")) + "\r\n");
  auto form = start();
  // The port mode isn't in the file and starts as 115200,n,8,1, while the port name comes from the
  // file.
  EXPECT_EQ(form->PortMode, "115200,n,8,1");
  EXPECT_EQ(form->DcbText, "115200,n,8,1");
  EXPECT_EQ(form->PortName, "COM5:");
  EXPECT_EQ(form->ComHandle, -1);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Кардиология"));
  EXPECT_EQ(form->PacemakerText, "No");
  EXPECT_EQ(form->AskForStudyFile, 1);
  EXPECT_EQ(form->StudyHeaderSize, 150);
  EXPECT_EQ(form->SoundMuted, 1);
  EXPECT_EQ(form->AlarmSoundsLeft, 1);
  EXPECT_EQ(form->ApnoeaSummary.AirflowThreshold, 9);
  EXPECT_EQ(form->ApnoeaSummary.EffortThreshold, 9);
  EXPECT_EQ(form->GrSpeedCode, (std::array<int, 5>{1, 1, 1, 1, 1}));
  for (const auto& stream : form->MemStreams) EXPECT_NE(stream, nullptr);
  EXPECT_NE(form->OnLineThread, nullptr);
  // The on-line thread exists but starts suspended once.
  EXPECT_EQ(form->OnLineThread->SuspendCount(), 1);
  EXPECT_EQ(form->StatusBar1->PanelCount(), 8);
}

TEST_F(MainFormStartup, TheMessagePanelSpeaksTheLanguageOfTheSettings) {
  const struct {
    QByteArray config;
    std::int16_t languageIndex;
    QString panel;
  } cases[] = {
      {"", 0, QStringLiteral("Моля, отворете файл с данни!")},
      {"Language=English\r\n", 1, "Please extract data file!"},
      {"Language=Bulgarian\n", 0, QStringLiteral("Моля, отворете файл с данни!")},
      {"Language=english\n", 0, QStringLiteral("Моля, отворете файл с данни!")},
  };
  // Each case gets its own folder and language 0. No file at all, or "english" in lower case,
  // leaves Bulgarian. A line ending of a bare '\n' is read like "\r\n".
  for (const auto& c : cases) {
    zeph::test::ProgramFolder own;
    if (!c.config.isEmpty()) own.write("Config.TXT", c.config);
    language.set(0);
    auto form = start();
    EXPECT_EQ(LanguageIndex, c.languageIndex) << c.config.toStdString();
    EXPECT_EQ(form->Panel1->text(), c.panel) << c.config.toStdString();
  }
}

TEST_F(MainFormStartup, SettingsWrittenByTheFormAreReadBackByTheNextStart) {
  {
    auto form = start();
    form->ClinicName = "Lab";
    form->EventLimits.PauseLimit.value = 2.0f;
    form->LanguageName = "English";
    ASSERT_TRUE(form->SaveLoadConfig(0));
  }
  language.set(0);
  auto next = start();
  EXPECT_EQ(next->ClinicName, "Lab");
  EXPECT_FLOAT_EQ(next->EventLimits.PauseLimit.value, 2.0f);
  EXPECT_EQ(LanguageIndex, 1);
}

TEST_F(MainFormStartup, ShutdownDeletesTheChannelFilesAndBacksUpTheTableAndSettings) {
  // The channel files must all go, while the look-alikes in kept differ by one character or by
  // case and suffix, and stay.
  const QStringList channelFiles = {"ECG11.dat", "ECG1<.dat", "ECG2:.dat", "BRT;.dat", "SPECH<.dat1", "EEG31.dat",
                                    "PWR9.dat", "FlightPar.par"};
  const QStringList kept = {"ECG10.dat", "ECG1=.dat", "notes.txt", "ecg11.DAT2"};
  for (const QString& name : channelFiles + kept) folder.write("data/watch/" + name, "x");
  // Earlier backups planted before the start: the close overwrites the table copy and leaves the
  // memo copy as it was.
  folder.write("Archive/DBArchive/VK17Pat.MB", "earlier memo copy");
  folder.write("Archive/DBArchive/VK17Pat.db", "earlier table copy");
  auto form = start();
  zeph::shell::PatientRecord row;
  row.PatName = "Ivanov";
  row.PatFile = "IvanovID 1.dat";
  // An empty message from AddStudyToPatientTable means the row went in, so a table exists for the
  // close to copy.
  ASSERT_EQ(form->AddStudyToPatientTable(row), QString());
  form->LanguageName = "English";
  ASSERT_TRUE(form->SaveLoadConfig(0));
  // Read before the close so the backup can be compared byte for byte with the settings as saved.
  const QByteArray settings = folder.read("Config.TXT");
  form->close();
  for (const QString& name : channelFiles) EXPECT_FALSE(folder.exists("data/watch/" + name)) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(folder.exists("data/watch/" + name)) << name.toStdString();
  EXPECT_TRUE(folder.read("Archive/DBArchive/VK17Pat.db").startsWith("SQLite format 3")) << "a copy of the table";
  EXPECT_EQ(folder.read("Archive/DBArchive/VK17Pat.MB"), "earlier memo copy");
  EXPECT_EQ(folder.read("Archive/DBArchive/Config.TXT"), settings);
  // Only these three remain in DBArchive, so the copy leaves no journal or other file behind.
  EXPECT_EQ(entries(folder.file("Archive/DBArchive")), (QStringList{"Config.TXT", "VK17Pat.MB", "VK17Pat.db"}));
  // The close also stops the on-line thread: the pointer is cleared, the stop flag raised and the
  // running flag lowered.
  EXPECT_EQ(form->OnLineThread, nullptr);
  EXPECT_EQ(form->ThreadStopFlag, 1);
  EXPECT_EQ(form->OnLineRunning, 0);
}

TEST_F(MainFormStartup, ShutdownWithoutPatientTableStillBacksUpTheSettings) {
  auto form = start();
  ASSERT_TRUE(form->SaveLoadConfig(0));
  form->close();
  EXPECT_EQ(folder.read("Archive/DBArchive/Config.TXT"), folder.read("Config.TXT"));
  // With no study added there is no table to copy, so the settings copy is the only file in
  // DBArchive.
  EXPECT_EQ(entries(folder.file("Archive/DBArchive")), QStringList{"Config.TXT"});
}

TEST_F(MainFormStartup, TheCoverPictureIsShownWhenItsFileIsThereAndStartUpGoesOnWithoutIt) {
  // Run with and without mlogo.bmp, each time in a fresh folder. Start-up finishes either way, as
  // the port mode shows.
  for (const bool withPicture : {true, false}) {
    zeph::test::ProgramFolder own;
    if (withPicture) {
      QImage picture(40, 30, QImage::Format_RGB32);
      picture.fill(Qt::red);
      ASSERT_TRUE(picture.save(own.file("mlogo.bmp")));
    }
    auto form = start();
    // isVisibleTo the form, because the form itself is never shown here.
    EXPECT_EQ(form->Image1->isVisibleTo(form.get()), withPicture);
    EXPECT_EQ(form->Image1->pixmap().isNull(), !withPicture);
    EXPECT_EQ(form->PortMode, "115200,n,8,1");
  }
}

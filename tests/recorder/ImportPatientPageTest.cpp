/*
 * Tests the patient page that follows a card download: the checks run on OK, saving the study as a
 * 150-byte study header followed by the card copy, the cancel and failure paths, typing a missing
 * start time, the birth date check on leaving the field, and the helpers that propose a file name
 * and expand a two-digit birth year. The fixture writes a card copy to data/VK17.dat, sets the
 * form's image kind, layout and patient counter, and fills every field with valid values, so each
 * test changes only what it checks. ImportWindow's fake dialogs pop queued answers and record
 * requests and messages.
 */
#include "online/ShowProgress.h"
#include "recorder/core/CardFixtures.h"
#include "recorder/core/StudyHeaderEntry.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace zeph::recorder;
using zeph::test::CardFile;

namespace {

// A layout-B card copy as the download leaves it; `startSet` false leaves the start time unset.
QByteArray cardCopy(bool startSet) {
  CardPatient p;
  p.startTimeSet = startSet;
  p.startHour = 6;
  p.startMinute = 30;
  // 384 zero bytes pad the 128-byte header to 512, and 1000 sample bytes follow.
  QByteArray image = CardFile::patientHeader(p) + QByteArray(384, '\0') + QByteArray(1000, '\x80');
  return image;
}

class PatientPage : public ::testing::Test {
 protected:
  void SetUp() override {
    window.folder.write("data/VK17.dat", cardCopy(true));
    // The state a download leaves: a card image of kind 1 in layout 1, with patient counter 7.
    f().StudyImageKind = 1;
    f().CardLayout = 1;
    f().PatientCounter = 7;
    page().show();
    page().Edit1->setText(QString::fromUtf8("Иван Петров"));
    page().Edit2->setText("05/11/49");
    page().Edit3->setText("82");
    page().Edit4->setText("178");
    // ID 7 matches the counter, so the proposed file name ends in "ID 7.dat".
    page().Edit5->setText("7");
  }
  TForm1& f() { return window.form(); }
  TProgressForm& page() { return *ProgressForm; }
  zeph::test::ImportWindow window;
};

}  // namespace

TEST_F(PatientPage, ChecksRefuseWhatLaterStepsCannotRead) {
  struct Case {
    // A member pointer lets one loop spoil any field of the page and then restore it.
    QLineEdit* TProgressForm::*field;
    QString value;
    QString message;
  } cases[] = {
      {&TProgressForm::Edit1, "", "Please fill in \"Patient Name\"."},
      {&TProgressForm::Edit2, "", "Please fill in \"Day of birth\"."},
      {&TProgressForm::Edit3, "", "Please fill in \"Weight\"."},
      {&TProgressForm::Edit4, "", "Please fill in \"Height [cm]\"."},
      {&TProgressForm::Edit2, "00/05/49", "Wrong Date !"},
      {&TProgressForm::Edit2, "05/00/49", "Wrong Date !"},
      {&TProgressForm::Edit2, "29/02/23", "Wrong Date !"},
      {&TProgressForm::Edit2, "31/04/60", "Wrong Date !"},
      {&TProgressForm::Edit2, "05/13/60", "Wrong Date !"},
      {&TProgressForm::Edit2, "05/11/", "Wrong Date !"},
      {&TProgressForm::Edit5, "12a", "Wrong ID number !"},
      {&TProgressForm::Edit5, "", "Wrong ID number !"},
  };
  for (const Case& c : cases) {
    // The valid value is restored after each case, so only one field is wrong at a time.
    const QString before = (page().*c.field)->text();
    (page().*c.field)->setText(c.value);
    window.dialogs.messages.clear();
    page().BitBtn1Click();
    // No save dialog is asked for: the checks stop OK before any file is written.
    EXPECT_TRUE(window.dialogs.saveRequests.empty()) << c.value.toStdString();
    EXPECT_EQ(window.messageTexts(), QStringList{c.message}) << c.value.toStdString();
    EXPECT_TRUE(page().isVisible());
    (page().*c.field)->setText(before);
  }
}

TEST_F(PatientPage, OkSavesTheStudyInCardForm) {
  // 29 February is valid because 2024, like 1924, is a leap year.
  page().Edit2->setText("29/02/24");
  page().CheckBox1->setChecked(true);
  QString saved;
  // The hook records the saved path; the empty string it returns means the follow-up step
  // succeeded.
  f().StudySaved = [&](const QString& name) {
    saved = name;
    return QString();
  };
  window.dialogs.saveAnswers.push_back(window.folder.file("data/Ivan.dat"));
  page().BitBtn1Click();

  ASSERT_EQ(window.dialogs.saveRequests.size(), 1u);
  const auto& request = window.dialogs.saveRequests[0];
  EXPECT_EQ(request.fileName, QString::fromUtf8("Иван ПетровID 7.dat"));
  EXPECT_EQ(request.folder, window.folder.file("data"));
  EXPECT_TRUE(request.overwritePrompt);

  StudyPatient expected;
  expected.name = QString::fromUtf8("Иван Петров");
  expected.pacemaker = 'Y';
  expected.sex = '1';
  expected.weight = "82";
  expected.height = "178";
  expected.idNumber = "7";
  expected.birthDate = "29/02/24";
  // Only the first 150 bytes of the encoded header are written into the study.
  const StudyHeaderBytes header = encodeStudyHeader(expected, 26);
  const QByteArray study = window.folder.read("data/Ivan.dat");
  EXPECT_EQ(study, QByteArray(reinterpret_cast<const char*>(header.data()), 150) + cardCopy(true));
  EXPECT_EQ(saved, window.folder.file("data/Ivan.dat"));
  EXPECT_EQ(f().SavedStudyName, "Ivan.dat");
  EXPECT_EQ(page().MFEdit->text(), "Male");
  // After a successful save the card copy is removed, the image kind is reset to 0, and the
  // counter stays at 7.
  EXPECT_FALSE(window.folder.exists("data/VK17.dat"));
  EXPECT_EQ(f().StudyImageKind, 0);
  EXPECT_EQ(f().PatientCounter, 7);
  EXPECT_FALSE(page().isVisible());
  EXPECT_EQ(page().BirthYear, 24);
}

TEST_F(PatientPage, CancelledSaveTakesThePatientNumberBack) {
  // No save answer is queued, so the dialog is cancelled: the counter drops back to 6 and nothing
  // is left in data.
  page().BitBtn1Click();
  EXPECT_EQ(f().PatientCounter, 6);
  EXPECT_FALSE(window.folder.exists("data/VK17.dat"));
  EXPECT_EQ(QDir(window.folder.file("data")).entryList(QDir::Files), QStringList{});
}

TEST_F(PatientPage, FailedSaveKeepsTheCardCopy) {
  // A path in a folder that does not exist makes the write fail; the card copy, the counter and
  // one message remain.
  window.dialogs.saveAnswers.push_back(window.folder.file("no/such/folder/x.dat"));
  page().BitBtn1Click();
  EXPECT_TRUE(window.folder.exists("data/VK17.dat"));
  EXPECT_EQ(window.dialogs.messages.size(), 1u);
  EXPECT_EQ(f().PatientCounter, 7);
}

TEST_F(PatientPage, MissingStartTimeIsTypedAndWrittenIntoTheCardHeader) {
  // The page is hidden and shown again so it rereads the card copy that now has no start time.
  page().hide();
  window.folder.write("data/VK17.dat", cardCopy(false));
  page().show();
  ASSERT_TRUE(page().TimeEdit->isVisibleTo(&page()));
  EXPECT_TRUE(page().TimeLabel->isVisibleTo(&page()));
  EXPECT_EQ(page().StartTimePending, 1);

  // An invalid hour or minute brings a message and resets the field to its empty mask.
  page().TimeEdit->setText("25:10");
  EXPECT_EQ(window.messageTexts(), QStringList{"Wrong hour"});
  EXPECT_EQ(page().TimeEdit->displayText(), "__:__");
  page().TimeEdit->setText("07:61");
  EXPECT_EQ(window.messageTexts().last(), "Wrong minutes");
  page().TimeEdit->setText("08:05");

  window.dialogs.saveAnswers.push_back(window.folder.file("data/Timed.dat"));
  page().BitBtn1Click();
  const QByteArray study = window.folder.read("data/Timed.dat");
  const QByteArray expectedArea("\0\0\x05\0\x08\0", 6);
  // The typed 08:05 lands in the first six bytes of the card header, 5 at byte 2 and 8 at byte 4;
  // the rest of the copy is unchanged.
  EXPECT_EQ(study.mid(150, 6), expectedArea);
  EXPECT_EQ(study.mid(156), cardCopy(false).mid(6));
  EXPECT_EQ(page().StartTimePending, 0);
  EXPECT_FALSE(page().TimeEdit->isVisibleTo(&page()));
}

TEST_F(PatientPage, LeavingTheBirthDateChecksMonthAndDay) {
  // On leaving the field, a bad day or month is blanked to "__" and the rest stays; 00/00/60
  // passes this check without a message.
  struct Case { const char* typed; const char* after; const char* message; } cases[] = {
      {"31/04/60", "__/04/60", "Wrong Date !"},
      {"29/02/61", "29/02/61", ""},
      {"05/13/60", "05/__/60", "Wrong Date !"},
      {"00/00/60", "00/00/60", ""},
  };
  for (const Case& c : cases) {
    window.dialogs.messages.clear();
    page().Edit2->setText(c.typed);
    page().Edit2Exit();
    EXPECT_EQ(page().Edit2->displayText(), c.after) << c.typed;
    EXPECT_EQ(window.messageTexts(), *c.message ? QStringList{c.message} : QStringList{}) << c.typed;
  }
}

TEST(PatientEntry, ProposedNameStaysInsideTheFolder) {
  // Path separators, dots and a leading ':' are dropped from the typed name, so the proposal stays
  // a plain file name inside the folder.
  struct Case { const char* name; const char* id; const char* proposed; } cases[] = {
      {"Ivan", "7", "IvanID 7.dat"},
      {"../../etc/passwd", "1", "etcpasswdID 1.dat"},
      {"..\\x", "2", "xID 2.dat"},
      {".hidden", "3", "hiddenID 3.dat"},
      {":Smith", "4", "SmithID 4.dat"},  // Qt would read ":Smith..." as a resource path
      {".:.x", "5", "xID 5.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(proposedStudyFileName(c.name, c.id), c.proposed) << c.name;
}

TEST(PatientEntry, BirthYearPivotsOnTheCurrentYear) {
  // As the cases show, a year up to the current year's last two digits becomes 20yy and a later
  // one 19yy: in 2026, 26 gives 2026 and 27 gives 1927.
  struct Case { int yy, current, full; } cases[] = {{49, 2026, 1949}, {10, 2026, 2010}, {26, 2026, 2026},
                                                    {27, 2026, 1927}, {0, 2026, 2000}, {99, 2099, 2099}};
  for (const Case& c : cases) EXPECT_EQ(fullBirthYear(c.yy, c.current), c.full) << c.yy;
}

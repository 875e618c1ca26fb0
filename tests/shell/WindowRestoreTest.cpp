// A minimise and a restore by the window system (the task bar) leave every window as the user left
// it: the show handlers that place a window, reset its fields or end a wait run when the program shows
// the window, not when the window system maps it again.
#include "ecganalysis/PrintReport.h"
#include "online/ShowProgress.h"
#include "online/StressTest.h"
#include "recorder/TestForm.h"
#include "recorder/core/CardFixtures.h"
#include "shell/DBPatient.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"
#include "support/WindowSystem.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using zeph::recorder::CardPatient;
using zeph::test::CardFile;

namespace {

// A layout-A card whose directory is gone: the download asks for the record's length.
void WriteCardWithoutDirectory(const QString& path) {
  CardPatient patient;
  patient.startTimeSet = true;
  patient.startHour = 7;
  patient.name = "Ivan Petrov";
  CardFile card(path);
  card.put(0, CardFile::countingBytes());
  for (int b = 1; b <= 3; ++b) card.fillBlock(b);
  card.put(zeph::recorder::kCardBlockSize, CardFile::patientHeader(patient));
  for (int k = 0; k < zeph::recorder::kLayoutADirectoryCandidates; ++k)
    card.erase(zeph::recorder::kLayoutADirectoryTop - k * zeph::recorder::kCardBlockSize,
               zeph::recorder::kCardSectorSize);
}

// A card copy as the download leaves it for the patient-data page: layout B, no start time.
QByteArray CardCopyWithoutStartTime() {
  return CardFile::patientHeader(CardPatient{}) + QByteArray(384, '\0') + QByteArray(1000, '\x80');
}

struct Row {
  const char* window;
  std::function<QWidget&(zeph::test::ImportWindow&)> open;  // as the user opens it
  std::function<void(QWidget&)> userWork;                    // what the user did in it
  std::function<void(QWidget&)> check;                       // it is still there after the restore
};

std::function<void(QWidget&)> stillAt(QPoint* place) {
  return [place](QWidget& window) {
    EXPECT_EQ(std::pair(window.x(), window.y()), std::pair(place->x(), place->y())) << "where the user moved it";
  };
}

}  // namespace

TEST(WindowRestore, EveryWindowStaysAsTheUserLeftIt) {
  // The user moved the window from where its show handler placed it, to the left of the screen.
  QPoint place;
  const auto movedTo = [&place](QWidget& window) {
    window.move(37, 23);
    place = window.pos();
  };
  const Row rows[] = {
      {"the patient register",
       [](zeph::test::ImportWindow& w) -> QWidget& {
         w.form().MenuItem("PatientDB1")->trigger();
         return *DBForm;
       },
       movedTo, stillAt(&place)},
      {"the stress-test browser",
       [](zeph::test::ImportWindow& w) -> QWidget& {
         w.form().MenuItem("StressTest1")->trigger();
         return *StressTestForm;
       },
       movedTo, stillAt(&place)},
      {"the report form",
       [](zeph::test::ImportWindow& w) -> QWidget& {
         w.form().MenuItem("Print1")->trigger();
         return *Form6;
       },
       movedTo, stillAt(&place)},
      {"the protocol trace",
       [](zeph::test::ImportWindow& w) -> QWidget& {
         w.form().MenuItem("TestONOFF1")->trigger();
         return *Form7;
       },
       movedTo, stillAt(&place)},
      {"the patient-data page with the start time typed",
       [](zeph::test::ImportWindow& w) -> QWidget& {
         w.folder.write("data/VK17.dat", CardCopyWithoutStartTime());
         w.form().StudyImageKind = 1;
         w.form().CardLayout = 1;
         ProgressForm->show();
         return *ProgressForm;
       },
       [](QWidget&) {
         ASSERT_TRUE(ProgressForm->TimeEdit->isVisibleTo(ProgressForm));
         ProgressForm->TimeEdit->setText("08:05");
       },
       [](QWidget&) {
         EXPECT_EQ(ProgressForm->TimeEdit->displayText(), "08:05");
         EXPECT_EQ(ProgressForm->StartTimePending, 1);
       }},
      {"the main window waiting for the record's length",
       [](zeph::test::ImportWindow& w) -> QWidget& {
         w.form().show();
         QDir().mkpath(w.folder.file("card"));
         WriteCardWithoutDirectory(w.folder.file("card/ECG1.DAT"));
         w.dialogs.openAnswers.push_back(w.folder.file("card/ECG1.DAT"));
         w.form().Action1Execute();
         return w.form();
       },
       [](QWidget&) {
         ASSERT_FALSE(Form1->Panel4.frame->isHidden());
         Form1->Panel4.Edit4->setText("1");
       },
       [](QWidget&) {
         ASSERT_FALSE(Form1->Panel4.frame->isHidden()) << "the length is still asked for";
         Form1->SpeedButton20Click();
         EXPECT_EQ(Form1->RecordBlocks, 60);
         EXPECT_TRUE(ProgressForm->isVisible()) << "the download went on with the length typed";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.window);
    zeph::test::ImportWindow program;
    QWidget& window = row.open(program);
    ASSERT_TRUE(window.isVisible());
    row.userWork(window);
    ASSERT_TRUE(zeph::test::MinimiseAndRestoreByWindowSystem(window));
    row.check(window);
  }
}

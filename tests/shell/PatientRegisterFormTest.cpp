/*
 * Tests the patient register as the user meets it: the main form's PatientDB1 item and the TDBForm
 * browser over the patient table. The fixture builds a register with three patients, each with
 * study files and Archive results, and closes it. Only then does it create TForm1, so the form
 * opens the table on its own. ScriptedDialogs records every message box and gives the answers set
 * in messageAnswers. The checks read the grid model, CurrentRecord and the files left in the
 * program folder, and standalone tests cover start-up with a damaged, linked or absent table.
 */
#include "shell/core/PatientRegisterFixture.h"

#include "shell/DBPatient.h"
#include "shell/PVNMain.h"
#include "shell/core/Language.h"
#include "support/MessageBoxKey.h"
#include "support/ScriptedDialogs.h"
#include "support/core/LanguageGuard.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

#include <unistd.h>

using zeph::platform::IDNO;
using zeph::platform::IDYES;
using zeph::platform::MB_ICONWARNING;
using zeph::platform::MB_TOPMOST;
using zeph::test::kThreePatients;
using zeph::test::PatientFiles;
using zeph::test::PatientRow;
using zeph::test::ProgramFolder;
using zeph::test::ScriptedDialogs;
using zeph::test::WritePatientFiles;

namespace {

// What was worked out for a study, kept in Archive: its analysis file, its report texts and the
// closed library's archive.
QStringList StudyArchive(const QString& file) {
  // completeBaseName drops only the last suffix, so "Petrova202.dat" gives Archive/Petrova202.spl,
  // Archive/Petrova202.rpt and Archive/Petrova202.dat.tvx; the library archive keeps the full file
  // name.
  const QString stem = QFileInfo(file).completeBaseName();
  return {"Archive/" + stem + ".spl", "Archive/" + stem + ".rpt", "Archive/" + file + ".tvx"};
}

// Each test starts with the browser already shown over three registered rows and with no message
// box put up yet.
class PatientRegisterFormTest : public ::testing::Test {
 protected:
  // The register is opened in its own block so it goes out of scope before the form opens the same
  // table.
  void SetUp() override {
    {
      zeph::shell::PatientRegister patients(folder.path());
      ASSERT_EQ(patients.open(), zeph::shell::PatientRegister::OpenResult::Opened);
      // Each patient gets its study files, three "worked out" Archive files and one register row;
      // the deletion tests later check which of these files go and which stay.
      for (const auto& row : kThreePatients) {
        WritePatientFiles(folder, row.id, row.file);
        for (const QString& file : StudyArchive(row.file)) folder.write(file, "worked out");
        ASSERT_TRUE(patients.addStudy(PatientRow(row.name, row.id, row.file)));
      }
    }
    // The global DBForm is set before PatientDB1Click so the click finds this browser to show;
    // browser is declared after form, so it is destroyed first.
    form = std::make_unique<TForm1>();
    browser = std::make_unique<TDBForm>();
    DBForm = browser.get();
    form->PatientDB1Click();
    ASSERT_TRUE(browser->isVisible());
  }

  // Reads the name column, model column 1, of every grid row in the order the grid currently
  // shows.
  QStringList gridNames() const {
    QAbstractItemModel* model = browser->DBGrid1->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 1).data().toString();
    return names;
  }

  // Moves the grid's current index to column 1 of the given row; the memo test relies on this to
  // change the current record.
  void selectRow(int row) const { browser->DBGrid1->setCurrentIndex(browser->DBGrid1->model()->index(row, 1)); }

  // Every test starts with language index 0; tests switch it with language.set or by assigning
  // LanguageIndex.
  zeph::test::LanguageGuard language{0};
  ProgramFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TDBForm> browser;
};

// The order the grid shows right after set-up with no sort chosen; comparing against it shows that
// a delete or sort was undone or never happened.
const QStringList kTableOrder{"Ivanov Ivan", "Petrova Maria", "Georgiev Stoyan"};

// After set-up the menu item is enabled, the first row is current and no message box has appeared.
TEST_F(PatientRegisterFormTest, StartUpOpensTheTableAndEnablesPatientDB) {
  EXPECT_TRUE(form->MenuItem("PatientDB1")->isEnabled());
  EXPECT_EQ(gridNames(), kTableOrder);
  EXPECT_EQ(browser->CurrentRecord(), 0);
  EXPECT_TRUE(dialogs.messages.empty());
}

// Writing 2048 bytes of 'g' where the table belongs gives a file SQLite cannot open. PatientDB1 is
// disabled right after construction, and the single message is counted only after pending events
// are processed. Its text is the fixed English prefix followed by SQLite's reason in the interface
// language.
TEST(PatientRegisterStartUp, ATableThatCannotBeLoadedIsToldWithTheReasonAndLeavesPatientDBDisabled) {
  zeph::test::LanguageGuard language(1);
  ProgramFolder folder;
  ScriptedDialogs dialogs;
  folder.write("PatDB/VK17Pat.db", QByteArray(2048, 'g'));
  auto form = std::make_unique<TForm1>();
  EXPECT_FALSE(form->MenuItem("PatientDB1")->isEnabled());
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].text.startsWith("Error Loading Patient Table: ")) << dialogs.messages[0].text.toStdString();
  EXPECT_TRUE(dialogs.messages[0].text.endsWith(": the table's file is damaged or is no database"))
      << "SQLite's reason, in the interface language: " << dialogs.messages[0].text.toStdString();
  EXPECT_EQ(dialogs.messages[0].caption, "Message");
}

// A table with another name elsewhere (a hard link) is refused as a symbolic link is, and the
// message says why, in the interface language.
TEST(PatientRegisterStartUp, ALinkedTableIsRefusedWithItsReasonInTheInterfaceLanguage) {
  // Four runs: a hard link, then a symbolic link, each with language 0 and 1. Every run makes a
  // real table in another folder, links it into the program's PatDB, and expects one message
  // naming the link's own path.
  for (const bool hard : {true, false}) {
    for (const int language : {0, 1}) {
      ProgramFolder elsewhere;
      ProgramFolder folder;  // the current folder, which the program takes for its own
      ScriptedDialogs dialogs;
      const zeph::test::LanguageGuard guard(language);
      {
        // A register is opened elsewhere only to create a real table file there; its bytes are
        // kept so the test can show below that the refusal left them unchanged.
        zeph::shell::PatientRegister other(elsewhere.path());
        ASSERT_EQ(other.open(), zeph::shell::PatientRegister::OpenResult::Opened);
      }
      const QByteArray otherTable = elsewhere.read("PatDB/VK17Pat.db");
      QDir().mkpath(folder.file("PatDB"));
      const QByteArray from = QFile::encodeName(elsewhere.file("PatDB/VK17Pat.db"));
      const QByteArray to = QFile::encodeName(folder.file("PatDB/VK17Pat.db"));
      // ::link makes the hard link and ::symlink the symbolic one, and both return 0 on success.
      ASSERT_EQ(hard ? ::link(from.constData(), to.constData()) : ::symlink(from.constData(), to.constData()), 0);
      auto form = std::make_unique<TForm1>();
      QCoreApplication::processEvents();
      EXPECT_FALSE(form->MenuItem("PatientDB1")->isEnabled());
      ASSERT_EQ(dialogs.messages.size(), 1u);
      // "Error Loading Patient Table" says why.
      EXPECT_EQ(dialogs.messages[0].text,
                language == 0 ? QString::fromUtf8("Таблицата на пациентите не може да бъде заредена: ") +
                                    folder.file("PatDB/VK17Pat.db") +
                                    QString::fromUtf8(" е връзка; ZEPH използва само собствените си файлове")
                              : "Error Loading Patient Table: " + folder.file("PatDB/VK17Pat.db") +
                                    " is a link; ZEPH uses only its own files");
      // The linked-to table must be unchanged byte for byte, so the refusal neither opened it for
      // writing nor wrote to it.
      EXPECT_EQ(elsewhere.read("PatDB/VK17Pat.db"), otherTable);
    }
  }
}

// With no table file, PatientDB1 is still enabled and nothing is created until the item is
// triggered. The first use creates the table and shows an empty grid, and delete and open on zero
// rows must then do nothing and put up no message.
TEST(PatientRegisterStartUp, WithoutATableTheRegisterIsEmptyUntilItsFirstUseCreatesTheTable) {
  ProgramFolder folder;
  ScriptedDialogs dialogs;
  auto form = std::make_unique<TForm1>();
  auto browser = std::make_unique<TDBForm>();
  DBForm = browser.get();
  EXPECT_TRUE(form->MenuItem("PatientDB1")->isEnabled());
  EXPECT_FALSE(folder.exists("PatDB/VK17Pat.db"));
  form->MenuItem("PatientDB1")->trigger();
  EXPECT_TRUE(browser->isVisible());
  EXPECT_TRUE(folder.exists("PatDB/VK17Pat.db"));
  EXPECT_EQ(browser->DBGrid1->model()->rowCount(), 0);
  browser->DeleteRecord1Click();
  browser->OpenFile1Click();
  EXPECT_TRUE(dialogs.messages.empty());
}

// Edit1 searches as its text changes: "Geo" moves to Georgiev Stoyan at row 2. "Geox" matches
// nothing and leaves the record where it was, with no message; only the find button reports a
// miss.
TEST_F(PatientRegisterFormTest, TypingMovesToTheNameAndFindTellsAMissingNameInTheCurrentLanguage) {
  browser->Edit1->setText("Geo");
  EXPECT_EQ(browser->CurrentRecord(), 2);
  browser->Edit1->setText("Geox");
  EXPECT_EQ(browser->CurrentRecord(), 2);
  EXPECT_TRUE(dialogs.messages.empty());

  struct Case {
    int language;
    const char* text;
    const char* caption;
  };
  // Each case sets the language, searches for the lowercase "petrova" and expects exactly one
  // topmost warning with that language's text and caption. Messages are cleared first so each case
  // counts only its own.
  for (const Case& c : {Case{0, "Няма такъв запис", "Съобщение!"}, Case{1, "No record was found", "Message!"}}) {
    dialogs.messages.clear();
    LanguageIndex = static_cast<std::int16_t>(c.language);
    browser->Edit1->setText("petrova");  // names are compared case-sensitively
    browser->SpeedButton2Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(dialogs.messages[0].caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(dialogs.messages[0].flags, MB_TOPMOST | MB_ICONWARNING);
  }
  // The same search with the right case finds Petrova Maria at row 1.
  browser->Edit1->setText("Petrova");
  browser->SpeedButton2Click();
  EXPECT_EQ(browser->CurrentRecord(), 1);
}

// Row 1, Petrova, is chosen first. Sorting on PatName reorders the grid while CurrentRecord still
// reads 1, a click on PatFile leaves that name order as it is, and column 0 brings back the table
// order.
TEST_F(PatientRegisterFormTest, ClickingAColumnTitleSortsOnlyByAnIndexedColumnAndKeepsTheRow) {
  selectRow(1);
  const int patName = zeph::shell::PatientGridColumns().indexOf("PatName");
  const int patFile = zeph::shell::PatientGridColumns().indexOf("PatFile");
  browser->DBGrid1TitleClick(patName);
  EXPECT_EQ(gridNames(), (QStringList{"Georgiev Stoyan", "Ivanov Ivan", "Petrova Maria"}));
  EXPECT_EQ(browser->CurrentRecord(), 1);
  browser->DBGrid1TitleClick(patFile);
  EXPECT_EQ(gridNames(), (QStringList{"Georgiev Stoyan", "Ivanov Ivan", "Petrova Maria"}));
  browser->DBGrid1TitleClick(0);
  EXPECT_EQ(gridNames(), kTableOrder);
}

// ExtractStudy is replaced by a hook that notes AskForStudyFile and the study file at the moment
// of extraction. Opening the row must extract once with AskForStudyFile at 0, name Petrova's data
// file, restore the flag to 1 afterwards and hide the browser.
TEST_F(PatientRegisterFormTest, OpeningARowExtractsItsStudyWithoutAskingForTheFile) {
  form->AskForStudyFile = 1;
  std::vector<std::pair<int, QString>> extractions;
  browser->ExtractStudy = [&] { extractions.emplace_back(form->AskForStudyFile, form->PatientTableStudyFile()); };
  selectRow(1);
  browser->OpenFile1->trigger();
  ASSERT_EQ(extractions.size(), 1u);
  EXPECT_EQ(extractions[0].first, 0);
  // Both paths pass through canonicalFilePath so that two spellings of the same existing file
  // compare equal.
  EXPECT_EQ(QFileInfo(extractions[0].second).canonicalFilePath(), QFileInfo(folder.file("data/Petrova202.dat")).canonicalFilePath());
  EXPECT_EQ(form->AskForStudyFile, 1);
  EXPECT_FALSE(browser->isVisible());
}

// The row goes with its study file, the study's analysis and report texts, and nothing of the others.
TEST_F(PatientRegisterFormTest, DeletingAsksByStudyAndRemovesTheRowWithItsFilesAndItsAnalysis) {
  // Petrova's study files plus her three Archive files make up the set that a confirmed delete
  // removes and a refused one keeps.
  const QStringList petrova = PatientFiles("202", "Petrova202.dat") + StudyArchive("Petrova202.dat");
  selectRow(1);
  // The first question is answered No, so the grid and every file must stay.
  dialogs.messageAnswers = {IDNO};
  browser->DeleteRecord1->trigger();
  EXPECT_EQ(gridNames(), kTableOrder);
  for (const QString& file : petrova) EXPECT_TRUE(folder.exists(file)) << "No keeps " << file.toStdString();

  // English is chosen before the second delete so the question's text can be checked. messages[0]
  // is the refused first question and messages[1] is this one; note the two spaces on each side of
  // the braces.
  LanguageIndex = 1;
  dialogs.messageAnswers = {IDYES};
  browser->DeleteRecord1->trigger();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text,
            "The record  { Petrova Maria, ID number 202, file Petrova202.dat }  will be deleted! DO YOU WANT TO CONTINUE ?");
  EXPECT_EQ(dialogs.messages[1].caption, "Attention !!!");
  EXPECT_EQ(gridNames(), (QStringList{"Ivanov Ivan", "Georgiev Stoyan"}));
  QAbstractItemModel* model = browser->DBGrid1->model();
  // Column 0 of the row now at index 1, Georgiev's, is expected to read 1 after the delete.
  EXPECT_EQ(model->index(1, 0).data().toInt(), 1);
  for (const QString& file : petrova) EXPECT_FALSE(folder.exists(file)) << file.toStdString();
  // The other two patients' study and Archive files must survive the delete.
  for (const auto& kept : {kThreePatients[0], kThreePatients[2]}) {
    for (const QString& file : PatientFiles(kept.id, kept.file) + StudyArchive(kept.file))
      EXPECT_TRUE(folder.exists(file)) << file.toStdString();
  }
  // CurrentRecord is still 1, which after the delete is Georgiev's row.
  EXPECT_EQ(browser->CurrentRecord(), 1);
}

// Two studies of one patient: the question names the one that would go, in either language.
TEST_F(PatientRegisterFormTest, TheDeleteQuestionTellsTwoStudiesOfOnePatientApart) {
  // A second study of Petrova is added straight to the form's table and the browser is refreshed.
  // This gives the rows Ivanov, Petrova 202, Georgiev and Petrova 204, where rows 1 and 3 differ
  // only by ID and file.
  ASSERT_TRUE(form->PatientTable->addStudy(PatientRow("Petrova Maria", "204", "Petrova204.dat")));
  ASSERT_TRUE(browser->RefreshTable());
  struct Case {
    int language, row;
    const char* question;
  };
  const Case cases[] = {
      {1, 1, "The record  { Petrova Maria, ID number 202, file Petrova202.dat }  will be deleted! DO YOU WANT TO CONTINUE ?"},
      {1, 3, "The record  { Petrova Maria, ID number 204, file Petrova204.dat }  will be deleted! DO YOU WANT TO CONTINUE ?"},
      {0, 1, "Запис  { Petrova Maria, ИД номер 202, файл Petrova202.dat }  ще бъде изтрит от базата данни! "
             "Желаете ли да продължите?"},
      {0, 3, "Запис  { Petrova Maria, ИД номер 204, файл Petrova204.dat }  ще бъде изтрит от базата данни! "
             "Желаете ли да продължите?"},
  };
  // Every question is answered No, so all four rows remain at the end; messages.back() is the
  // question just asked.
  for (const Case& c : cases) {
    language.set(c.language);
    selectRow(c.row);
    dialogs.messageAnswers = {IDNO};
    browser->DeleteRecord1->trigger();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, QString::fromUtf8(c.question));
  }
  EXPECT_EQ(gridNames().size(), 4);
}

// The question's default answer is "No": Enter, pressed in the real message box, deletes nothing.
TEST_F(PatientRegisterFormTest, EnterOnTheDeleteQuestionDeletesNothing) {
  // MessageBoxKey presses Return in the real box for the question asked inside its scope, and
  // answeredText is that box's text. The grid and Petrova's files are checked only after the scope
  // ends.
  selectRow(1);
  {
    zeph::test::MessageBoxKey enter(Qt::Key_Return);
    browser->DeleteRecord1->trigger();
    EXPECT_TRUE(enter.answeredText().contains("Petrova Maria")) << enter.answeredText().toStdString();
  }
  EXPECT_EQ(gridNames(), kTableOrder);
  for (const QString& file : PatientFiles("202", "Petrova202.dat") + StudyArchive("Petrova202.dat"))
    EXPECT_TRUE(folder.exists(file));
}

// The browser is hidden and the form shown at 1000 by 700 so the placement is measured on screen.
// The browser is opened twice to check that a second showing lands in the same place: its frame
// must cover the client area from below Bevel1 down to the client's bottom edge.
TEST_F(PatientRegisterFormTest, TheRegisterLiesBelowTheToolBarAndEndsAtTheClientsBottomEdge) {
  browser->hide();
  form->resize(1000, 700);
  form->show();
  QCoreApplication::processEvents();
  for (const char* show : {"first", "again"}) {
    SCOPED_TRACE(show);
    form->MenuItem("PatientDB1")->trigger();
    QCoreApplication::processEvents();
    // The client rectangle is taken in global coordinates so it can be compared with the browser's
    // frameGeometry.
    const QRect client(form->Client->mapToGlobal(QPoint(0, 0)), form->Client->size());
    const QRect frame = browser->frameGeometry();
    EXPECT_EQ(frame.top(), client.top() + form->Bevel1->height());
    EXPECT_EQ(frame.bottom(), client.bottom());
    EXPECT_EQ(frame.left(), client.left());
    EXPECT_EQ(frame.right(), client.right());
    browser->hide();
  }
}

TEST_F(PatientRegisterFormTest, ATableErrorIsToldAndTheRegisterStaysUsable) {
  // An SQLite trigger on the form's own connection makes every DELETE on VK17Pat fail with
  // "refused". The question is answered Yes, so the failure comes from the table and not from the
  // user.
  QSqlQuery trigger(form->PatientTable->database());
  ASSERT_TRUE(trigger.exec("CREATE TRIGGER refuse BEFORE DELETE ON VK17Pat BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  dialogs.messageAnswers = {IDYES};
  language.set(1);
  browser->DeleteRecord1Click();
  // There are two messages: the delete question, then the error carrying SQLite's reason. Row 0,
  // Ivanov, stays with its files, and typing must still search afterwards.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_TRUE(dialogs.messages[1].text.startsWith("Error Operating Patient Table: ")) << dialogs.messages[1].text.toStdString();
  EXPECT_TRUE(dialogs.messages[1].text.contains("refused")) << "the reason is told";
  EXPECT_EQ(dialogs.messages[1].caption, "Problem");
  EXPECT_EQ(gridNames(), kTableOrder);
  for (const QString& file : PatientFiles("101", "Ivanov101.dat")) EXPECT_TRUE(folder.exists(file));
  browser->Edit1->setText("Geo");
  EXPECT_EQ(browser->CurrentRecord(), 2);
}

TEST_F(PatientRegisterFormTest, SavingAStudyInDataAddsItsRowToTheOpenRegister) {
  // StudyHeader is zeroed and only the bytes this test relies on are set: the name from offset 50,
  // '1' at offset 110 and the ID from offset 130. The row read back shows the '1' becoming sex
  // "M".
  form->StudyHeader = {};
  const QByteArray name = "Dimitrov Petar";
  std::copy(name.begin(), name.end(), form->StudyHeader.begin() + 50);
  form->StudyHeader[110] = '1';
  const QByteArray id = "4711";
  std::copy(id.begin(), id.end(), form->StudyHeader.begin() + 130);
  // An empty QString means no failure. The new row is appended at index 3 and holds the file's
  // name alone, without its folder.
  EXPECT_EQ(form->AddSavedStudyToPatientTable(folder.file("data/Dimitrov4711.dat")), QString());
  EXPECT_EQ(gridNames(), kTableOrder + QStringList{"Dimitrov Petar"});
  const auto row = form->PatientTable->record(3);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->PatFile, "Dimitrov4711.dat");
  EXPECT_EQ(row->PatID, "4711");
  EXPECT_EQ(row->PatSex, "M");

  // A study saved outside the data folder gets no row but still returns no failure, and the row
  // count stays at 4.
  EXPECT_EQ(form->AddSavedStudyToPatientTable(folder.file("elsewhere/Dimitrov4711.dat")), QString()) << "no row, no failure";
  EXPECT_EQ(form->PatientTable->rowCount(), 4);
}

TEST_F(PatientRegisterFormTest, NotesTypedInTheMemosAreKeptWithTheirRow) {
  // Text typed into row 0's memos is written to that row when another row is chosen: DBMemo2 is
  // kept as PatReason and DBMemo1 as PatMed, where 600 typed characters are kept as 500. Row 2's
  // memo shows empty, and returning to row 0 shows the note again.
  selectRow(0);
  browser->DBMemo2->insertPlainText("chest pain");
  browser->DBMemo1->insertPlainText(QString(600, 'm'));
  selectRow(2);
  EXPECT_TRUE(browser->DBMemo2->toPlainText().isEmpty());
  const auto row = form->PatientTable->record(0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->PatReason, "chest pain");
  EXPECT_EQ(row->PatMed.size(), 500);
  selectRow(0);
  EXPECT_EQ(browser->DBMemo2->toPlainText(), "chest pain");
}

}  // namespace

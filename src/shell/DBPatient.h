#pragma once
// The patient register's browser: the grid of the patient table with the current row's notes, the
// search by name, sorting by the indexed columns, opening a row's study and deleting a row.
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace zeph::shell {
class PatientGridModel;
class PatientRegister;
}

class TDBForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDBForm(QWidget* parent = nullptr);
  ~TDBForm() override;

  // Runs the extraction of the register's current row (the main form's "Extract Data File"); the
  // form clears AskForStudyFile around the call.
  std::function<void()> ExtractStudy;
  // Reloads the grid from the table in its current order, keeping the current row where it still
  // exists; false on a table error.
  bool RefreshTable();
  // Lets go of the table before it closes.
  void DetachTable();
  // DBRec of the grid's current row.
  std::optional<int> CurrentRecord() const;

  void SpeedButton2Click();
  void Edit1Change();
  void DBGrid1TitleClick(int column);
  void DBGrid1DblClick();
  void OpenFile1Click();
  void DeleteRecord1Click();

  QLineEdit* Edit1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QTableView* DBGrid1 = nullptr;
  QAction* OpenFile1 = nullptr;
  QAction* DeleteRecord1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QPlainTextEdit* DBMemo1 = nullptr;  // PatMed
  QPlainTextEdit* DBMemo2 = nullptr;  // PatReason
  QPlainTextEdit* DBMemo3 = nullptr;  // PatDia

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FormShow();
  zeph::shell::PatientRegister* table() const;
  bool findName(bool tellWhenMissing);
  void selectPosition(int position);
  void currentRowChanged();
  void saveNotes();
  void loadNotes();

  zeph::shell::PatientGridModel* model_ = nullptr;
  std::optional<int> notesRecord_;  // the row whose notes the memos show
  bool notesModified_ = false;
};

extern TDBForm* DBForm;

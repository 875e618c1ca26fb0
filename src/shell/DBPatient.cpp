/*
 * A form for browsing the patient register: a search field, a grid over the register's rows, and
 * three note memos for the current row. The grid's model reads from the register that the main
 * form holds open. `table()` is null whenever that register is absent or closed, and each handler
 * then does little or nothing. The memos belong to `notesRecord_`: `currentRowChanged` writes them
 * back when `notesModified_` is set, moves the register's current row, then loads the new record's
 * notes. Refreshing, detaching, hiding, opening and deleting also save first, so typed notes are
 * written before their row changes.
 */
#include "shell/DBPatient.h"

#include "platform/DialogKeys.h"
#include "platform/Dialogs.h"
#include "platform/ProgramShow.h"
#include "platform/WindowFrame.h"
#include "shell/PatientRegisterMainForm.h"
#include "shell/core/Language.h"
#include "shell/core/PatientGridModel.h"
#include "shell/core/PatientRegister.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zeph::platform;

// The destructor clears this only while it still points at the instance being destroyed.
TDBForm* DBForm = nullptr;

namespace {

// Applies to the reason and medication memos; the diagnosis memo is given 0, which means no limit.
constexpr int kMemoLimit = 500;

// A memo of the bottom panel with its heading above it.
QPlainTextEdit* addMemo(QHBoxLayout* row, QLabel*& label, const char* name, int limit) {
  // Each memo stretches by 1, so the three memos share the panel's width equally.
  auto* column = new QVBoxLayout;
  label = new QLabel;
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(name);
  zeph::platform::LetTabLeaveMemo(*memo);
  column->addWidget(label);
  column->addWidget(memo);
  row->addLayout(column, 1);
  // Text beyond the limit is cut after every change: pasting 520 characters into a 500-character
  // memo keeps the first 500. The signal blocker stops the cut from running this handler again,
  // and the cursor moves to the end of the text.
  if (limit > 0) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit] {
      const QString text = memo->toPlainText();
      if (text.size() <= limit) return;
      const QSignalBlocker block(memo);
      memo->setPlainText(text.left(limit));
      memo->moveCursor(QTextCursor::End);
    });
  }
  return memo;
}

// The patient's name with the study's ID number and file, so that two studies of one patient are told
// apart: "MIT-BIH 119, ID number 1, file MIT-BIH 119ID 1.dat".
QString StudyTitle(const zeph::shell::PatientRecord& row) {
  // The ID is trimmed and empty parts are left out, so a row with neither an ID nor a file gives
  // just the patient's name.
  QStringList parts{row.PatName};
  if (!row.PatID.trimmed().isEmpty()) parts << byLanguage("ИД номер ", "ID number ") + row.PatID.trimmed();
  if (!row.PatFile.isEmpty()) parts << byLanguage("файл ", "file ") + row.PatFile;
  return parts.join(", ");
}

}  // namespace

TDBForm::TDBForm(QWidget* parent) : QWidget(parent) {
  setObjectName("DBForm");

  auto* top = new QWidget(this);
  auto* topRow = new QHBoxLayout(top);
  Edit1 = new QLineEdit(top);
  Edit1->setObjectName("Edit1");
  Edit1->setMaxLength(50);
  SpeedButton2 = new QToolButton(top);
  SpeedButton2->setObjectName("SpeedButton2");
  topRow->addWidget(Edit1);
  topRow->addWidget(SpeedButton2);
  topRow->addStretch(1);

  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName("DBGrid1");
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // A right click on the grid offers exactly the two actions added below.
  DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  DBGrid1->horizontalHeader()->setSectionsClickable(true);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setWordWrap(false);
  model_ = new zeph::shell::PatientGridModel(this);
  DBGrid1->setModel(model_);
  OpenFile1 = new QAction(DBGrid1);
  OpenFile1->setObjectName("OpenFile1");
  DeleteRecord1 = new QAction(DBGrid1);
  DeleteRecord1->setObjectName("DeleteRecord1");
  DBGrid1->addActions({OpenFile1, DeleteRecord1});

  auto* bottom = new QWidget(this);
  bottom->setObjectName("Panel2");
  bottom->setAutoFillBackground(true);
  QPalette blue = bottom->palette();
  blue.setColor(QPalette::Window, Qt::blue);
  blue.setColor(QPalette::WindowText, Qt::white);
  bottom->setPalette(blue);
  auto* memoRow = new QHBoxLayout(bottom);
  memoRow->setContentsMargins(10, 6, 10, 10);
  memoRow->setSpacing(10);
  DBMemo2 = addMemo(memoRow, Label1, "DBMemo2", kMemoLimit);
  DBMemo3 = addMemo(memoRow, Label2, "DBMemo3", 0);
  DBMemo1 = addMemo(memoRow, Label3, "DBMemo1", kMemoLimit);
  Label1->setObjectName("Label1");
  Label2->setObjectName("Label2");
  Label3->setObjectName("Label3");
  bottom->setFixedHeight(160);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(DBGrid1, 1);
  layout->addWidget(bottom);

  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { DBGrid1TitleClick(column); });
  connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
  connect(OpenFile1, &QAction::triggered, this, [this] { OpenFile1Click(); });
  connect(DeleteRecord1, &QAction::triggered, this, [this] { DeleteRecord1Click(); });
  // Any edit in any memo marks the notes as modified. `setPlainText` fires this too, so
  // `loadNotes` clears the flag after filling the memos.
  for (QPlainTextEdit* memo : {DBMemo1, DBMemo2, DBMemo3}) {
    connect(memo, &QPlainTextEdit::textChanged, this, [this] { notesModified_ = true; });
  }
  // Fires for keyboard moves, clicks and `setCurrentIndex`. `currentRowChanged` returns early when
  // the record is unchanged, so extra calls do not reload the memos and lose edits.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { currentRowChanged(); });

  // The designed captions; the language switch re-captions them.
  setWindowTitle("DBForm");
  SpeedButton2->setText("Find");
  Label1->setText("Reason");
  Label2->setText("Diagnose");
  Label3->setText("Medication");
  OpenFile1->setText("Open File");
  DeleteRecord1->setText("Delete Record");
  resize(900, 500);
}

TDBForm::~TDBForm() {
  if (DBForm == this) DBForm = nullptr;
}

// Null when there is no main form, it holds no patient table, or the table is not open.
zeph::shell::PatientRegister* TDBForm::table() const {
  const PatientRegisterMainForm* shell = MainFormShell();
  return shell && shell->PatientTable && shell->PatientTable->isOpen() ? shell->PatientTable.get() : nullptr;
}

// The model maps the grid row to a record; there is none without a current index.
std::optional<int> TDBForm::CurrentRecord() const {
  const QModelIndex current = DBGrid1->currentIndex();
  if (!current.isValid()) return std::nullopt;
  return model_->recordAt(current.row());
}

// `notesRecord_` is reset after the model empties, so the next current-row change saves nothing
// and loads that row's notes afresh.
void TDBForm::DetachTable() {
  saveNotes();
  model_->reload(nullptr);
  notesRecord_.reset();
}

// The current record and its row are noted before the reload. Afterwards the record's new position
// is selected, or the old row index when no record was current or the register returns no position
// for it. For example, a record moved from row 5 to row 12 by a sort is selected at 12. A failed
// `positionOf` returns false without selecting anything.
bool TDBForm::RefreshTable() {
  saveNotes();
  zeph::shell::PatientRegister* patients = table();
  if (!patients) return false;
  const std::optional<int> keep = CurrentRecord();
  const int keepRow = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
  if (!model_->reload(patients)) {
    // After a failed reload, the memos follow whatever current index the grid has left.
    currentRowChanged();
    return false;
  }
  DBGrid1->resizeColumnsToContents();
  std::optional<int> position;
  if (keep && !patients->positionOf(*keep, position)) return false;
  selectPosition(position.value_or(keepRow));
  return true;
}

void TDBForm::selectPosition(int position) {
  // The position is clamped to the last row: position 7 among 5 rows selects row 4. An empty model
  // clears the current index instead. The current column is kept, or column 0 when no column is
  // current.
  const int row = std::min(position, model_->rowCount() - 1);
  if (row < 0) {
    DBGrid1->setCurrentIndex({});
    currentRowChanged();
    return;
  }
  const int column = std::max(DBGrid1->currentIndex().column(), 0);
  DBGrid1->setCurrentIndex(model_->index(row, column));
  DBGrid1->scrollTo(model_->index(row, column));
  currentRowChanged();
}

void TDBForm::currentRowChanged() {
  const std::optional<int> current = CurrentRecord();
  if (current == notesRecord_) return;
  saveNotes();
  if (zeph::shell::PatientRegister* patients = table()) patients->setCurrent(current);
  notesRecord_ = current;
  loadNotes();
}

// The memos are emptied and disabled when there is no register, no record, or the record cannot be
// read; in that last case the register's error is shown.
void TDBForm::loadNotes() {
  std::optional<zeph::shell::PatientRecord> row;
  if (zeph::shell::PatientRegister* patients = table(); patients && notesRecord_) {
    row = patients->record(*notesRecord_);
    if (!row) ShowPatientTableError(patients->lastError());
  }
  for (QPlainTextEdit* memo : {DBMemo1, DBMemo2, DBMemo3}) memo->setEnabled(row.has_value());
  DBMemo1->setPlainText(row ? row->PatMed : QString());
  DBMemo2->setPlainText(row ? row->PatReason : QString());
  DBMemo3->setPlainText(row ? row->PatDia : QString());
  notesModified_ = false;
}

void TDBForm::saveNotes() {
  zeph::shell::PatientRegister* patients = table();
  // On a failed write the flag stays set, so the next save tries again.
  if (!notesModified_ || !patients || !notesRecord_) return;
  if (!patients->saveNotes(*notesRecord_, DBMemo1->toPlainText(), DBMemo2->toPlainText(), DBMemo3->toPlainText())) {
    ShowPatientTableError(patients->lastError());
    return;
  }
  notesModified_ = false;
}

void TDBForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // `FormShow` runs only for shows that `shownByProgram` accepts.
  if (zeph::platform::shownByProgram(*event)) FormShow();
}

void TDBForm::hideEvent(QHideEvent* event) {
  saveNotes();
  QWidget::hideEvent(event);
}

// A client 600 pixels high under a 40-pixel tool bar gives a 560-pixel frame starting 40 pixels
// down. The height never goes below 200.
void TDBForm::FormShow() {
  const PatientRegisterMainForm* shell = MainFormShell();
  if (!shell || !shell->Client) return;
  const QWidget* client = shell->Client;
  const int toolBar = shell->Bevel1 ? shell->Bevel1->height() : 0;
  // The whole window, its title bar included, lies below the tool bar and ends at the client's bottom
  // edge, so the tool bar stays in sight.
  const QPoint origin = client->mapToGlobal(QPoint(0, toolBar));
  zeph::platform::PlaceFrame(*this, QRect(origin, QSize(client->width(), std::max(client->height() - toolBar, 200))),
                             *shell->Window);
}

// With no register, or a failed search, the error is shown and the result is false; with no
// register the error text is empty. A match selects its row; no match gives a message only when
// `tellWhenMissing` is set.
bool TDBForm::findName(bool tellWhenMissing) {
  zeph::shell::PatientRegister* patients = table();
  std::optional<int> position;
  if (!patients || !patients->findByName(Edit1->text(), position)) {
    ShowPatientTableError(patients ? patients->lastError() : QString());
    return false;
  }
  if (position) {
    selectPosition(*position);
  } else if (tellWhenMissing) {
    const bool bulgarian = LanguageIndex == 0;
    MessageBoxA(bulgarian ? QString::fromUtf8("Няма такъв запис") : QString("No record was found"),
                bulgarian ? QString::fromUtf8("Съобщение!") : QString("Message!"), MB_TOPMOST | MB_ICONWARNING);
  }
  return position.has_value();
}

void TDBForm::SpeedButton2Click() { findName(true); }

// Searches on every keystroke without warning, so a partly typed name raises no message.
void TDBForm::Edit1Change() { findName(false); }

// The header index selects a name from `PatientGridColumns`; out-of-range indices are ignored.
// After sorting, `RefreshTable` selects the same record at its new position.
void TDBForm::DBGrid1TitleClick(int column) {
  zeph::shell::PatientRegister* patients = table();
  const QStringList columns = zeph::shell::PatientGridColumns();
  if (!patients || column < 0 || column >= columns.size() || !patients->sortBy(columns[column])) return;
  if (!RefreshTable()) ShowPatientTableError(patients->lastError());
}

void TDBForm::DBGrid1DblClick() { OpenFile1Click(); }

void TDBForm::OpenFile1Click() {
  zeph::shell::PatientRegister* patients = table();
  PatientRegisterMainForm* shell = MainFormShell();
  if (!shell || !patients || !CurrentRecord()) return;
  saveNotes();
  patients->setCurrent(CurrentRecord());
  // Asking for a study file is switched off only around `ExtractStudy`, so the extraction takes
  // the register's current row set just above; asking is switched back on before the form hides.
  shell->recorder().setAskForStudyFile(false);
  if (ExtractStudy) ExtractStudy();
  shell->recorder().setAskForStudyFile(true);
  hide();
}

void TDBForm::DeleteRecord1Click() {
  zeph::shell::PatientRegister* patients = table();
  const std::optional<int> current = CurrentRecord();
  if (!patients || !current) return;
  const std::optional<zeph::shell::PatientRecord> row = patients->record(*current);
  if (!row) {
    ShowPatientTableError(patients->lastError());
    return;
  }
  const QString question =
      byLanguage("Запис  { %1 }  ще бъде изтрит от базата данни! Желаете ли да продължите?",
                 "The record  { %1 }  will be deleted! DO YOU WANT TO CONTINUE ?")
          .arg(StudyTitle(*row));
  const QString caption = byLanguage("ВНИМАНИЕ !!!", "Attention !!!");
  // The second button, No, is the default, so pressing Enter keeps the record.
  if (MessageBoxA(question, caption, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST | MB_DEFBUTTON2) != IDYES) return;
  saveNotes();
  // Saved notes are released from the record so that nothing is written for it after it is
  // removed.
  notesRecord_.reset();
  PatientRegisterMainForm* shell = MainFormShell();
  const std::optional<zeph::shell::PatientRecord> deleted = patients->removeRow(*current);
  if (deleted) {
    // The open study closes before its files go, so that nothing of it is written again.
    if (shell && !patients->namesStudyFile(deleted->PatFile))
      shell->CloseDeletedStudy(patients->studyFilePath(deleted->PatFile));
    // The files to remove include the report service's archive files for the study file; without a
    // main form that list is empty.
    patients->removeStudyFiles(*deleted, [shell](const QString& patFile) {
      return shell ? shell->report().StudyArchiveFiles(patFile) : QStringList();
    });
  }
  // The error is shown when the refresh fails or the removal returned no row.
  if (!RefreshTable() || !deleted) ShowPatientTableError(patients->lastError());
}

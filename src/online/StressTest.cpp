/*
 * Builds the stress-test browser form in code and manages its table, grid and notes. BuildForm
 * creates every label under a string name kept in labels_, then lays out the tool bar, the search
 * box, the grid over a QSqlQueryModel, the three note memos and the four charts. The constructor
 * opens the table only if its file already exists; otherwise table() opens or creates it at first
 * use and tells the user of any failure. The notes follow the grid's current row: loadNotes
 * records which DBRec they belong to, and saveNotes writes them back. saveNotes runs before the
 * query is reloaded, on hide and on destruction, so edits are kept when the model is replaced.
 */
#include "online/StressTest.h"

#include "online/OnlineMainForm.h"
#include "online/StressChartView.h"
#include "platform/DialogKeys.h"
#include "platform/Dialogs.h"
#include "platform/ProgramShow.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zeph::online;
using zeph::platform::MessageBoxA;

// The destructor resets this global pointer, but only while it still points at the form being
// destroyed.
TStressTestForm* StressTestForm = nullptr;

namespace {

// Captions of the form by language, set each time it is shown.
struct CaptionText {
  // The key into labels_. BuildForm creates a label for each entry, and SetCaptions looks it up
  // again, so label() never returns nullptr for these names.
  const char* label;
  const char* bulgarian;
  const char* english;
};
// Each entry both creates its label in BuildForm and sets that label's text in SetCaptions.
constexpr CaptionText kCaptions[] = {
    {"Label51", "Търси по име:", "Search by name:"}, {"Label1", "Причина", "Reason"},
    {"Label2", "Диагноза", "Diagnose"},              {"Label3", "Медикаменти", "Medication"},
    {"Label36", "Максимални стойности", "Max. values"}, {"Label44", "Времеви интервали", "Time intervals"},
    {"Label45", "Данни на пациента", "Patient data"}, {"Label27", "Натоварване   ", "Work time"},
    {"Label26", "Възстанов.", "Rec. time"},          {"Label30", "Начало / Край   ", "Test time"},
    {"Label35", "Проведен от:", "Validated by:"},    {"Label34", "Време", "Time"},
    {"Label24", "Натов.   [W]", "Load   [W]"},       {"Label22", "ST макс.[mm]", "STmax [mm]"},
    {"Label9", "СЧ     [bpm]", "HR   [bmp]"},        {"Label40", "Сист.[mm/Hg]", "Sys[mm/Hg]"},
    {"Label38", "Диаст[mm/Hg]", "Dia[mm/Hg]"},       {"Label46", "VO2  [l/min]", "VO2[l/min]"},
    {"Label4", "Име      :", "Name      :"},         {"Label8", "Роден(а) :", "Birthday  :"},
    {"Label11", "Тегло[кг]:", "Weight[kg]:"},        {"Label13", "Ръст[см] :", "Height[cm]:"},
    {"Label15", "Пол      :", "Sex       :"},        {"Label19", "Пац.No.  :", "Pat.No.   :"},
    {"Label6", "Проведен на:", "Test date"},         {"Label17", "Файл:", "File:"},
    {"Label48", "No.", "No."},                       {"Label49", "Име на пациента", "Patient name"},
    {"Label50", "Пациент No.", "Patient No."},
};

// The value labels of the record shown and what they read before a record is loaded.
constexpr const char* kDashedValues[] = {"Label25", "Label23", "Label21", "Label39", "Label41", "Label47"};
// ResetValues sets these times to "00:00" while the three dashed rows above read "-".
constexpr const char* kTimeValues[] = {"Label33", "Label32", "Label42", "Label43", "Label29", "Label28", "Label31"};
// HidePatientLabels hides every label in this list, including Label18, the file name.
constexpr const char* kPatientValues[] = {"Label18", "Label5", "Label20", "Label12", "Label14", "Label10", "Label7", "Label16"};

// The edit is created without a parent; the layout in BuildLowerPanel reparents it when the edit
// is added.
QPlainTextEdit* memo(const char* name) {
  auto* edit = new QPlainTextEdit;
  edit->setObjectName(name);
  zeph::platform::LetTabLeaveMemo(*edit);
  return edit;
}

}  // namespace

// BuildForm runs first, because the menu handling and the deferred failure message below only
// touch the table. The widgets must exist before any handler can fire.
TStressTestForm::TStressTestForm(OnlineMainForm& online, QWidget* parent) : QWidget(parent), online_(online) {
  setObjectName("StressTestForm");
  BuildForm();
  RunPreview = [this](QPrinter& printer) { PreviewSummary(printer); };
  // Without a table file the table is made at the first save or showing; an existing one opens now.
  table_ = std::make_unique<StressTable>(online_.shell().baseFolder());
  const bool exists = QFileInfo::exists(table_->databasePath());
  // A missing file counts as Opened, so the menu item stays enabled and the table is created by
  // table() at the first save or showing.
  const StressTable::OpenResult opened = exists ? table_->open() : StressTable::OpenResult::Opened;
  if (QAction* item = online_.mainWindow().MenuItem("StressTest1")) item->setEnabled(opened == StressTable::OpenResult::Opened);
  // A failure is told once the main window runs, as the patient register's is, rather than only
  // greying the menu.
  if (opened != StressTable::OpenResult::Opened) QTimer::singleShot(0, this, [this, opened] { TellTableFailure(opened); });
  // This size is only the size before the first showing. FormShow then places the form over the
  // main window's client area.
  resize(1000, 700);
}

// The model is cleared here while table_ still exists. table_ is destroyed with the members,
// before QWidget's destructor deletes the child model_, so clearing now drops the model's query
// before its database goes away.
TStressTestForm::~TStressTestForm() {
  saveNotes();
  model_->clear();
  if (StressTestForm == this) StressTestForm = nullptr;
}

// QHash::value yields nullptr for a name that BuildForm never created. Every caller dereferences
// the result at once.
QLabel* TStressTestForm::label(const char* name) const { return labels_.value(QLatin1String(name)); }

// The labels are created first because every layout below fetches them by name. BuildLowerPanel
// must run before the OnMouseDown hookup at the end, since that hookup dereferences Chart1.
void TStressTestForm::BuildForm() {
  auto makeLabel = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    labels_.insert(QLatin1String(name), l);
    return l;
  };
  for (const CaptionText& c : kCaptions) makeLabel(c.label);
  for (const char* name : kDashedValues) makeLabel(name);
  for (const char* name : kTimeValues) makeLabel(name);
  for (const char* name : kPatientValues) makeLabel(name);
  // Label37, the reviewer's name, is in none of the lists, so ResetValues hides it explicitly.
  makeLabel("Label37");

  auto* tools = new QToolBar(this);
  ToolButton1 = new QToolButton(tools);
  ToolButton1->setObjectName("ToolButton1");
  ToolButton5 = new QToolButton(tools);
  ToolButton5->setObjectName("ToolButton5");
  ToolButton6 = new QToolButton(tools);
  ToolButton6->setObjectName("ToolButton6");
  // The buttons are added to the bar as Preview, Print, Delete, not in the order they were
  // created.
  for (QToolButton* button : {ToolButton6, ToolButton1, ToolButton5}) tools->addWidget(button);

  // Left: the search, the grid and the file panel.
  auto* left = new QWidget(this);
  left->setObjectName("Panel9");
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(2, 2, 2, 2);
  Edit1 = new QLineEdit(left);
  Edit1->setObjectName("Edit1");
  Edit1->setMaxLength(50);
  // The filter only watches for double clicks, which clear the search; see eventFilter.
  Edit1->installEventFilter(this);
  auto* search = new QHBoxLayout;
  search->addWidget(label("Label51"));
  search->addWidget(Edit1, 1);
  leftColumn->addLayout(search);
  auto* headings = new QHBoxLayout;
  headings->addWidget(label("Label48"), 1);
  headings->addWidget(label("Label49"), 4);
  headings->addWidget(label("Label50"), 2);
  leftColumn->addLayout(headings);
  DBGrid1 = new QTableView(left);
  DBGrid1->setObjectName("DBGrid1");
  // The grid is read-only and selects whole single rows. With ActionsContextMenu, right-clicking
  // it offers DeleteRecord1.
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->horizontalHeader()->hide();
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  // model_ is owned by the form as a Qt child. OpenStressQuery gives it its query each time.
  model_ = new QSqlQueryModel(this);
  DBGrid1->setModel(model_);
  DeleteRecord1 = new QAction(DBGrid1);
  DeleteRecord1->setObjectName("DeleteRecord1");
  DBGrid1->addAction(DeleteRecord1);
  leftColumn->addWidget(DBGrid1, 1);
  auto* file = new QGridLayout;
  file->addWidget(label("Label17"), 0, 0);
  file->addWidget(label("Label18"), 0, 1);
  file->addWidget(label("Label35"), 1, 0);
  file->addWidget(label("Label37"), 1, 1);
  leftColumn->addLayout(file);

  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(BuildInfoPanels());
  rightColumn->addWidget(BuildLowerPanel(), 1);

  auto* body = new QHBoxLayout;
  body->addWidget(left, 1);
  body->addWidget(right, 2);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(tools);
  outer->addLayout(body, 1);

  // Only a mouse click loads a record. Moving the current row with the keyboard or by a search
  // does not change what is shown.
  connect(DBGrid1, &QTableView::clicked, this, [this] { DBGrid1CellClick(); });
  // textEdited fires only for the user's typing, so clearing the box in Edit1DblClick starts no
  // search.
  connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
  connect(DeleteRecord1, &QAction::triggered, this, [this] { DeleteRecord1Click(); });
  // The Delete tool button and the context-menu action share one handler.
  connect(ToolButton5, &QToolButton::clicked, this, [this] { DeleteRecord1Click(); });
  connect(ToolButton6, &QToolButton::clicked, this, [this] { ToolButton6Click(); });
  connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
  for (QPlainTextEdit* m : {DBMemo1, DBMemo2, DBMemo3}) {
    // Programmatic setPlainText also emits textChanged. This is why loadNotes resets
    // notesModified_ after filling the memos.
    connect(m, &QPlainTextEdit::textChanged, this, [this] { notesModified_ = true; });
  }
  Chart1->OnMouseDown = [this](double second) { Chart1MouseDown(second); };
}

// Builds three framed panels side by side with stretches 40:33:25. Each panel's title label spans
// the first row's three columns.
QWidget* TStressTestForm::BuildInfoPanels() {
  auto* row = new QWidget(this);
  auto* panels = new QHBoxLayout(row);
  panels->setContentsMargins(0, 0, 0, 0);
  auto framed = [&](const char* title, int stretch) {
    auto* frame = new QFrame(row);
    frame->setFrameShape(QFrame::Panel);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(label(title), 0, 0, 1, 3);
    panels->addWidget(frame, stretch);
    return grid;
  };
  QGridLayout* patient = framed("Label45", 40);
  const char* patientRows[][2] = {{"Label4", "Label5"},   {"Label8", "Label10"}, {"Label11", "Label12"}, {"Label13", "Label14"},
                                  {"Label15", "Label16"}, {"Label19", "Label20"}, {"Label6", "Label7"}};
  // The patient rows start under the title in row 1, with the caption in column 0 and the value in
  // column 1.
  int r = 1;
  for (const auto& pair : patientRows) {
    patient->addWidget(label(pair[0]), r, 0);
    patient->addWidget(label(pair[1]), r++, 1);
  }
  QGridLayout* maxima = framed("Label36", 33);
  // The maxima panel has a "Time" heading in row 1, so its value rows start at row 2.
  maxima->addWidget(label("Label34"), 1, 2);
  const char* maximaRows[][3] = {{"Label24", "Label25", nullptr},   {"Label22", "Label23", "Label33"},
                                 {"Label9", "Label21", "Label32"},   {"Label40", "Label39", "Label42"},
                                 {"Label38", "Label41", "Label43"},  {"Label46", "Label47", nullptr}};
  r = 2;
  for (const auto& line : maximaRows) {
    maxima->addWidget(label(line[0]), r, 0);
    maxima->addWidget(label(line[1]), r, 1);
    // Load and VO2 have no time label, so their third cell stays empty.
    if (line[2]) maxima->addWidget(label(line[2]), r, 2);
    ++r;
  }
  QGridLayout* times = framed("Label44", 25);
  const char* timeRows[][2] = {{"Label27", "Label29"}, {"Label26", "Label28"}, {"Label30", "Label31"}};
  r = 1;
  for (const auto& pair : timeRows) {
    times->addWidget(label(pair[0]), r, 0);
    times->addWidget(label(pair[1]), r++, 1);
  }
  return row;
}

// Builds the lower half: the three note memos in a row above a grid of four charts.
QWidget* TStressTestForm::BuildLowerPanel() {
  auto* lower = new QWidget(this);
  auto* column = new QVBoxLayout(lower);
  column->setContentsMargins(0, 0, 0, 0);
  auto* memos = new QHBoxLayout;
  DBMemo2 = memo("DBMemo2");
  DBMemo3 = memo("DBMemo3");
  DBMemo1 = memo("DBMemo1");
  // The headings pair DBMemo2 with Reason, DBMemo3 with Diagnose and DBMemo1 with Medication. This
  // is not the numeric order of the memos.
  for (auto [heading, edit] : {std::pair{"Label1", DBMemo2}, std::pair{"Label2", DBMemo3}, std::pair{"Label3", DBMemo1}}) {
    auto* box = new QVBoxLayout;
    box->addWidget(label(heading));
    box->addWidget(edit);
    edit->setMaximumHeight(90);
    memos->addLayout(box);
  }
  column->addLayout(memos);
  Chart1 = new TStressChart("Chart1", lower);
  Chart2 = new TStressChart("Chart2", lower);
  Chart3 = new TStressChart("Chart3", lower);
  Chart4 = new TStressChart("Chart4", lower);
  auto* charts = new QGridLayout;
  // Chart1 spans both upper rows on the left, Chart2 and Chart3 stack on the right, and Chart4
  // spans the full width below. The row heights share 37:37:26.
  charts->addWidget(Chart1, 0, 0, 2, 1);
  charts->addWidget(Chart2, 0, 1);
  charts->addWidget(Chart3, 1, 1);
  charts->addWidget(Chart4, 2, 0, 1, 2);
  charts->setRowStretch(0, 37);
  charts->setRowStretch(1, 37);
  charts->setRowStretch(2, 26);
  column->addLayout(charts, 1);
  return lower;
}

// --- showing -------------------------------------------------------------------------------------

void TStressTestForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // FormShow runs only for show events that zeph::platform::shownByProgram accepts. Other show
  // events leave the form's state as it was.
  if (zeph::platform::shownByProgram(*event)) FormShow();
}

void TStressTestForm::hideEvent(QHideEvent* event) {
  // Notes are written before the form disappears, while notesRecord_ still names their row.
  saveNotes();
  QWidget::hideEvent(event);
}

void TStressTestForm::FormShow() {
  // The query is reloaded first. OpenStressQuery also saves pending notes and reloads the current
  // row's notes.
  OpenStressQuery();
  // Over the main window's client area, below its tool bar.
  if (QWidget* client = online_.mainWindow().Client) {
    setGeometry(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()));
  }
  // Each showing starts without a record: a row click shows one.
  recordShown_ = false;
  shownRow_.reset();
  ToolButton1->setEnabled(false);
  // recordShown_ is already false at this point, so ResetValues also empties the charts.
  ResetValues();
  SetCaptions();
  setWindowTitle(byLanguage("Стрес тест", "Stress Test"));
}

// Captions are set on every showing, so a language change takes effect the next time the form is
// shown.
void TStressTestForm::SetCaptions() {
  for (const CaptionText& c : kCaptions) label(c.label)->setText(byLanguage(c.bulgarian, c.english));
  ToolButton1->setText(byLanguage("Печат", "Print"));
  ToolButton5->setText(byLanguage("Изтриване", "Delete"));
  ToolButton6->setText(byLanguage("Преглед", "Preview"));
  DeleteRecord1->setText(byLanguage("Изтриване на запис", "Delete Record"));
}

void TStressTestForm::ResetValues() {
  // When a record is shown, its charts are kept, because ShowRecord calls this before refilling
  // them.
  if (!recordShown_) ShowEmptyCharts();
  for (const char* name : kDashedValues) label(name)->setText(QStringLiteral("-"));
  for (const char* name : kTimeValues) label(name)->setText(QStringLiteral("00:00"));
  // Both labels stay hidden until ShowRecord shows them again with a dash or a value.
  label("Label37")->hide();
  label("Label18")->hide();
}

void TStressTestForm::HidePatientLabels() {
  for (const char* name : kPatientValues) label(name)->hide();
}

// The event is always passed on, so the line edit still handles its own double click.
bool TStressTestForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::MouseButtonDblClick) Edit1DblClick();
  return QWidget::eventFilter(watched, event);
}

// --- the table -----------------------------------------------------------------------------------

void TStressTestForm::TellTableFailure(StressTable::OpenResult result) {
  QString text;
  switch (result) {
    case StressTable::OpenResult::Opened: return;
    case StressTable::OpenResult::FolderFailed:
      text = byLanguage("Папката STDB не може да бъде създадена: ", "Error Creating Alias STDB: ") + table_->lastError();
      break;
    case StressTable::OpenResult::CreateFailed:
      text = byLanguage("Таблицата на тестовете не може да бъде създадена: ", "Error Creating Tables: ") +
             table_->lastError();
      break;
    case StressTable::OpenResult::LoadFailed:
      text = byLanguage("Таблицата на тестовете не може да бъде заредена: ", "Error Loading Tables: ") +
             table_->lastError();
      break;
    case StressTable::OpenResult::Refused: text = table_->lastError(); break;
  }
  MessageBoxA(text, byLanguage("Съобщение", "Message"), zeph::platform::MB_OK | zeph::platform::MB_TOPMOST);
}

// While the table is closed, each call tries to open it again. Every failed attempt greys the menu
// item and shows a message again.
StressTable* TStressTestForm::table() {
  if (table_->isOpen()) return table_.get();
  const StressTable::OpenResult result = table_->open();
  if (QAction* item = online_.mainWindow().MenuItem("StressTest1")) item->setEnabled(result == StressTable::OpenResult::Opened);
  TellTableFailure(result);
  return table_->isOpen() ? table_.get() : nullptr;
}

bool TStressTestForm::AppendStressRecord(const StressRow& row) {
  StressTable* stress = table();
  if (!stress) return false;
  if (!stress->append(row)) {
    MessageBoxA(byLanguage("Тестът е записан, но редът му не може да бъде добавен в таблицата: ",
                           "The test was saved, but its row cannot be added to the table: ") +
                    stress->lastError(),
                QStringLiteral("Message"), zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
    return false;
  }
  // A hidden form is not refreshed here; its next FormShow reloads the query.
  if (isVisible()) OpenStressQuery();
  return true;
}

void TStressTestForm::OpenStressQuery() {
  // Pending notes are saved before the model is replaced, because notesRecord_ refers to the old
  // current row.
  saveNotes();
  StressTable* stress = table();
  if (!stress) return;
  const std::optional<int> keep = CurrentRecord();
  model_->setQuery(QSqlQuery(StressTable::browseStatement(), stress->database()));
  while (model_->canFetchMore()) model_->fetchMore();
  // The column widths are set again after setQuery, which resets the model.
  DBGrid1->setColumnWidth(0, 50);
  DBGrid1->setColumnWidth(1, 220);
  // The selection is restored only when the kept value is below the new row count; otherwise no
  // row is current.
  if (keep && *keep < model_->rowCount()) selectPosition(*keep);
  // loadNotes fills the memos for whichever row is current now, or clears and disables them when
  // none is.
  loadNotes();
}

// Reads column 0 of the current row as an int. With no current index, for example an empty grid,
// it returns nullopt.
std::optional<int> TStressTestForm::CurrentRecord() const {
  const QModelIndex current = DBGrid1->currentIndex();
  if (!current.isValid()) return std::nullopt;
  return model_->data(model_->index(current.row(), 0)).toInt();
}

void TStressTestForm::selectPosition(int position) {
  // The position is clamped to the last row. Example: position 7 with 5 rows selects row 4. An
  // empty model gives -1 and nothing is selected.
  const int row = std::min(position, model_->rowCount() - 1);
  if (row < 0) return;
  // Column 1 is selected; only the row matters to CurrentRecord.
  DBGrid1->setCurrentIndex(model_->index(row, 1));
  DBGrid1->scrollTo(model_->index(row, 1));
}

void TStressTestForm::Edit1Change() {
  const QString text = Edit1->text().trimmed();
  // An empty or all-blank search returns without opening the table.
  StressTable* stress = text.isEmpty() ? nullptr : table();
  if (!stress) return;
  std::optional<int> position;
  // When findByName fails, the handler returns without a message.
  if (!stress->findByName(text, position)) return;
  if (position) {
    // Only the grid's selection moves. The record and its notes change only on a click, which is
    // why printing reloads shownRow_ rather than the current row.
    selectPosition(*position);
    return;
  }
  MessageBoxA(byLanguage("Няма такъв запис", "No record was found"), byLanguage("Съобщение!", "Message!"),
              zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
}

void TStressTestForm::Edit1DblClick() { Edit1->clear(); }

// Deletes the current row after the user confirms. MB_DEFBUTTON2 makes "No" the default answer.
void TStressTestForm::DeleteRecord1Click() {
  StressTable* stress = table();
  const std::optional<int> dbRec = CurrentRecord();
  if (!stress || !dbRec || model_->rowCount() == 0) return;
  const std::optional<StressRow> row = stress->row(*dbRec);
  if (!row) return;
  const QString text = byLanguage("Запис ", "The record ") + " { " + row->PatName + " } " +
                       byLanguage(" ще бъде изтрит от базата данни! Желаете ли да продължите?",
                                  " will be deleted! DO YOU WANT TO CONTINUE ?");
  const int answer = MessageBoxA(text, byLanguage("ВНИМАНИЕ !!!", "Attention !!!"),
                                 zeph::platform::MB_YESNO | zeph::platform::MB_ICONQUESTION | zeph::platform::MB_TOPMOST |
                                     zeph::platform::MB_DEFBUTTON2);
  if (answer != zeph::platform::IDYES) return;
  // The notes state is dropped before the delete, so the saveNotes inside OpenStressQuery cannot
  // write notes to the deleted row.
  notesRecord_.reset();
  notesModified_ = false;
  // The rows are numbered again: nothing of the table stays shown.
  shownRow_.reset();
  recordShown_ = false;
  ToolButton1->setEnabled(false);
  // The form is reset even if the delete fails. The query is then reloaded either way.
  ResetValues();
  if (!stress->deleteRow(*dbRec)) {
    MessageBoxA(byLanguage("Записът не може да бъде изтрит от таблицата на тестовете: ",
                           "The record cannot be deleted from the stress-test table: ") +
                    stress->lastError(),
                byLanguage("Съобщение", "Message"), zeph::platform::MB_OK | zeph::platform::MB_TOPMOST);
  }
  OpenStressQuery();
}

// --- the notes -----------------------------------------------------------------------------------

void TStressTestForm::saveNotes() {
  if (!notesModified_ || !notesRecord_ || !table_->isOpen()) return;
  // The flag is cleared before the attempt, so a failed save is reported once rather than on every
  // later call.
  notesModified_ = false;
  // A note left empty is stored as the single blank a new row has.
  auto note = [](const QPlainTextEdit* memo) { return memo->toPlainText().isEmpty() ? QStringLiteral(" ") : memo->toPlainText(); };
  if (!table_->saveNotes(*notesRecord_, note(DBMemo1), note(DBMemo2), note(DBMemo3))) {
    MessageBoxA("Error Loading Tables", QStringLiteral("Message"), zeph::platform::MB_OK | zeph::platform::MB_TOPMOST);
  }
}

// Leaving the same non-null row does nothing, which keeps unsaved edits in the memos. When no row
// is current, the memos are cleared again.
void TStressTestForm::loadNotes() {
  const std::optional<int> current = CurrentRecord();
  if (current == notesRecord_ && current) return;
  // The previous row's notes are saved before notesRecord_ moves to the new row.
  saveNotes();
  notesRecord_ = current;
  std::optional<StressRow> row;
  if (current && table_->isOpen()) row = table_->row(*current);
  // With no row, or with the table closed, the memos are disabled and emptied.
  for (QPlainTextEdit* m : {DBMemo1, DBMemo2, DBMemo3}) m->setEnabled(row.has_value());
  // A new row's notes are a single blank: they show empty.
  auto shown = [](const QString& note) { return note == QLatin1String(" ") ? QString() : note; };
  DBMemo1->setPlainText(row ? shown(row->PatMed) : QString());
  DBMemo2->setPlainText(row ? shown(row->PatReason) : QString());
  DBMemo3->setPlainText(row ? shown(row->PatDia) : QString());
  // Reset last, because the setPlainText calls above marked the notes as modified.
  notesModified_ = false;
}

/*
 * Keeps the patient register's table for the main form. At start-up the table is opened only if
 * its file already exists; otherwise it is opened when first needed, from the menu or when a saved
 * study is registered. OpenPatientTable is the one place that builds a new PatientRegister and
 * sets whether "Patient DB" is enabled, and EnsurePatientTable and AddStudyToPatientTable both go
 * through it. DBForm shows the table's rows, so it is detached before the table is dropped.
 */
#include "shell/PatientRegisterMainForm.h"

#include "platform/Dialogs.h"
#include "platform/WindowFront.h"
#include "platform/core/Clock.h"
#include "platform/core/FolderPath.h"
#include "shell/DBPatient.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

using zeph::platform::MessageBoxA;
using zeph::shell::PatientRegister;

// Runs after TForm1's own members are gone: it touches only the table and the register's browser.
PatientRegisterMainForm::~PatientRegisterMainForm() {
  if (DBForm) DBForm->DetachTable();
}

// An empty reason gives the heading alone; a reason "x" gives the heading followed by ": x".
QString PatientTableErrorText(const QString& reason) {
  return byLanguage("Грешка при работа с таблицата на пациентите", "Error Operating Patient Table") +
         (reason.isEmpty() ? QString() : ": " + reason);
}

void ShowPatientTableError(const QString& reason) {
  MessageBoxA(PatientTableErrorText(reason), byLanguage("Проблем", "Problem"), zeph::platform::MB_TOPMOST);
}

void PatientRegisterMainForm::ConnectPatientRegisterHandlers() {
  // The menu item is connected before the file check, so it also works when no table file exists
  // yet.
  if (QAction* item = MenuItem("PatientDB1")) {
    QObject::connect(item, &QAction::triggered, Window, [this] { PatientDB1Click(); });
  }
  // Without a table file the register is empty: the table is created with its first row or when
  // the user opens the register, so a program that never registers a study leaves no table behind.
  PatientTable = std::make_unique<PatientRegister>(baseFolder());
  if (!QFileInfo::exists(PatientTable->databasePath())) {
    if (QAction* item = MenuItem("PatientDB1")) item->setEnabled(true);
    return;
  }
  // A failure is told once the main window runs, not from inside its construction.
  const QString failure = OpenPatientTable();
  if (!failure.isEmpty()) {
    QTimer::singleShot(0, Window, [failure] { MessageBoxA(failure, byLanguage("Съобщение", "Message"), zeph::platform::MB_OK); });
  }
}

// An empty BaseFolder falls back to the process's current directory.
QString PatientRegisterMainForm::baseFolder() {
  return BaseFolder.isEmpty() ? QDir::currentPath() : BaseFolder;
}

QString PatientRegisterMainForm::OpenPatientTable() {
  // Each call replaces any earlier register object, whether or not it was open.
  PatientTable = std::make_unique<PatientRegister>(baseFolder());
  QString message;
  // Each failing result gets its own heading, and Opened leaves the message empty. LoadFailed and
  // Refused share one heading.
  switch (PatientTable->open()) {
    case PatientRegister::OpenResult::Opened: break;
    case PatientRegister::OpenResult::FolderFailed:
      message = byLanguage("Папката на таблицата на пациентите не може да бъде създадена", "Error Creating Patient Alias");
      break;
    case PatientRegister::OpenResult::CreateFailed:
      message = byLanguage("Таблицата на пациентите не може да бъде създадена", "Error Creating Patient Table");
      break;
    case PatientRegister::OpenResult::LoadFailed:
    case PatientRegister::OpenResult::Refused:
      message = byLanguage("Таблицата на пациентите не може да бъде заредена", "Error Loading Patient Table");
      break;
  }
  // The item is enabled only while the table is open, so a failed open disables it.
  if (QAction* item = MenuItem("PatientDB1")) item->setEnabled(PatientTable->isOpen());
  if (message.isEmpty()) return {};
  // The register's last error follows the heading, for example "Error Loading Patient Table: "
  // plus that error.
  return message + ": " + PatientTable->lastError();
}

// An open table is kept as it is. Otherwise a failure is shown in a message box and false is
// returned.
bool PatientRegisterMainForm::EnsurePatientTable() {
  if (PatientTable && PatientTable->isOpen()) return true;
  const QString failure = OpenPatientTable();
  if (!failure.isEmpty()) MessageBoxA(failure, byLanguage("Съобщение", "Message"), zeph::platform::MB_OK);
  return failure.isEmpty();
}

void PatientRegisterMainForm::ClosePatientTable() {
  // The browser is detached before the register is destroyed, in the same order as in the
  // destructor.
  if (DBForm) DBForm->DetachTable();
  PatientTable.reset();
  if (QAction* item = MenuItem("PatientDB1")) item->setEnabled(false);
}

void PatientRegisterMainForm::PatientDB1Click() {
  if (!DBForm || !EnsurePatientTable()) return;
  // An extraction callback that is already set is kept.
  if (!DBForm->ExtractStudy) DBForm->ExtractStudy = [this] { recorder().ExtractDataFile(); };
  ApplyLanguage(LanguageIndex);
  // A failed refresh is reported, but the browser is still shown.
  if (!DBForm->RefreshTable()) ShowPatientTableError(PatientTable->lastError());
  zeph::platform::ShowInFront(*DBForm);
}

QString PatientRegisterMainForm::AddSavedStudyToPatientTable(const QString& studyPath) {
  const QFileInfo study(studyPath);
  // The study counts only if its own folder is exactly baseFolder()/data. With base "/z",
  // "/z/data/a" is registered, but "/z/data/sub/a" and "/z/a" return empty with no row written.
  if (study.absolutePath() != QFileInfo(QDir(baseFolder()).filePath("data")).absoluteFilePath()) return {};
  // The recording date is written as zero-padded year-month-day.
  const QString today = zeph::platform::clock().now().date().toString("yyyy-MM-dd");
  return AddStudyToPatientTable(zeph::shell::PatientRecordFromStudyHeader(recorder().studyHeader(), study.fileName(), today));
}

QString PatientRegisterMainForm::AddStudyToPatientTable(const zeph::shell::PatientRecord& record) {
  if (!PatientTable || !PatientTable->isOpen()) {
    // An open failure is returned as OpenPatientTable's message, without the "Error Operating
    // Patient Table" heading.
    if (const QString failure = OpenPatientTable(); !failure.isEmpty()) return failure;
  }
  if (!PatientTable->addStudy(record)) return PatientTableErrorText(PatientTable->lastError());
  // The browser is refreshed only while it is visible. A refresh failure is shown here, but the
  // result stays empty because the row was written.
  if (DBForm && DBForm->isVisible() && !DBForm->RefreshTable()) ShowPatientTableError(PatientTable->lastError());
  return {};
}

void PatientRegisterMainForm::CloseDeletedStudy(const QString& studyPath) {
  if (studyPath.isEmpty()) return;
  const bool open = zeph::platform::sameFile(recorder().studyFilePath(), studyPath);
  // The report forgets the study whether or not it is the open one. Only the open study is also
  // closed, and the start view shown.
  report().ForgetStudy(studyPath);
  if (!open) return;
  recorder().CloseStudy();
  ShowStartView();
}

QString PatientRegisterMainForm::PatientTableStudyFile() {
  // There is no row when there is no table, no current row, or no record for the current row.
  const std::optional<zeph::shell::PatientRecord> row =
      PatientTable && PatientTable->current() ? PatientTable->record(*PatientTable->current()) : std::nullopt;
  if (!row) {
    // Without a table the error has no reason, so only the heading is shown.
    ShowPatientTableError(PatientTable ? PatientTable->lastError() : QString());
    return {};
  }
  return PatientTable->studyFilePath(row->PatFile);
}

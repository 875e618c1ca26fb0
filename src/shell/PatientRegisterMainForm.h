#pragma once
// The main-form side of the patient register: the table opened at start-up (or created at its
// first use), the "Patient DB" menu item, the row added for every saved study, the study file of the
// register's current row for the extraction, and the open study closed when its row is deleted. It
// builds on the shell's services; TForm1 inherits this class.
#include "shell/ShellServices.h"
#include "shell/core/PatientRegister.h"

#include <QString>

#include <memory>

class PatientRegisterMainForm : public ShellServices {
 public:
  ~PatientRegisterMainForm();

  // Connects "Patient DB" and opens the patient table; run once by TForm1's constructor after
  // FormCreate.
  void ConnectPatientRegisterHandlers();

  // Opens the table and enables "Patient DB" once it is open; returns the message that tells the
  // failure ("Error Loading Patient Table" ...), empty when the table is open.
  QString OpenPatientTable();
  // Opens the table unless it is open; a failure is told to the user.
  bool EnsurePatientTable();
  // Closes the table (shutdown); the consistent copy into Archive/DBArchive is
  // zeph::shell::BackupPatientDatabase, which works whether the table is open or not.
  void ClosePatientTable();
  // Menu "Patient DB": re-captions and shows the register.
  void PatientDB1Click();

  // Adds the register's row of a study just saved at `studyPath` from the current StudyHeader,
  // with today's date as the recording date. Only studies saved in `data` are registered (the
  // register opens studies from there). Returns why the row could not be written (in the interface
  // language, for the caller to tell with what became of the study file); empty when the row was
  // written or the study, saved elsewhere, takes none.
  QString AddSavedStudyToPatientTable(const QString& studyPath);
  // Adds `record`'s row; returns why it could not be written, empty when it was.
  QString AddStudyToPatientTable(const zeph::shell::PatientRecord& record);

  // The study file `studyPath` goes with its row: the report lets go unsaved of what it holds of the
  // study, and when it is the open study, the study is closed and the main window left as at start,
  // so that nothing of it is shown or written again.
  void CloseDeletedStudy(const QString& studyPath);

  // Full path of the study file named by the register's current row, inside `data`; empty when the
  // row names no acceptable file or the table failed (the failure is told to the user).
  QString PatientTableStudyFile();

  // The register's part in the import (see ShellService).
  QString AddSavedStudyToRegister(const QString& studyPath) override { return AddSavedStudyToPatientTable(studyPath); }
  std::optional<QString> registerStudyFile() override { return PatientTableStudyFile(); }

  std::unique_ptr<zeph::shell::PatientRegister> PatientTable;

 private:
  QString baseFolder();
};

// The shell's part of the main form Form1, for the shell's own dialogs; nullptr while Form1 does not
// exist.
PatientRegisterMainForm* MainFormShell();

// The message of every failed operation on the patient table, with its reason when there is one.
QString PatientTableErrorText(const QString& reason);
void ShowPatientTableError(const QString& reason);

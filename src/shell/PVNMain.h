#pragma once
// TForm1, the main window and the program's shared store. Each subsystem keeps its members and its
// main-form code in its own <Subsystem>MainForm classes; TForm1 inherits them all, so a member name
// declared by two subsystems does not compile. It is also where the subsystems meet: it hands each
// subsystem's main-form code the services of the others (see LinkSubsystems), and no other file of
// a subsystem includes this header.
#include "diagrams/DiagramsMainForm.h"
#include "ecganalysis/ClosedLibraryLaunch.h"
#include "eventreview/EventReviewMainForm.h"
#include "online/OnlineMainForm.h"
#include "recorder/RecorderServiceMainForm.h"
#include "shell/PatientRegisterMainForm.h"
#include "shell/core/ExitNote.h"
#include "viewer/ViewerWindowsMainForm.h"

// The main window's controls, complete for the code that works with them through Form1.
#include "platform/PaintBox.h"
#include "platform/SoundPlayer.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <optional>

class TForm1 : public QMainWindow,
               public PatientRegisterMainForm,
               public RecorderServiceMainForm,
               public ViewerWindowsMainForm,
               public ClosedLibraryLaunch,
               public EventReviewMainForm,
               public DiagramsMainForm,
               public OnlineMainForm {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Runs the shutdown duties once; the window's close event calls it. False when the close is not
  // to begin: the analysis window's work could not be saved and the reviewer went back to it.
  bool FormClose();
  bool closing() const override { return closed_; }
  // Something the close could not do or ask: logged, and told as a notice at the next start.
  void NoteAtExit(const QString& text) override;
  // The session manager asks for the work before a logout, with nobody at the screen: the analysis is
  // saved, and what cannot be is written into the note at once, since the session may end the program
  // without its close. The program goes on as it was.
  void SaveForSessionEnd();
  void KeepUnwrittenTexts(const std::vector<zeph::shell::KeptTexts>& kept) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LinkSubsystems();
  void BuildMainMenu();
  void BuildToolBar();
  void LayOutToolBar();
  void DisableToolButtons();
  void FormCreate();
  void FormShow();
  void FormResize();
  void ShowLastExitNotes();
  void CloseOtherWindows();
  void LogKeptTexts(const std::vector<zeph::shell::KeptTexts>& texts);
  void WriteExitNote(const QStringList& lines);
  bool closed_ = false;
  QStringList exitNotes_;      // of this close
  QStringList sessionNotes_;  // what the session's end could not save: in the note until the close's own
  QStringList lastExitNotes_;  // of the last one, shown once the window is up
  std::vector<zeph::shell::KeptTexts> lastKeptTexts_;  // kept by the last run, written once the forms are up
  std::vector<zeph::shell::KeptTexts> keptTexts_;      // not yet written in this run, kept by the note
  std::vector<zeph::shell::KeptTexts> loggedTexts_;    // of those, the ones the note had no room for
  // Why the note of the last close could not be read: it stays as it is, this run writes nothing into it.
  std::optional<zeph::shell::ExitNoteUnread> exitNoteUnread_;
  QString lastExitNoteUnread_;  // that, as the start tells it once the window is up
};

extern TForm1* Form1;

#pragma once
// TForm1, the main window and the program's shared store. Each subsystem keeps its members and its
// main-form code in its own <Subsystem>MainForm class; TForm1 inherits them all, so a member name
// declared by two subsystems does not compile.
#include "diagrams/DiagramsMainForm.h"
#include "ecganalysis/AnalysisMainForm.h"
#include "eventreview/EventReviewMainForm.h"
#include "online/OnlineMainForm.h"
#include "platform/PaintBox.h"
#include "platform/SoundPlayer.h"
#include "platform/StatusBar.h"
#include "recorder/ImportMainForm.h"
#include "recorder/RecorderMainForm.h"
#include "recorder/RecorderServiceMainForm.h"
#include "shell/PatientRegisterMainForm.h"
#include "shell/ShellMainForm.h"
#include "shell/ShellServices.h"
#include "viewer/ViewerMainForm.h"
#include "viewer/ViewerWindowsMainForm.h"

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

class TForm1 : public QMainWindow,
               public ShellMainForm,
               public ShellServices,
               public RecorderMainForm,
               public ViewerMainForm,
               public ViewerWindowsMainForm,
               public AnalysisMainForm,
               public EventReviewMainForm,
               public DiagramsMainForm,
               public PatientRegisterMainForm,
               public OnlineMainForm,
               public ImportMainForm,
               public RecorderServiceMainForm {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // A main-menu item or submenu by its object name ("New1", "File1", "GR11"); nullptr when absent.
  QAction* MenuItem(const QString& name) const;
  QMenu* Menu(const QString& name) const;

  // Tool bar, left to right.
  QFrame* Bevel1 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
              *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
              *SpeedButton9 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
              *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr, *SpeedButton16 = nullptr,
              *SpeedButton17 = nullptr, *SpeedButton21 = nullptr, *SpeedButton26 = nullptr, *SpeedButton27 = nullptr;
  QLineEdit* Edit1 = nullptr;    // speed text
  QLabel* Panel1 = nullptr;      // message panel
  QProgressBar* ProgressBar1 = nullptr;

  // Panels 1 to 7 show the patient; the main timer writes the clock.
  zeph::platform::StatusBar* StatusBar1 = nullptr;
  QWidget* Client = nullptr;     // the area below the tool bar
  zeph::platform::PaintBox* PaintBox1 = nullptr;
  QLabel* Image1 = nullptr;      // cover picture
  QLabel* Label10 = nullptr;     // its caption

  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* OnLineTimer = nullptr;
  // Plays the alarm and prompt sounds.
  zeph::platform::SoundPlayer* MediaPlayer2 = nullptr;

  // Runs the shutdown duties once; the window's close event calls it.
  void FormClose();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMainMenu();
  void BuildToolBar();
  void LayOutToolBar();
  void DisableToolButtons();
  void FormCreate();
  void FormShow();
  void FormResize();
  bool closed_ = false;
};

extern TForm1* Form1;

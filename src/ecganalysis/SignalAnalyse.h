#pragma once
// TSigAnalyse, the ECG analysis window: opens the two-channel record of data/watch about 100 ms after
// it is shown and runs the analysis with its progress bar and status texts.
#include <QWidget>

class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolButton;
namespace zeph::platform {
class PaintBox;
}

class TSigAnalyse : public QWidget {
  Q_OBJECT
 public:
  explicit TSigAnalyse(QWidget* parent = nullptr);
  ~TSigAnalyse() override;

  QProgressBar* ProgressBar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel0 = nullptr;  // the run's status texts
  QLabel* StatusPanel1 = nullptr;  // "Пациент: ..."
  QLabel* Label1 = nullptr;        // record duration, hours ":" minutes
  QToolButton* SpeedButton1 = nullptr;   // hidden: the open
  QToolButton* SpeedButton2 = nullptr;   // show the record
  QToolButton* SpeedButton23 = nullptr;  // disabled for a pacemaker patient
  QTimer* Timer1 = nullptr;              // one-shot start after the window is shown
  QWidget* Panel9 = nullptr;             // the template panel, hidden until a template button shows it
  zeph::platform::PaintBox* PaintBox4 = nullptr;  // channel 1 template picture
  zeph::platform::PaintBox* PaintBox7 = nullptr;  // channel 2 template picture

  void FormShow();
  void Timer1Timer();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void RunAnalysis();
  // Repaints both template pictures from the last built density images and templates.
  void PaintTemplates();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool openPending_ = false;
};

extern TSigAnalyse* SigAnalyse;

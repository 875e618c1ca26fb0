#pragma once
// TSigAnalyse, the ECG analysis window: opens the two-channel record of data/watch about 100 ms after
// it is shown and runs the analysis with its progress bar and status texts.
#include <QWidget>

class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolButton;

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

  // The SVES prematurity limit in percent ("SVE=" of the settings).
  int SveLimit = 65;

  void FormShow();
  void Timer1Timer();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void RunAnalysis();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool openPending_ = false;
};

extern TSigAnalyse* SigAnalyse;

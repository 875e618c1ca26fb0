#pragma once
// TSigAnalyse, the ECG analysis window: opens the two-channel record of data/watch about 100 ms after
// it is shown and runs the analysis with its progress bar and status texts.
#include <QString>
#include <QWidget>

#include <cstdint>

class QAction;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolButton;
class AnalysisMainForm;
namespace zeph::platform {
class PaintBox;
}

class TSigAnalyse : public QWidget {
  Q_OBJECT
 public:
  explicit TSigAnalyse(AnalysisMainForm& analysis, QWidget* parent = nullptr);
  ~TSigAnalyse() override;

  QProgressBar* ProgressBar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel0 = nullptr;  // the run's status texts
  QLabel* StatusPanel1 = nullptr;  // "Пациент: ..."
  QLabel* Label1 = nullptr;        // record duration, hours ":" minutes
  QToolButton* SpeedButton1 = nullptr;   // hidden: the open
  QToolButton* SpeedButton2 = nullptr;   // show the record
  QToolButton* SpeedButton23 = nullptr;  // disabled for a pacemaker patient
  QToolButton* SpeedButton8 = nullptr;   // "Запис": save the analysis file
  QToolButton* SpeedButton9 = nullptr;   // "Възстановяване": reload the analysis file
  QToolButton* SpeedButton21 = nullptr;  // "Разпечатване на рапорт"
  QToolButton* SpeedButton24 = nullptr;  // "Стартиране на нов анализ"
  QAction* NewAnalyse1 = nullptr;        // "Възстанови" (Esc): back to the backup copy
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

  // The analysis file of the open record in Archive (see ecganalysis/core/AnalysisFile.h).
  // LoadAnalysisFile returns 255 when the record has no analysis file, 0 when it was loaded.
  std::uint8_t LoadAnalysisFile();
  void SaveAnalysisFile();
  void SpeedButton8Click();
  void SpeedButton9Click();
  void NewAnalyse1Click();
  void SpeedButton24Click();
  void SpeedButton21Click();
  void FormClose();
  // Where the open record's analysis is kept; empty when no record is open or no study is named.
  QString AnalysisFilePath() const { return analysisFilePath_; }
  std::uint8_t EditsSinceSave = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  AnalysisMainForm& analysis_;
  bool openPending_ = false;
  // Fixed when the record is opened, so a later change of the study name never saves one study's
  // analysis under another's name.
  QString analysisFilePath_;
};

extern TSigAnalyse* SigAnalyse;

// The analysis file of a study in the Archive folder under `baseFolder`; empty without a study name.
QString AnalysisFilePathOf(const QString& baseFolder, const QString& studyFileName);

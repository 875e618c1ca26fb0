#pragma once
// The stress test in the monitor window: its five panels (the two live charts, the stage settings with
// the load and blood-pressure entry, the clock and stop button, the heart rate and VO2), the stage
// engine they show and operate, and the end of a test: the stage table finished and the record saved
// with its table row.
#include "online/stress/StressStageEngine.h"

#include <QDate>
#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class OnlineMainForm;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
class TStressChart;

// The patient as confirmed by the patient page's last OK in a stress run.
struct StressPatient {
  bool confirmed = false;
  QString name;
  std::int32_t idNumber = 0, weight = 0, height = 0;
  QDate birthDate;
  char sex = '1';      // '1' man, '0' woman
  QString sexText;     // "Мъж", "Male", "Жена" or "Female" as the page wrote it
};

class TStressPanels : public QObject {
  Q_OBJECT
 public:
  // Builds the panels as children of the monitor window.
  TStressPanels(QWidget& window, OnlineMainForm& online);
  ~TStressPanels() override;

  QFrame *Panel1 = nullptr, *Panel4 = nullptr, *ConfigPanel = nullptr, *Panel2 = nullptr, *Panel3 = nullptr;
  TStressChart *Chart1 = nullptr, *Chart2 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // stage minutes
  QComboBox* ComboBox2 = nullptr;  // load
  QComboBox* ComboBox3 = nullptr;  // test minutes
  QComboBox* ComboBox4 = nullptr;  // systolic
  QComboBox* ComboBox5 = nullptr;  // diastolic
  std::array<QCheckBox*, zeph::online::kStagePositions> StageBoxes{};  // CheckBox2 .. CheckBox7
  QPushButton* BitBtn3 = nullptr;   // load OK
  QPushButton* BitBtn5 = nullptr;   // blood-pressure OK
  QToolButton* SpeedButton1 = nullptr;  // stop
  QLabel* Image3 = nullptr;  // the load picture
  QLabel *StageCaption = nullptr, *TestCaption = nullptr;  // "Stage [min]", "Test [min]"
  QLabel *PLebel = nullptr, *Label9 = nullptr, *Label11 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
         *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr, *Label32 = nullptr;
  QTimer* Timer1 = nullptr;  // the one-second test clock
  QTimer* Timer2 = nullptr;  // the step metronome

  zeph::online::StressTestState State;
  StressPatient Patient;

  // The bicycle test's VO2 table, a resource of the program.
  QString Vo2TableFile = QStringLiteral(":/zeph/stress/cycle-vo2-astrand.txt");

  // What the monitor's ECG measurement gives the test (tests may stand in for it).
  std::function<zeph::online::StressLiveValues()> LiveValues;
  std::function<int()> ComplexChannel;                        // 1 or 2
  std::function<void(zeph::online::StressRecord&)> TakeCapture;  // copies the run's captured ECG
  std::function<void()> ClearCapture;
  std::function<void(bool on)> HeartRateUpdates;
  std::function<void()> RestartComplexDrawing;

  // The stress test ticked in the channel dialog.
  zeph::online::StressTestKind chosenKind() const;
  bool running() const { return State.kind != zeph::online::StressTestKind::None; }

  // The on-line set-up of a stress run: settings loaded, record and charts cleared, clock set.
  void TestReset();
  // Places the panels side by side at the top of the window, each large enough for its controls in
  // the test's fonts; returns their height, below which the monitor's bands and boxes go.
  int LayOutPanels(QSize client, int screenWidth);
  // The channel dialog's OK: the clock runs and the idle load shows, or the metronome starts.
  void StartStageClock();
  // "Run record".
  void StartTest();
  // The monitor measured its first averaged complex.
  void CloseSettlingRow();
  // The window is shown: pressure lists, chart colours, stage settings and the test's layout.
  void FormShow();
  // The patient page's OK in a stress run took these values; the maximal heart rate follows.
  void PatientConfirmed(const StressPatient& patient);
  // The window closes: the open row and row 13, the record saved, clocks and panels stopped.
  void EndTest();

  void BitBtn3Click();
  void BitBtn5Click();
  void SpeedButton1Click();
  void ComboBox1Change();
  void ComboBox3Change();
  void StageBoxClick(int position);
  void Timer1Timer();
  void Timer2Timer();
  void SaveStageConfig();
  // Asks for the record's name and writes the record and its table row; false when nothing was saved.
  bool SaveStressRecord();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPanels();
  void ConnectMonitor();
  QFrame* BuildConfigPanel();
  void BuildTimePanels();
  zeph::online::StressEngineHooks engineHooks();
  void Play(const QString& file);
  void Refresh();
  void RefreshCharts();
  void ReadVo2Tables();
  void ShowStageSettings();
  void ShowTestKind();
  void SetLoadPicture(zeph::online::LoadPicture picture);
  zeph::online::Vo2Patient vo2Patient() const;
  QString programFile(const QString& name) const;
  // The record's file chosen and confirmed; empty when the user gave up.
  QString ChooseRecordFile();
  void FillRecordHeader(const QString& fileName);
  bool AppendTableRow(const QString& fileName);

  QWidget& window_;
  OnlineMainForm& online_;
  std::unique_ptr<zeph::online::StressStageEngine> engine_;
  zeph::online::BicycleVo2Tables tables_;  // no columns until a bicycle test has read its table
  int shownProposal_ = 0;
  bool ticked_ = false;  // the clock labels show times from the first tick
  bool soundFailureTold_ = false;
  zeph::online::LoadPicture shownPicture_ = zeph::online::LoadPicture::Relax;
};

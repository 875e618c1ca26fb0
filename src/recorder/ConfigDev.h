#pragma once
// "Config": the recorder service dialog. Shows the attached recorder's model, keeps the recorder
// type choices consistent, sets the recorder's clock, opens the patient-data page that programs a
// new record, and formats the recorder's card (by the recorder itself for model 7, streamed from
// "format.smc" for model 0).
#include <QDialog>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;
class QGroupBox;

class RecorderServiceMainForm;

class TConfig : public QDialog {
  Q_OBJECT
 public:
  explicit TConfig(RecorderServiceMainForm& recorder, QWidget* parent = nullptr);
  ~TConfig() override;

  QGroupBox* GroupBox1 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr,
               *RadioButton5 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
  QFrame* BPTimeEditPanel = nullptr;
  QSpinBox* EditTimeInterval = nullptr;  // the period in minutes; its arrows are the up-down
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
  QLabel* Panel2 = nullptr;  // recorder date
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* PanelPersent = nullptr;
  QLabel* Panel1 = nullptr;  // status
  QFrame* Shape1 = nullptr;  // the "OK!" sign

  // At the top of the screen, centred over the main window, with its whole frame on the screen.
  void PlaceAtTop();
  // Captions and enables the controls for the recorder model the main form found.
  void SetUpForModel(int model, int number);
  // Channel boxes for a type letter 'A'..'F'; 'H' hides them.
  void ShowRecorderTypeControls(char letter);

  void BitBtn3Click();       // "Set VK7 Time"
  void SpeedButton1Click();  // "Format Card"
  void SpeedButton2Click();  // "Patient Data"
  void CheckBox6Click();
  // Shows the "OK!" sign (and the date panel) the command layer asks for.
  void ShowMark(int mark);

  // The streamed format's silence watchdog fired (also run by tests).
  void CardFormatSilence();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  RecorderServiceMainForm& recorder_;
  QCheckBox* box(int number) const;
  void NameControls();
  void TypeChosen(char letter);
  void SetPeriod(int minutes);
  void EnableServiceButtons(bool enabled);
  bool CardPresent();
  void FormatByRecorder();
  void StreamFormat();
  void FormatStep();
  void ShowFormatPercent(int maximum);
  void WriteSmcInfoStep();
  void FormatFinished();
  QTimer* silenceWatchdog_ = nullptr;
};

extern TConfig* Config;

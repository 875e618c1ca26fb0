#pragma once
// TForm6, the report form. Its analysis-page choices: "ECG Analysis" and "Graphics" (kept hidden),
// "Full Apnoea Analysis", "SO2 Analysis" and "BloodPressure Report", the reviewer, and "SetUp", which
// shows the printer set-up and then runs the hidden "Print" of the analysis pages.
#include <QWidget>

class AnalysisMainForm;
class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QToolButton;

class TForm6 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm6(AnalysisMainForm& analysis, QWidget* parent = nullptr);
  ~TForm6() override;

  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QToolButton* SpeedButton3 = nullptr;

  // "SetUp": the printer set-up dialog, and when it is confirmed the analysis pages on that printer.
  void SpeedButton3Click();
  // The hidden "Print": the chosen analysis pages; the five check boxes end disabled and clear.
  void BitBtn2Click(QPrinter& printer);

 private:
  AnalysisMainForm& analysis_;
};

extern TForm6* Form6;

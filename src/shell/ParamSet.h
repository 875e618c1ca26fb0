#pragma once
// The limits dialog: the clinic and reviewer texts that head every printout, the six arrhythmia
// thresholds and the nine alarm limits of the on-line monitor.
#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// An up-down control: two arrows that step a position inside a range; when it has an associated
// edit, the edit shows the position.
class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(QWidget* parent, const QString& name, int minimum, int maximum, int position,
          QLineEdit* associate = nullptr);
  int Position() const { return position_; }
  void SetPosition(int position);  // kept inside the range
  int Min() const { return min_; }
  int Max() const { return max_; }
  // One click on an arrow: steps the position, then reports the click.
  void Click(bool up);

 signals:
  void clicked(bool up);

 private:
  int min_, max_, position_;
  QLineEdit* associate_;
};

class TPSetForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPSetForm(QWidget* parent = nullptr);
  ~TPSetForm() override;

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
  QLineEdit *Edit9, *Edit10, *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17;
  TUpDown *UpDown1, *UpDown2, *UpDown3, *UpDown4, *UpDown5, *UpDown6;
  TUpDown *SysMaxUpDown, *SysMinUpDown, *DiaMaxUpDown, *DiaMinUpDown, *HRMaxUpDown, *HRMinUpDown, *SO2UpDown,
      *BRMaxUpDown, *BRMinUpDown;
  QLabel *Label4, *Label7, *Label8, *StaticText1;
  QPushButton *BitBtn1, *BitBtn3, *BitBtn4;

  // Fills the dialog from the saved settings, as the menu does before it shows the dialog.
  void LoadSettings();
  // The alarm up-downs from the settings' alarm limits.
  void ShowAlarmLimits();
  void BitBtn4Click();  // OK
  void BitBtn1Click();  // Restore
  void BitBtn3Click();  // Close

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowArrhythmiaLimits();
  void ShowTenths();
};

extern TPSetForm* PSetForm;

#pragma once
// "Number of Graphics": chooses whether GR1 shows one channel or the channels of all open windows
// stacked in bands, and loads a channel into GR1 when GR1 is not open yet.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;
class ViewerWindowsMainForm;

class TGSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TGSelect(ViewerWindowsMainForm& viewer, QWidget* parent = nullptr);
  ~TGSelect() override;

  QPushButton* SpeedButton1 = nullptr;  // "OK"
  QPushButton* SpeedButton2 = nullptr;  // "Cancel"
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // "One Graphic only..."
  QRadioButton* RadioButton2 = nullptr;  // "All open Graphics..."

  void SpeedButton1Click();
  void SpeedButton2Click();
  void RadioButton1Click();
  void RadioButton2Click();
  void FormPaint();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  ViewerWindowsMainForm& viewer_;
  // GR1 shows the channels of all open windows in bands, or its own channel only.
  void ShowBandsInGr1(bool allOpen);
};

extern TGSelect* GSelect;

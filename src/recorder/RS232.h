#pragma once
// The port dialog: port and speed of the serial line to the recorder. The choices are kept in the
// main form's settings; ApplyPortSettings makes them the ones used at the next open of the port.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class RecorderServiceMainForm;

class TRS232SET : public QDialog {
  Q_OBJECT
 public:
  explicit TRS232SET(RecorderServiceMainForm& recorder, QWidget* parent = nullptr);
  ~TRS232SET() override;

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // port
  QComboBox* ComboBox2 = nullptr;  // speed
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Default
  QPushButton* BitBtn3 = nullptr;  // Close

  void FormPaint();
  void ComboBox1Change(int index);
  void ComboBox2Change(int index);
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  RecorderServiceMainForm& recorder_;
  void ShowSettings();
};

extern TRS232SET* RS232SET;

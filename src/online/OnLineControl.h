#pragma once
// TControlForm: the on-line channel selection, "ON-LINE Control Configuration". Fifteen check boxes
// choose the bands (graphic list) and the value boxes and stress tests (digital list); the two list
// boxes show the lists; OK starts the on-line run. The lists and their rules are the widget-free
// ChannelSelection held by the on-line main-form code; the dialog shows it and passes the clicks on.
#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QToolButton;
class OnlineMainForm;

class TControlForm : public QDialog {
  Q_OBJECT
 public:
  explicit TControlForm(OnlineMainForm& online, QWidget* parent = nullptr);
  ~TControlForm() override;

  std::array<QCheckBox*, 16> CheckBoxes{};  // CheckBox1 .. CheckBox15 (0 unused)
  QCheckBox* CheckBox(int number) const { return CheckBoxes[static_cast<std::size_t>(number)]; }
  QGroupBox* GroupBox1 = nullptr;  // digital
  QGroupBox* GroupBox2 = nullptr;  // graphics
  QListWidget* ListBox1 = nullptr;
  QListWidget* ListBox2 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // "VO2"

  // Shows the selection's state: ticks, enabled boxes, the two lists, the VO2 button.
  void ShowSelection();

  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel
  void BitBtn3Click();  // clear the graphic list
  void BitBtn4Click();  // clear the digital list
  void BitBtn5Click();  // all
  void SpeedButton1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CheckBoxClick(int number, bool ticked);
  OnlineMainForm& online_;
};

extern TControlForm* ControlForm;

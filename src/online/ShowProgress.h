#pragma once
// TProgressForm: the patient-data page that takes the patient's data after a download and saves
// the study file (the on-line monitor's half of this window lives here too once it is built).
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TProgressForm : public QWidget {
  Q_OBJECT
 public:
  explicit TProgressForm(QWidget* parent = nullptr);
  ~TProgressForm() override;

  // Patient-data page.
  QFrame* PatDataPanel = nullptr;
  QFrame* Bevel3 = nullptr;
  QLineEdit* Edit1 = nullptr;  // name
  QLineEdit* Edit2 = nullptr;  // birth date dd/mm/yy
  QLineEdit* Edit3 = nullptr;  // weight
  QLineEdit* Edit4 = nullptr;  // height
  QLineEdit* Edit5 = nullptr;  // identity number
  QLineEdit* Edit6 = nullptr;  // start hour of a layout-B card (hidden)
  QLineEdit* Edit7 = nullptr;  // start minute (hidden)
  QLineEdit* MFEdit = nullptr; // sex text (hidden)
  QLineEdit* TimeEdit = nullptr;
  QLabel* TimeLabel = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // Male
  QRadioButton* RadioButton2 = nullptr;  // Female
  QCheckBox* CheckBox1 = nullptr;        // Pace Maker
  QPushButton* BitBtn1 = nullptr;        // OK
  QPushButton* BitBtn2 = nullptr;        // Cancel

  // Kept for the stress test.
  std::int32_t BirthDay = 0, BirthMonth = 0, BirthYear = 0;
  // The start time typed for a card without one: 0, 0, minute, 0, hour, 0 (packed BCD).
  std::array<std::uint8_t, 6> CardStartTime{};
  std::int16_t StartTimePending = 0;

  // Sends the patient block to the recorder when the page was opened for that (set by the
  // recorder configuration).
  std::function<void()> SendPatientBlock;

  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  // The birth-date check; false when it sent the focus back to the field.
  bool Edit2Exit();
  void TimeEditChange();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPatientPage();
  // The on-line control form's "Velo Test" or "Step Test" box is checked.
  bool StressRunChosen() const;
  bool CheckRequiredFields();
  bool CheckValuesForSaving();
  void FillStudyHeader();
  void SaveDownloadedStudy();
  bool WriteStudyFile(const QString& path);
  QString CardCopyPath() const;
  void ShowPageMessage(const QString& bulgarian, const QString& english, QLineEdit* field);
};

extern TProgressForm* ProgressForm;

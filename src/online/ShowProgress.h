#pragma once
// TProgressForm: the patient-data page that takes the patient's data after a download and saves
// the study file (the on-line monitor's half of this window lives here too once it is built).
#include "shell/services/MonitorService.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class OnlineMainForm;
class TStressPanels;

// The patient-data page's controls (Edit1 .. Edit7, CheckBox1, ...) come from PatientPageControls.
class TProgressForm : public QWidget, public zeph::services::PatientPageControls {
  Q_OBJECT
 public:
  explicit TProgressForm(OnlineMainForm& online, QWidget* parent = nullptr);
  ~TProgressForm() override;

  QPushButton* BitBtn1 = nullptr;        // OK
  QPushButton* BitBtn2 = nullptr;        // Cancel
  // The stress test's panels and engine.
  TStressPanels* Stress = nullptr;
  QLabel* ProgressText = nullptr;        // the serial download's progress, shown instead of the page

  // Kept for the stress test.
  std::int32_t BirthDay = 0, BirthMonth = 0, BirthYear = 0;
  // The start time typed for a card without one: 0, 0, minute, 0, hour, 0 (packed BCD).
  std::array<std::uint8_t, 6> CardStartTime{};
  std::int16_t StartTimePending = 0;

  // The window as the serial download's progress page, centred over the main window a quarter of its
  // client height from the top.
  void ShowDownloadProgress(const QStringList& lines);
  void CloseDownloadProgress();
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
  OnlineMainForm& online_;
  void BuildPatientPage();
  // The on-line control form's "Velo Test" or "Step Test" box is checked.
  bool StressRunChosen() const;
  bool CheckRequiredFields();
  bool CheckValuesForSaving();
  void FillStudyHeader();
  void ConfirmStressPatient();
  void SaveDownloadedStudy();
  bool WriteStudyFile(const QString& path);
  std::optional<QByteArray> CardStudyImage();
  QString CardCopyPath() const;
  void ShowPageMessage(const QString& bulgarian, const QString& english, QLineEdit* field);
};

extern TProgressForm* ProgressForm;

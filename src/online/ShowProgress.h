#pragma once
// TProgressForm: one window with three uses. Its patient-data page takes the patient's data after a
// download (and saves the study file), when a recorder is programmed (and sends the patient block)
// and at the start of an on-line run. Its paint box, value boxes and complex box are the on-line
// monitor, which OnlineMainForm lays out and draws; its stress panels belong to the stress test.
#include "services/MonitorService.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class OnlineMainForm;
class TStressPanels;
namespace zeph::platform {
class PaintBox;
}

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

  // The monitor: the bands, the value boxes ListBox1 .. ListBox6 (ListBox4 the averaged complex),
  // the heart and breath pictures, the SpO2 marker and the filter box.
  zeph::platform::PaintBox* PaintBox1 = nullptr;
  std::array<zeph::platform::PaintBox*, 7> ListBoxes{};  // 1..6
  zeph::platform::PaintBox* ListBox(int n) const { return ListBoxes[static_cast<std::size_t>(n)]; }
  QLabel* Image1 = nullptr;   // heart, blinked at every beat
  QLabel* Image2 = nullptr;   // breath rate
  QLabel* Shape1 = nullptr;   // SpO2 marker
  QCheckBox* CheckBox8 = nullptr;  // "Филтър": the ECG1 band shows the filtered signal
  QMenu* PopupMenu1 = nullptr;
  QAction* PatientDataPanel1 = nullptr;
  // The stress test's clocks: Timer1 the stage clock, Timer2 the step metronome.
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
  // Set by the stress test: finishes the stage table and saves the stress record when a run with a
  // stress test ends.
  std::function<void()> SaveStressRun;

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
  // Ends the on-line run (when one is active) and hides the window.
  void FormClose();
  void PaintBox1Paint();
  void PatientDataPanel1Click();
  void BitBtn1Click();
  void BitBtn2Click();
  // The page alone fills the window (downloads, programming a recorder), or the window is the
  // monitor and the page is placed over it.
  void ShowPageAlone(bool alone);
  // The page alone at its own size, centred over the main window a quarter of its client height
  // from the top, and shown in front.
  void ShowPageAloneOverMainWindow();
  // The page over the monitor, centred over the main window's client area with its top `clientTop`
  // pixels below the client's top; placed again when the monitor moves.
  void ShowPageOverMonitor(int clientTop);
  void PlacePageOverMonitor();
  // The page whole and in front of the monitor and its stress panels, the window active and the focus
  // in the page's first empty field.
  void BringPageToFront();
  // A new patient: every field empty, no sex chosen and no pacemaker.
  void ClearPatientFields();
  // The birth-date check; false when it sent the focus back to the field.
  bool Edit2Exit();
  void TimeEditChange();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OnlineMainForm& online_;
  int pageTop_ = 0;
  bool pageAlone_ = false;  // the page fills the window (no monitor behind it)
  void BuildPatientPage();
  void BuildMonitor();
  // The channel selection's "VO2 velo test" or "VO2 step test" box is checked.
  bool StressRunChosen() const;
  // The page was opened inside an on-line run with a stress test: it takes that test's patient.
  bool PageServesStressRun() const;
  void SendPatientBlockOnLine();
  // The first required field still empty (the "Male" button when no sex is chosen); none when all
  // are filled.
  QWidget* FirstEmptyField() const;
  bool CheckRequiredFields();
  bool CheckValuesForSaving();
  void FillStudyHeader();
  void ConfirmStressPatient();
  void SaveDownloadedStudy();
  // The ID number counted for the study on the page is given again (and the settings written), so
  // that the next download of it is saved under the same name; a number the user typed was never
  // counted.
  void TakeBackPatientNumber();
  // A study file written whole whose register row could not be: the file stays, the user is told
  // why and where it is, and its number is given again for the next attempt.
  void KeepUnregisteredStudy(const QString& path, const QString& failure);
  // False with the reason in `error` when the study file could not be written.
  bool WriteStudyFile(const QString& path, QString& error);
  std::optional<QByteArray> CardStudyImage();
  QString CardCopyPath() const;
  void ShowPageMessage(const QString& bulgarian, const QString& english, QWidget* field);
  // The caption of a field's row on the page ("Patient Name", "Sex", ...).
  QString FieldCaption(const QWidget* field) const;
};

extern TProgressForm* ProgressForm;

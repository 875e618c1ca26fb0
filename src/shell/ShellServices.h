#pragma once
// The shell's services on the main form: main timer, study view reset and menus, interface
// language, notices and help. The patient register builds on it, and TForm1 inherits that.
#include "shell/ShellMainForm.h"
#include "shell/ShellServicesState.h"
#include "shell/core/AnalysisMenuRules.h"

#include <QString>

class QWidget;

class ShellServices : public ShellMainForm, public ShellServicesState {
 public:
  void ConnectShellServicesHandlers();

  // Main timer: the tick and its duties in the order the tick runs them.
  void Timer1Timer();
  void UpdateControlMenu();
  void DrainTestModeBytes();
  void CountDownNotice();
  // The express apnoea view's duties; tells which breath detections the tick re-ran.
  struct BreathRecalc {
    bool airflow = false;
    bool effort = false;
  };
  BreathRecalc TickApnoeaView();
  void RefreshClock();
  void AdvancePlayback();
  void Form1Click();

  // Study view.
  // Puts the view state back to its start for a new study (mode 1 at start-up, 0 after extraction).
  void ResetStudyView(int mode) override;
  void UpdateAnalysisMenus() override;
  void HideAnalysisPanels() override;
  void CloseAnalysisViews() override;
  // The message panel asking for a study and the cover picture, as the program starts with no study
  // (a missing cover picture leaves the cover empty).
  void ShowStartView();
  // The patient panels of the status bar, each its label and the open study's value, in `languageIndex`.
  void WritePatientPanels(int languageIndex);
  // Panel 6: whether the on-line monitor's beat beep and alarms sound ("Sound OFF" from every start).
  QString SoundPanelText(int languageIndex);

  // Menu and tool-bar handlers.
  void Analysis1Click();  // Review1Click and Help1Click do the same
  void File1Click();
  void Options1Click();
  void SpeedButton7Click();
  void Exit1Click();
  void CoverPage1Click();
  void ShowCoverPicture(const QString& fileName, const char* bulgarianCaption, const char* englishCaption);
  void Image1Click();
  void PaintBox1MouseMove();
  void ECGAnalysis1Click();
  void TestONOFF1Click() override;
  void StressTest1Click();
  void SetEventsLimits1Click();
  void DisableAlarmLimitFields() override;

  // Interface language.
  // Re-captions the main form and every other bilingual form that exists (0 Bulgarian, 1 English;
  // any other value changes nothing). LanguageIndex is left as it is.
  void ApplyLanguage(int languageIndex) override;
  void BulgarianLgClick();
  void EnglishLgClick();

  // Notices and help.
  void ShowNotice(const QString& text) override;
  void HideNotice() override;
  void HideNoticeAfter(int hideAfterMs) override { MessageHideMs = hideAfterMs; }
  void SpeedButton15Click();
  // Opens help at a topic (not 0) and in every case leaves context-help mode.
  void ShowHelpTopic(int topic) override;
  bool helpMode() const override { return HelpMode != 0; }
  void Howtowork1Click();
  void VK17Help1Click();
  void AboutTAVRIXTEAME1Click();

  // Status-bar panels 0..8 of the main form.
  void SetStatusPanel(int index, const QString& text) override;
  QString StatusPanelText(int index);

  int viewMode() const override { return ViewMode; }
  void setViewMode(int mode) override { ViewMode = mode; }
  int jumpSettleTicks() const override { return JumpSettleTicks; }
  void RestartJumpSettle() override { JumpSettleTicks = 0; }
  void RestartThresholdCount(int kind) override { (kind == 1 ? AirflowRecalcTicks : EffortRecalcTicks) = 0; }
  int diagramPaintEnabled() const override { return DiagramPaintEnabled; }
  void setDiagramPaintEnabled(int enabled) override { DiagramPaintEnabled = enabled; }
  QString clockText() const override;
  int screenPixelsPerInch() const override;
  LimitsDialogValues limitsDialogValues() const override;
  int screenWidth() const override;
  int screenDeviceWidth() const override;
  int patientPanelWidth() const override { return PatientPanelWidth; }
  void ShowAlarmLimitsInDialog() override;
  zeph::services::AlarmLimitPositions alarmLimitPositions() const override;

 private:
  zeph::shell::WatchFiles WatchFilesPresent();
  void ApplyAnalysisMenu(const zeph::shell::AnalysisMenuState& state);
  void CloseProgressForm();
  void CopyPortSettingsToDialog();
  void SetHelpCursor(bool help);
  void OpenHelpPage(const QString& anchor);
  QWidget* AboutPanel();
  void SelectLanguage(int languageIndex);
};

#pragma once
// What the application shell offers the other subsystems' forms: the program folder and the settings
// of "Config.TXT", the interface language, notices and help, the study view and the analysis menus,
// and the patient register's part in the import.
#include "shell/core/ExitNote.h"
#include "shell/core/Settings.h"

#include <QString>

#include <optional>

namespace zeph::services {

struct AlarmLimitPositions {
  int sysMax = 160, sysMin = 100, diaMax = 100, diaMin = 70, hrMax = 110, hrMin = 40, so2Min = 80, brMax = 40, brMin = 5;
};

class ShellService {
 public:
  virtual QString baseFolder() const = 0;
  // The program is ending (the main window's close has begun): a wait in progress gives up at once.
  virtual bool closing() const = 0;
  // Something the close could not do: logged, and told as a notice at the next start.
  virtual void NoteAtExit(const QString& text) = 0;
  // The report texts not written yet for their studies: the exit note keeps exactly these from now
  // on, so that a later start writes them even when this run ends without a close.
  virtual void KeepUnwrittenTexts(const std::vector<zeph::shell::KeptTexts>& kept) = 0;
  virtual QString watchFolder() const = 0;
  // The settings as read from and written to "Config.TXT" (written only by SaveLoadConfig).
  virtual zeph::shell::Settings& settings() = 0;
  // Mode 0 writes "Config.TXT", mode 1 reads it back; false when that failed.
  virtual bool SaveLoadConfig(int mode) = 0;
  // A PDF file is about to be written at `pdfPath` (a file the user chose): its folder is kept in
  // "Config.TXT", so that a temporary file a killed write leaves there is deleted at the next start.
  virtual void RememberPdfFolder(const QString& pdfPath) = 0;
  // Re-captions every bilingual form that exists (0 Bulgarian, 1 English).
  virtual void ApplyLanguage(int languageIndex) = 0;
  // The screen's pixels per inch that the main window's layout and the pixel scales follow.
  virtual int screenPixelsPerInch() const = 0;
  // The screen's width in pixels (the 800-pixel screen gets smaller layouts).
  virtual int screenWidth() const = 0;
  // ... in the screen's own pixels, the same at every scale of the desktop.
  virtual int screenDeviceWidth() const = 0;
  // The message panel's width as the main window last laid it out.
  virtual int patientPanelWidth() const = 0;
  // The limits dialog's alarm up-downs: loaded from the settings' alarm limits, and their positions,
  // which the on-line monitor compares against.
  virtual void ShowAlarmLimitsInDialog() = 0;
  virtual AlarmLimitPositions alarmLimitPositions() const = 0;
  // Status-bar panel `index` of the main window.
  virtual void SetStatusPanel(int index, const QString& text) = 0;

  // The notice window: shown with `text`; hidden again by the main timer after `hideAfterMs`
  // (0 keeps it up). Its close leaves the main window as it was.
  virtual void ShowNotice(const QString& text) = 0;
  virtual void HideNotice() = 0;
  virtual void HideNoticeAfter(int hideAfterMs) = 0;
  // Opens help at a topic (not 0) and leaves context-help mode.
  virtual void ShowHelpTopic(int topic) = 0;
  virtual bool helpMode() const = 0;
  // An ECG study has no use for the on-line alarm limits: their fields of the limits dialog are
  // disabled.
  virtual void DisableAlarmLimitFields() = 0;
  // "Test ON/OFF": the protocol trace window and the test mode on or off.
  virtual void TestONOFF1Click() = 0;

  // The main window's view: 0 the graphic windows, 7 the express apnoea view, 1..4 its channel loads.
  virtual int viewMode() const = 0;
  virtual void setViewMode(int mode) = 0;
  // Ticks of the main timer since the apnoea view jumped to an event (counts up to 6).
  virtual int jumpSettleTicks() const = 0;
  // The apnoea view jumped to an event: the settling ticks count from 0.
  virtual void RestartJumpSettle() = 0;
  // A breath threshold bar moved (kind 1 air flow, 2 effort): the main timer recounts from 0.
  virtual void RestartThresholdCount(int kind) = 0;
  // 1 lets the main paint box redraw the current diagram; the diagrams set 0 while they draw.
  virtual int diagramPaintEnabled() const = 0;
  virtual void setDiagramPaintEnabled(int enabled) = 0;
  // The current date and time in the C library's fixed-width form, as printed pages show it.
  virtual QString clockText() const = 0;

  // The arrhythmia limits as the limits dialog shows them: its tachycardia, bradycardia and SVE
  // up-downs' positions and its pause text.
  struct LimitsDialogValues {
    int tachycardia = 0, bradycardia = 0, sve = 0;
    QString pauseText;
  };
  virtual LimitsDialogValues limitsDialogValues() const = 0;

  virtual void ResetStudyView(int mode) = 0;
  virtual void UpdateAnalysisMenus() = 0;
  virtual void HideAnalysisPanels() = 0;
  // Every view of the main window closed: graphic windows hidden, analysis controls hidden, the paint
  // box cleared and the analysis menus enabled by the channel files.
  virtual void CloseAnalysisViews() = 0;

  // The patient register: a row for the study just saved at `studyPath` (returns why it could not be
  // written, empty when it was or the study takes none), and the study file named by its current row
  // (std::nullopt when the table could not be read).
  virtual QString AddSavedStudyToRegister(const QString& studyPath) = 0;
  virtual std::optional<QString> registerStudyFile() = 0;

 protected:
  ~ShellService() = default;
};

}  // namespace zeph::services

#pragma once
// What the application shell offers the other subsystems' forms: the program folder and the settings
// of "Config.TXT", the interface language, notices and help, the study view and the analysis menus,
// and the patient register's part in the import.
#include "shell/core/Settings.h"

#include <QString>

#include <optional>

namespace zeph::services {

class ShellService {
 public:
  virtual QString baseFolder() const = 0;
  virtual QString watchFolder() const = 0;
  // The settings as read from and written to "Config.TXT" (written only by SaveLoadConfig).
  virtual zeph::shell::Settings& settings() = 0;
  // Mode 0 writes "Config.TXT", mode 1 reads it back; false when that failed.
  virtual bool SaveLoadConfig(int mode) = 0;
  // Re-captions every bilingual form that exists (0 Bulgarian, 1 English).
  virtual void ApplyLanguage(int languageIndex) = 0;
  // The screen's pixels per inch that the main window's layout and the pixel scales follow.
  virtual int screenPixelsPerInch() const = 0;

  // The notice window: shown with `text`; hidden again by the main timer after `hideAfterMs`
  // (0 keeps it up).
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

  virtual void ResetStudyView(int mode) = 0;
  virtual void UpdateAnalysisMenus() = 0;
  virtual void HideAnalysisPanels() = 0;
  // Every view of the main window closed: graphic windows hidden, analysis controls hidden, the paint
  // box cleared and the analysis menus enabled by the channel files.
  virtual void CloseAnalysisViews() = 0;

  // The patient register: a row for the study just saved at `studyPath`, and the study file named by
  // its current row (std::nullopt when the table could not be read).
  virtual void AddSavedStudyToRegister(const QString& studyPath) = 0;
  virtual std::optional<QString> registerStudyFile() = 0;

 protected:
  ~ShellService() = default;
};

}  // namespace zeph::services

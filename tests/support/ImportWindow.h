#pragma once
// The running program for the import tests: a fresh program folder, scripted dialogs, a fake
// clock, and all forms created as at start-up (English interface).
#include "support/core/InstalledClock.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <functional>

class TForm1;

namespace zeph::test {

class ImportWindow {
 public:
  explicit ImportWindow(QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  // `beforeStart` puts files into the program folder before the program starts.
  ImportWindow(QDateTime now, const std::function<void(const ProgramFolder&)>& beforeStart);
  ~ImportWindow();
  ImportWindow(const ImportWindow&) = delete;
  ImportWindow& operator=(const ImportWindow&) = delete;

  TForm1& form() const;
  // The texts of the message boxes shown so far.
  QStringList messageTexts() const;
  // Record 100's card (tests/data/mitdb100/ECG1.DAT, the demo card of earlier days) downloaded, its
  // patient page filled in and saved as "data/MIT-BIH 100ID 1.dat", then "Extract Data File" into its
  // two ECG channel files.
  void ExtractRecord100Study();

  ProgramFolder folder;
  ScriptedDialogs dialogs;
  InstalledClock clock;
  // The settings switch the interface to English; the language before the test comes back at its end.
  LanguageGuard language{0};
};

}  // namespace zeph::test

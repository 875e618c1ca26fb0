#pragma once
// The whole program's forms for a test: a fresh program folder, scripted dialogs, a fake clock at
// 2013-05-07 14:09:05, an 800-pixel screen at 96 pixels per inch, and every form created in its
// order (the main timer stopped, so that the test drives its ticks).
#include "support/core/InstalledClock.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <functional>

class TForm1;

namespace zeph::test {

class ProgramForms {
 public:
  // `prepare` runs in the program folder before the forms are created (to place settings or files).
  explicit ProgramForms(const std::function<void(ProgramFolder&)>& prepare = {});
  ~ProgramForms();
  ProgramForms(const ProgramForms&) = delete;
  ProgramForms& operator=(const ProgramForms&) = delete;

  TForm1& form() const;

  ProgramFolder folder;
  ScriptedDialogs dialogs;
  InstalledClock clock;
  // Bulgarian while the forms are created; the language before the test comes back at its end.
  LanguageGuard language{0};
};

}  // namespace zeph::test

/*
 * Runs prepare, fixes the screen metrics and creates the forms with the main timer stopped. The
 * destructor destroys the forms and then clears the fixed metrics.
 */
#include "support/ProgramForms.h"

#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "shell/ScreenMetrics.h"

namespace zeph::test {

ProgramForms::ProgramForms(const std::function<void(ProgramFolder&)>& prepare) {
  if (prepare) prepare(folder);
  zeph::shell::setScreenMetrics(zeph::shell::ScreenMetrics{800, 96});
  CreateForms();
  Form1->Timer1->stop();
}

ProgramForms::~ProgramForms() {
  DestroyForms();
  zeph::shell::setScreenMetrics(std::nullopt);
}

TForm1& ProgramForms::form() const { return *Form1; }

}  // namespace zeph::test

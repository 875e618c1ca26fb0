#pragma once
// The shell's services on the main form: main timer, study view reset and menus, interface
// language, notices and help. TForm1 inherits this class.
#include "shell/ShellServicesState.h"

class TForm1;

class ShellServices : public ShellServicesState {
 public:
  void ConnectShellServicesHandlers();

  // Puts the view state back to its start for a new study (mode 1 at start-up, 0 after extraction).
  void ResetStudyView(int mode);
  // Re-captions the main form and every other bilingual form that exists.
  void ApplyLanguage(int languageIndex);

 protected:
  TForm1& form();
};

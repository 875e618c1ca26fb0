#pragma once
// The main-form code of this subsystem: its members live in ShellState; TForm1 inherits this class.
#include "shell/ShellState.h"

class TForm1;

class ShellMainForm : public ShellState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectShellHandlers();

  // Mode 0 writes the settings into BaseFolder/Config.TXT, mode 1 reads them back; a "Language=" line
  // read switches the interface language at once. False when the file could not be written or read
  // (a missing file on reading leaves every setting as it was); a file that cannot be written is
  // reported to the user, and the previous file stays as it was.
  bool SaveLoadConfig(int mode);

 protected:
  TForm1& form();
};

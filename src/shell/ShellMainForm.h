#pragma once
// The main-form code of this subsystem: its members live in ShellState; TForm1 inherits this class.
#include "shell/ShellState.h"

class TForm1;

class ShellMainForm : public ShellState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectShellHandlers();

 protected:
  TForm1& form();
};

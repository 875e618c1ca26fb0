#pragma once
// The main-form code of this subsystem: its members live in OnlineState; TForm1 inherits this class.
#include "online/OnlineState.h"

class TForm1;

class OnlineMainForm : public OnlineState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectOnlineHandlers();

 protected:
  TForm1& form();
};

#pragma once
// The main-form code of this subsystem: its members live in RecorderState; TForm1 inherits this class.
#include "recorder/RecorderState.h"

class TForm1;

class RecorderMainForm : public RecorderState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectRecorderHandlers();

 protected:
  TForm1& form();
};

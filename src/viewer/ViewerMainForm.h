#pragma once
// The main-form code of this subsystem: its members live in ViewerState; TForm1 inherits this class.
#include "viewer/ViewerState.h"

class TForm1;

class ViewerMainForm : public ViewerState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectViewerHandlers();

 protected:
  TForm1& form();
};

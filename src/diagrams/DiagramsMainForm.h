#pragma once
// The main-form code of this subsystem: its members live in DiagramsState; TForm1 inherits this class.
#include "diagrams/DiagramsState.h"

class TForm1;

class DiagramsMainForm : public DiagramsState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectDiagramsHandlers();

 protected:
  TForm1& form();
};

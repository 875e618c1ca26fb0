#pragma once
// The main-form code of this subsystem: its members live in AnalysisState; TForm1 inherits this class.
#include "ecganalysis/AnalysisState.h"

class TForm1;

class AnalysisMainForm : public AnalysisState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectAnalysisHandlers();

 protected:
  TForm1& form();
};

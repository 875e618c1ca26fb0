#pragma once
// The main-form code of this subsystem: its members live in EventReviewState; TForm1 inherits this class.
#include "eventreview/EventReviewState.h"

class TForm1;

class EventReviewMainForm : public EventReviewState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectEventReviewHandlers();

 protected:
  TForm1& form();
};

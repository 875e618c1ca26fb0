#pragma once
// The main-form code of this subsystem: its members live in ViewerState; TForm1 inherits this class.
#include "viewer/ViewerState.h"

#include <cstdint>

class TForm1;

class ViewerMainForm : public ViewerState {
 public:
  // Connects this subsystem's handlers to the main window's menu items and buttons; run once by
  // TForm1's constructor after the window is built.
  void ConnectViewerHandlers();

  // Unpacks the event record at `record` into DecodedEventCode and DecodedEventValue.
  void DecodeEventRecord(const std::uint8_t* record);
  // Keeps PrintSelections: mode 2 removes, mode 3 finds, any other mode inserts (see PrintSelections.h).
  std::uint8_t UpdatePrintSelections(std::int32_t key, std::int32_t value, std::uint8_t mode);

 protected:
  TForm1& form();
};

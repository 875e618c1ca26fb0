#pragma once
// Main-form members owned by the on-line monitor and stress test. The run's state (channel lists,
// bands, value boxes, breath meter, alarm cycle, filter, beat detector) comes from MonitorState.
#include "online/monitor/MonitorEngine.h"

#include <cstdint>

class QToolButton;

struct OnlineState : zeph::online::MonitorState {
  std::uint8_t OnLineRunning = 0;       // a run or "Run record" exchanges commands
  std::uint8_t OnLineIdle = 1;          // no on-line run is active
  std::uint8_t PatientPanelOnLine = 0;  // the patient-data page was opened inside an on-line run
  std::uint8_t BlinkPhase = 0;          // the started recording's message alternates each tick
  char OsPlatformMark = 0;
  // The tool bar's button that ends an on-line run; shown while one runs.
  QToolButton* CloseOnLine_SpeedBtn = nullptr;
};

#pragma once
// Main-form members of the shell's services: main timer, study view, language, notices and help.
#include <array>
#include <cstdint>
#include <ctime>

class QPrinter;

struct ClockDateRecord {
  std::int32_t year = 0;
  std::uint8_t day = 0;
  std::uint8_t month = 0;
};

// Where the help window goes; handed to the help viewer.
struct HelpWindowRecord {
  std::int32_t size = 28;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::int32_t showState = 1;
};

struct ShellServicesState {
  std::int32_t ViewMode = 0;

  // Main timer.
  std::int32_t MessageHideMs = 0;        // ms until the notice window hides itself; 0 = stays
  std::int32_t DiagramPaintEnabled = 0;  // 1 lets the main paint box redraw the current diagram
  int PieTurnTick = 0;
  std::int16_t AirflowRecalcTicks = 100;  // ticks since the airflow threshold bar moved (stops at 40)
  std::int16_t EffortRecalcTicks = 100;   // the same for the breath-effort bar
  std::uint8_t JumpSettleTicks = 0;
  ClockDateRecord ClockDate;
  std::int32_t ClockYear = 0;
  std::array<std::uint8_t, 6> SetTimeBytes{};
  std::tm ClockTm{};

  // Study view.
  std::int32_t TextBufSize = 60;
  QPrinter* ReportPrinter = nullptr;

  // Help.
  std::uint8_t HelpMode = 0;
  HelpWindowRecord HelpWindowInfo;
};

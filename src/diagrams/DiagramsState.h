#pragma once
// Main-form members owned by the Holter diagrams, apnoea and blood-pressure analysis.
#include <array>
#include <cstdint>

struct DiagramsState {
  std::uint8_t DiagramToPrinter = 0;
  // Cells of the apnoea summary; 11 and 12 are the airflow and effort thresholds.
  std::array<std::int32_t, 32> ApnoeaSummary{};

  // members reset by the study view (and used by the shell's menus)
  std::int32_t DiagramKind = 0;
  std::uint8_t ApnoeaSummaryShown = 0;
};

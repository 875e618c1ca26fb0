#pragma once
// Main-form members owned by the signal viewer. Per-window arrays are indexed by the window number
// 1 to 4; entry 0 is not used.
#include "viewer/core/BiquadFilter.h"
#include "viewer/core/PrintSelections.h"

#include <array>
#include <cstdint>
#include <vector>

struct ViewerState {
  // Each window's whole channel file as read (header included); empty when no file is loaded.
  std::array<std::vector<std::uint8_t>, 5> GrSamples;
  std::array<std::int32_t, 5> GrBufferSize{};
  // The samples the current diagram, analysis or print routine works on.
  const std::uint8_t* WorkBuffer = nullptr;
  std::int32_t WorkBufferLength = 0;
  int CurSpeedCode = 1;
  std::array<int, 5> GrSpeedCode{1, 1, 1, 1, 1};
  std::uint8_t PlaybackRunning = 0;
  std::int32_t Gr1ScrollPos = 0;

  // The program-wide two-section filter: coefficients, delays and detection state, shared with the
  // ECG analysis window and never reset.
  zeph::viewer::BiquadFilter SharedFilter;

  // The last event record decoded by DecodeEventRecord.
  std::uint8_t DecodedEventCode = 0;
  std::uint16_t DecodedEventValue = 0;
  // Strips chosen for printing; written only through UpdatePrintSelections.
  zeph::viewer::PrintSelectionTable PrintSelections{};
};

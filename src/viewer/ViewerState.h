#pragma once
// Main-form members owned by the signal viewer. Per-window arrays are indexed by the window number
// 1 to 4; entry 0 is not used. The graphic windows' view state comes from GraphViewState.
#include "viewer/core/BiquadFilter.h"
#include "viewer/core/ChannelFiles.h"
#include "viewer/core/EcgGrid.h"
#include "viewer/core/GraphView.h"
#include "viewer/core/PrintSelections.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct ViewerState : zeph::viewer::GraphViewState {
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

  // Channel loading: the open dialog's filter (a caller that sets its own also sets KeepDialogFilter,
  // which the next load clears), the windows' display rates after resampling and the display rate of
  // each channel letter (in the order of zeph::viewer::RateLetters; 0 until a multi-channel study was
  // resampled).
  QString OpenDialogFilter = zeph::viewer::ChannelFileFilter;
  std::uint16_t KeepDialogFilter = 0;
  std::array<float, 5> WindowRate{};
  std::array<float, zeph::viewer::RateLetterCount> ChannelRate{};

  // Read by the viewer and written by other parts of the program: the study extraction (rates), the
  // study view reset and the printouts (PixelsPerMm, PrinterPass), the diagrams (LastDiagramKind, the
  // apnoea marks and their lead-in, the breath detection run on resampled apnoea channels) and the
  // on-line monitor (the grid's legend).
  float DisplayRate = 0;      // samples per second all channels are shown at
  float SampleRate = 128;     // samples per second of the study's channels
  float PixelsPerMm = static_cast<float>(96.0 / 25.4);
  std::int32_t PrinterPass = 0;
  std::int32_t LastDiagramKind = 0;
  std::vector<std::int32_t> ApnoeaMarks;
  std::int32_t EventLeadIn = 0;
  std::function<void(std::vector<std::uint8_t>& image, int mode)> BreathDetector;

  // members reset by the study view (and used by the shell's timer and menus)
  PerWindow<std::int32_t> GrPaintReady{};
  float CurWindowRate = 0;
  float ScreenPixelsPerMm = 0;
  std::int16_t SpeedOverride = 0;
  std::array<std::int32_t, 16> WindowScaleTable{};
  std::int32_t PlaybackStep = 1;
  std::uint8_t PlaybackForward = 1;
};

#pragma once
// Main-form members owned by the signal viewer. Per-window arrays are indexed by the window number
// 1 to 4; entry 0 is not used.
#include <QString>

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

  // members reset by the study view (and used by the shell's timer and menus)
  std::array<std::int32_t, 5> GrOpen{}, GrActive{}, GrPaintReady{}, MarkerOn{}, GrLoaded{};
  std::array<double, 5> WindowRate{};
  double CurWindowRate = 0;
  double ScreenPixelsPerMm = 0, PixelsPerMm = 0;
  std::int16_t SpeedOverride = 0;
  std::uint8_t MixedMode = 0;
  std::int32_t MixedCount = 0;
  std::array<std::uint8_t, 16> RenderScratch{};
  std::array<std::int32_t, 16> WindowScaleTable{};
  std::int32_t PlaybackStep = 1;
  std::uint8_t PlaybackForward = 1;
  std::uint8_t KeepDialogFilter = 0;
  QString OpenDialogFilter;  // filter of the next open dialog while KeepDialogFilter is set
};

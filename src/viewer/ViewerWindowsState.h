#pragma once
// Main-form members of the graphic windows, the viewer toolbar and playback. Per-window arrays are
// indexed by the window number 1 to 4; entry 0 is not used.
#include "viewer/core/Markers.h"

#include <array>
#include <cstdint>

class QLabel;
class QListWidget;
class QLineEdit;
class QScrollBar;
class QSlider;
class QWidget;
namespace zeph::platform {
class PaintBox;
}

struct ViewerWindowsState {
  // Beats picked in GR1 for the beat-edit popup: entries 1..SelectedBeatCount.
  zeph::viewer::SelectedBeatArray SelectedBeats{};
  std::uint8_t SelectedBeatCount = 0;
  std::uint8_t SelectedBeatsShown = 0;
  // The last mouse-down in GR1: its x, the ECG channel band (1 upper half, 2 lower), which box.
  std::int32_t Gr1ClickX = 0;
  std::uint8_t Gr1ClickBand = 1;
  std::uint8_t Gr1ClickedBox = 0;
  // Each window's last scroll position: where the event navigator's search starts.
  std::array<std::int32_t, 5> EventSearchStart{};
  // 1 lets GR1's scroll redraw its trace.
  std::uint8_t Gr1ScrollRedraw = 1;
  bool Gr1PopupRedraw = false;
  // The review overlay of GR1: nothing sets it, the navigator entry and the extraction clear it.
  std::uint8_t ReviewOverlayMode = 0;
  bool Gr1RepaintAfterReport = false;

  std::array<std::int32_t, 5> GrRecolour{};
  // The controls of the window last bound by BindGraphWindow.
  QWidget* CurGrForm = nullptr;
  zeph::platform::PaintBox* CurGrPaintBox = nullptr;
  QScrollBar* CurGrScrollBar = nullptr;
  QListWidget* CurGrListBox = nullptr;
  QLineEdit* CurGrEdit = nullptr;
  // x of marker 1 and 2 of each window, and whether each follows the mouse.
  std::array<std::array<std::int32_t, 2>, 5> MarkerPos{};
  std::array<std::array<std::int32_t, 2>, 5> MarkerGrab{};

  // The common playback position of the open windows (kept hidden, as designed).
  QSlider* TrackBar1 = nullptr;

  // Read here, kept by other parts of the program: the main form's readout label of the apnoea summary.
  QLabel* Label14 = nullptr;
};

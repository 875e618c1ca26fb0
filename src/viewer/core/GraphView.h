#pragma once
// The view state of the four graphic windows GR1..GR4, kept in the main form (which inherits this
// struct) and read and written by the loader and the renderer. Per-window arrays are indexed by the
// window number 1 to 4; entry 0 is not used.
#include "recorder/formats/ChannelHeader.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace zeph::viewer {

inline constexpr int GraphWindowCount = 4;

// Channel file header length: 6 bytes for a multi-channel study (recorder kind 1), 8 for an ECG study.
inline constexpr int HeaderLength(int recorderKind) {
  return recorderKind == 1 ? zeph::recorder::kMultiChannelHeaderSize : zeph::recorder::kEcgChannelHeaderSize;
}

struct GraphViewState {
  template <typename T>
  using PerWindow = std::array<T, GraphWindowCount + 1>;

  // Each window's whole channel file as read (header included, byte 0 the channel letter); empty when
  // no file is loaded. GrBufferSize is its length in bytes.
  PerWindow<std::vector<std::uint8_t>> GrSamples;
  PerWindow<std::int32_t> GrBufferSize{};
  PerWindow<std::uint32_t> GrScrollPos{};  // first sample shown
  PerWindow<std::uint8_t> GrLoaded{};      // a file was loaded into the window
  PerWindow<int> GrSpeedCode{1, 1, 1, 1, 1};
  PerWindow<float> GrBasePixPerSample{};   // pixels per sample at 25 mm/s
  PerWindow<float> GrPixPerSample{};       // pixels per sample at the window's speed
  // Samples that fit across the window (after a set-up), then the samples its last drawing drew:
  // the bound of its next erase pass.
  PerWindow<std::int32_t> VisibleSamples{};
  // Samples drawn in each window's band by the last mixed drawing of GR1.
  PerWindow<std::int32_t> RenderScratch{};
  // [0] the colour last chosen in the colour dialog, [1..4] the trace colours of GR1..GR4.
  PerWindow<QColor> TraceColors{QColor(Qt::black), QColor(Qt::black), QColor(Qt::black), QColor(Qt::black),
                                QColor(Qt::black)};

  // Window flags.
  PerWindow<std::int32_t> MarkerOn{};
  PerWindow<std::int32_t> GrOpen{};
  PerWindow<std::int32_t> GrActive{};
  std::int32_t LoadCancelled = 0;
  std::int32_t MixedCount = 1;  // bands of the mixed view
  std::int32_t MixedMode = 0;   // 1: GR1 shows every open window's channel in stacked bands
  std::int32_t PrintStartSample = 0;

  // The window being drawn.
  std::uint32_t CurScrollPos = 0;
  int CurSpeedCode = 1;
  float CurPixPerSample = 0;
  // The samples (after the header) of the channel drawn last, and their count.
  const std::uint8_t* WorkBuffer = nullptr;
  std::int32_t WorkBufferLength = 0;
  // Start of the channel drawn last, from its header (BCD converted for multi-channel studies).
  std::int32_t RecordStartDay = 0, RecordStartMonth = 0, RecordStartHour = 0, RecordStartMinute = 0;
  // Right edge of the strip printed last, in printer dots.
  std::int32_t PrintRight = 0;

  // GR1's caption for its channel, put back outside the mixed view.
  QString Gr1Caption;
};

}  // namespace zeph::viewer

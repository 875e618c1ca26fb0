#pragma once
// Stand-in for the viewer's channel loading and trace renderer until they land: the members and
// routines the graphic windows, toolbar and playback call, with a plain implementation.
#include <QString>

#include <array>
#include <cstdint>

class QScrollBar;
class TForm1;
namespace zeph::platform {
class Canvas;
class PaintBox;
}  // namespace zeph::platform

struct ViewerRendererStandIn {
  std::array<std::int32_t, 5> MarkerOn{};
  std::array<std::int32_t, 5> GrOpen{};
  std::array<std::int32_t, 5> GrActive{};
  std::int32_t LoadCancelled = 0;
  std::int32_t MixedCount = 0;
  std::int32_t MixedMode = 0;
  std::int32_t PrintStartSample = 0;
  std::array<std::uint8_t, 5> GrLoaded{};
  std::array<std::uint32_t, 5> GrScrollPos{};
  std::array<std::int32_t, 5> GrPaintReady{};
  std::array<float, 5> GrBasePixPerSample{};
  std::array<float, 5> GrPixPerSample{};
  std::array<float, 5> WindowRate{};
  std::array<std::int32_t, 5> VisibleSamples{};
  float CurPixPerSample = 0.0f;
  std::uint32_t CurScrollPos = 0;
  QString Gr1Caption;
  float SampleRate = 128.0f;
  float DisplayRate = 32.0f;
  std::int32_t RecorderKind = 2;
  float PixelsPerMm = 96.0f / 25.4f;
  std::int32_t RecordStartHour = 0, RecordStartMinute = 0, RecordStartDay = 0, RecordStartMonth = 0;
  // Of other subsystems: the interface language, the ticks since the last event jump, the readout label.
  std::int16_t LanguageIndex = 0;
  std::int32_t JumpSettleTicks = 0;
  class QLabel* Label14 = nullptr;

  void LoadChannelFile(int window);
  void SetupGraphWindow(zeph::platform::PaintBox* box, QScrollBar* bar, int window);
  void DrawSignalTrace(zeph::platform::PaintBox* box, QScrollBar* bar, int erase, int window);
  void DrawGrid(zeph::platform::Canvas& canvas, int top, int width, int height, int mode);
  void EnableViewerButtons();
  int HeaderLength() const { return RecorderKind == 1 ? 6 : 8; }

 private:
  TForm1& standInForm();
  void TracePass(zeph::platform::PaintBox* box, int window, std::uint32_t from, int count);
};

// The recorder's live bytes as the on-line monitor takes them: the frame assembler of the recorder's
// model, and each complete frame through the monitor's display (bands, digital boxes, alarms, the
// beat detector and averaged complex), with the bands repainted at the end.
#include "FuzzSupport.h"
#include "online/monitor/MonitorEngine.h"
#include "recorder/core/FrameAssembler.h"

#include <array>
#include <memory>

using namespace zeph::online;

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr std::array<std::uint8_t, 4> kModels{0, 5, 7, 3};  // 3 sends no live frames
constexpr std::array<char, 7> kDigitalLetters{'O', 'N', 'R', 'K', 'L', 'J', 'Y'};
constexpr int kFramesPerAlarmTick = 256;  // the alarm timer's two seconds at 128 frames a second

struct Monitor {
  std::unique_ptr<MonitorState> state = std::make_unique<MonitorState>();
  zeph::platform::Canvas bands{QSize(kWidth, kHeight)};
  std::array<std::unique_ptr<zeph::platform::Canvas>, 7> boxes;
  zeph::platform::Canvas complex{QSize(160, 160)};
  MonitorSurfaces surfaces;
  MonitorEngine::Hooks hooks;
  bool filterOn = false;
  std::unique_ptr<MonitorEngine> engine;

  Monitor() {
    surfaces.bands = &bands;
    surfaces.bandsHeight = kHeight;
    // Slot 0 of boxes gets no canvas; boxes 1 to 6 each get a 100 by 60 canvas.
    for (int b = 1; b <= 6; ++b) {
      boxes[b] = std::make_unique<zeph::platform::Canvas>(QSize(100, 60));
      surfaces.boxes[b].canvas = boxes[b].get();
    }
    surfaces.complex = {&complex, complex.width(), complex.height()};
    hooks.limits = [] { return AlarmLimits{}; };
    // The filterOn hook reads the member whenever the engine asks, so the flag set later from the
    // input takes effect.
    hooks.filterOn = [this] { return filterOn; };
    hooks.showSpO2Marker = [] {};
    hooks.alarms.play = [](const QString&) { return true; };
    hooks.alarms.stopPlayer = [] {};
    hooks.alarms.missingSound = [](const QString&) {};
    // The engine is built last because it is handed references to state, surfaces and hooks, which
    // must already be filled in.
    engine = std::make_unique<MonitorEngine>(*state, surfaces, hooks);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  const std::uint8_t model = kModels[std::size_t(input.pick(int(kModels.size())))];
  Monitor m;
  MonitorState& s = *m.state;
  // Each list length runs from 0 to kListCapacity inclusive, so both the empty and the full
  // channel list are reached.
  const int graphic = input.pick(kListCapacity + 1), digital = input.pick(kListCapacity + 1);
  for (int i = 0; i < graphic; ++i) s.GraphicChannels[s.GraphicChannelCount++] = kBandLetters[std::size_t(input.pick(8))];
  for (int i = 0; i < digital; ++i)
    s.DigitalChannels[s.DigitalChannelCount++] = kDigitalLetters[std::size_t(input.pick(int(kDigitalLetters.size())))];
  s.ChannelListsValid = 1;
  s.MonitorMode = input.flag() ? 1 : 0;
  m.filterOn = input.flag();
  const bool twoEcgChannels = input.flag();
  // pick(3) chooses 32, 64 or 128 samples a second, giving a period of 31.25, 15.625 or 7.8125 ms.
  const float samplePeriodMs = 1000.0f / float(32 << input.pick(3));

  m.engine->detector().PrepareOnLineDetector(samplePeriodMs, twoEcgChannels);
  s.InitOnlineFilter();
  // The band height shares 239 rows among the bands, so 3 bands get 79 rows each; with no bands it
  // is 0, which avoids dividing by zero.
  m.engine->SetUp(graphic == 0 ? 0 : (kHeight - 1) / graphic, kWidth);
  m.engine->alarms().StartRun();
  m.engine->detector().StartRun();

  zeph::recorder::FrameAssembler assembler;
  zeph::recorder::OnLineFrameBytes frame{};
  std::int32_t frameIndex = 0;
  int frames = 0;
  // Every remaining byte goes to the assembler. The frame and frameIndex carry its progress
  // between calls, and only a complete frame reaches the engine.
  for (std::uint8_t byte : input.rest()) {
    if (assembler.AssembleFrameByte(byte, model, frame, frameIndex) != zeph::recorder::AssemblyResult::FrameComplete)
      continue;
    m.engine->Frame(frame);
    // The alarm timer ticks on every 256th complete frame.
    if (++frames % kFramesPerAlarmTick == 0) m.engine->alarms().TimerTick();
  }
  m.engine->Repaint();
  return 0;
}

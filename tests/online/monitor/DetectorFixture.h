/*
 * Wires a fresh detector state, an on-line filter, a canvas-backed complex box and counting hooks
 * into one detector, then prepares it and starts its run. Each sample sends ECG1 through the
 * filter and gives the detector the raw pair plus the filtered value. The hooks count beats and
 * stage rows and keep panel messages and the button state for tests to check.
 */
#pragma once
// The on-line filter and beat detector fed with synthetic ECG, as the monitor feeds them frame by
// frame, with the detector's reports recorded.
#include "online/monitor/OnlineDetector.h"
#include "online/monitor/OnlineFilter.h"
#include "recorder/sim/SyntheticEcg.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zeph::test {

struct DetectorFixture {
  explicit DetectorFixture(bool withBox = true, QSize boxSize = QSize(240, 300)) : canvas(boxSize) {
    hooks.beat = [this] { ++beats; };
    hooks.panelMessage = [this](const QString& text) { messages << text; };
    hooks.complexButtons = [this](bool on) { buttonsOn = on; };
    hooks.firstStageRow = [this] { ++stageRows; };
    if (withBox) {
      box.canvas = &canvas;
      box.width = canvas.width();
      box.height = canvas.height();
      state->ComplexBoxShown = 1;
      // The amplitude scale follows the box height: a 300-pixel box gives 255000 / 300 = 850.
      state->ComplexAmpScale = 255000 / box.height;
    }
    // 7.8125 ms a sample is 128 samples a second, which the tests use to turn seconds into
    // samples.
    detector.PrepareOnLineDetector(7.8125f, true);
    filter.InitOnlineFilter();
    detector.StartRun();
  }

  void sample(std::uint8_t ecg1, std::uint8_t ecg2) {
    detector.ProcessOnlineEcgSample(ecg1, ecg2, filter.RunOnlineFilter(ecg1));
  }
  // Interleaved ECG1/ECG2 pairs.
  void feed(const std::vector<std::uint8_t>& pairs) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) sample(pairs[i], pairs[i + 1]);
  }
  void feedBeats(double bpm, int beats, const zeph::recorder::sim::SyntheticBeatShape& shape = {}) {
    feed(zeph::recorder::sim::syntheticEcgPair(zeph::recorder::sim::syntheticRrSamples(bpm), beats, 64, shape));
  }
  void silence(int samples) {
    // A flat line at ECG1 100 and ECG2 120.
    for (int i = 0; i < samples; ++i) sample(100, 120);
  }
  double seconds() const { return detector.nowMs() / 1000.0; }

  std::unique_ptr<zeph::online::OnlineDetectorState> state = std::make_unique<zeph::online::OnlineDetectorState>();
  zeph::online::OnlineFilter filter;
  zeph::platform::Canvas canvas;
  zeph::online::ComplexBox box;
  zeph::online::OnlineDetector::Hooks hooks;
  // Declared after state, box and hooks, so the references it takes already point at built
  // members.
  zeph::online::OnlineDetector detector{*state, box, hooks};
  int beats = 0;
  int stageRows = 0;
  bool buttonsOn = false;
  QStringList messages;
};

}  // namespace zeph::test

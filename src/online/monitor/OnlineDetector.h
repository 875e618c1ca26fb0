#pragma once
// The on-line beat detector and averaged complex. Every frame that carries ECG1 gives it one sample of
// ECG1, ECG2 and the filtered ECG1. Beats are found on the filtered signal with an adaptive threshold;
// the heart rate is the mean of the last nine RR intervals; after 100 learnt beats the beats that match
// each channel's dominant shape are averaged, and at most every 10 s both averaged complexes are
// measured and the complex of the channel shown is drawn in the monitor's complex box.
//
// Time is counted in samples (one sample period per call), so the RR intervals do not depend on when
// the frames happen to reach the main thread.
#include "online/monitor/ComplexMeasurement.h"
#include "online/monitor/ComplexPlacement.h"
#include "online/monitor/ComplexTemplates.h"
#include "platform/core/Canvas.h"

#include <QString>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

namespace zeph::online {

inline constexpr int kDetectWindowLen = 17;
inline constexpr int kEcgHistoryLen = 551;
inline constexpr int kCaptureLen = 160000;
inline constexpr float kTwoChannelSamplePeriodMs = 7.8125f;
// LastBeatTick before the first beat of a run.
inline constexpr std::int64_t kNoBeat = INT64_MIN;

struct OnlineDetectorState : ComplexMeasurementState {
  OnlineDetectorState();

  float DetectorSamplePeriod = kTwoChannelSamplePeriodMs;  // ms per sample
  std::int64_t DetectorSamples = 0;                      // samples since the run was laid out
  std::int64_t StreamStartSample = 0;  // DetectorSamples when the recorder's live frames last (re)started
  std::array<std::uint8_t, kDetectWindowLen> DetectWindow{};
  std::array<std::uint8_t, kEcgHistoryLen> EcgHistory1{}, EcgHistory2{};  // raw ECG, newest last

  std::int32_t DetectThreshold = 150;
  std::uint8_t BeatSeen = 0;
  std::int64_t LastDecayTick = 0, LastBeatTick = kNoBeat;  // ms of detector time
  std::int64_t BeatWatchStart = 0;                   // restarted by every accepted beat
  std::int32_t RrMs = 0;
  std::array<std::int32_t, 11> RrBuffer{};  // 0..8 the last nine RR intervals (newest at 8), 9 staging, 10 mean
  std::uint16_t OnLineHeartRate = 0;
  std::uint8_t HrUpdateEnabled = 1;         // the stress test stops the heart rate while it asks for pressures
  std::uint8_t ComplexArmed = 0;            // complex extraction starts with the beat after the first whole one
  std::int32_t OnLineRrSpan = 0;            // the last RR interval in samples

  std::int32_t PreROffset = 35;
  std::array<std::uint8_t, kEcgHistoryLen> BeatComplex1{}, BeatComplex2{};
  AmplitudeColumns TemplateHistogram1{0xFFFF}, TemplateHistogram2{0xFFFF};
  std::int32_t TemplateCount = 0;
  std::uint8_t TemplateDirty = 1;
  ComplexSamples Template1{}, Template2{};
  AmplitudeColumns ComplexAccumulator1{0xFF}, ComplexAccumulator2{0xFF};
  ComplexSamples AveragedComplex1{}, AveragedComplex2{};
  ComplexSamples ComplexShown{}, ComplexDrawn{};

  std::uint8_t ComplexUpdated = 0;
  std::int64_t LastComplexTick = 0;
  bool ComplexDue = true;         // the next updated complex is measured at once
  std::int64_t MatchingSince = 0; // when the templates last started matching, or the last measurement
  std::int32_t MeasuredRrSamples = 0;
  std::uint8_t OnLineEcgChannel = 1;  // the channel whose complex is shown (1 or 2)
  std::uint8_t OnLineDisplayActive = 0;
  std::uint8_t ComplexBoxShown = 0;   // the digital list holds the complex box L

  // The complex box's drawing.
  float ComplexXScale = 1;
  std::int32_t ComplexAmpScale = 1000;  // sample units × 1000 per pixel of the box
  std::int32_t ComplexDrawPos = 0, ComplexDrawTick = 0, ComplexPrevY = 0;
  std::uint8_t ComplexDrawActive = 0;
  ComplexPlacement ComplexPlace;  // of the complex drawn and its letters

  // Both raw ECG channels of the run, for the stress record.
  std::vector<std::uint8_t> EcgCapture1, EcgCapture2;
  std::int32_t EcgCaptureCount = 0;
};

// The monitor's averaged-complex box (ListBox4).
struct ComplexBox {
  zeph::platform::Canvas* canvas = nullptr;
  int width = 0, height = 0;
};

class OnlineDetector {
 public:
  struct Hooks {
    std::function<void()> beat;                             // the heart picture blinks and beeps
    std::function<void(const QString&)> panelMessage;       // the main window's message panel
    std::function<void(bool measured)> complexButtons;      // "ECG pattern" and the channel button
    std::function<void()> firstStageRow;                    // a measured complex is being drawn (the stress test closes its row 0)
  };

  OnlineDetector(OnlineDetectorState& state, const ComplexBox& box, const Hooks& hooks)
      : s_(state), box_(box), hooks_(hooks) {}

  // The recorder's channels are known ("&Control"): sample period, empty work rows, histories
  // filled as the detector expects them (two channels: 0 and 15 alternating, otherwise 128).
  void PrepareOnLineDetector(float samplePeriodMs, bool twoEcgChannels);
  // The monitor is laid out for a run.
  void StartRun();
  void ProcessOnlineEcgSample(std::uint8_t ecg1, std::uint8_t ecg2, std::uint8_t filtered);
  // The recorder's live frames start again after a pause of the stream (a patient block, "Run
  // record", a pressure): the samples before and after it are not contiguous, so no RR interval may
  // span the gap. The next beat starts the intervals as a run's first beat does (the heart rate stands
  // meanwhile), and no beat is looked for until the detection window holds only new samples.
  void StreamRestarted();
  // Clears the measurements and the complex box.
  void ResetOnlineEcg();
  // The complex channel button: the other channel, measured at its next accepted beat.
  void SwitchComplexChannel();
  // The grid of the complex box with the legend of the channel shown.
  void DrawComplexGrid();
  // One more segment of the complex being drawn (one per 10 samples); its letters once it is whole.
  void DrawComplexMarkers();

  std::int64_t nowMs() const { return static_cast<std::int64_t>(s_.DetectorSamples * double(s_.DetectorSamplePeriod)); }

 private:
  void DecayThreshold(std::int64_t now);
  bool DetectBeat();
  void CountRr();
  void ExtractComplex(std::int64_t dt, std::int64_t now);
  bool LearnTemplates(std::int64_t now);
  bool AcceptBeat(int channel, int rrSamples);
  bool MeasureAndShow(int rrSamples, std::int64_t now);
  // The complex drawn and its letters placed below the legend's values in the complex box.
  void PlaceComplex();
  void ForgetTemplates();

  OnlineDetectorState& s_;
  const ComplexBox& box_;
  const Hooks& hooks_;
};

}  // namespace zeph::online

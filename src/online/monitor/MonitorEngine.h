#pragma once
// The on-line monitor's display of live frames: each selected channel is a horizontal band of the
// paint box, drawn by a sweep that advances one pixel per drawn sample and wraps at the right edge;
// the lead band paces the digital refresh and the alarm cycles. Every frame also feeds the beat
// detector and the breath-rate meter. Widget-free: it draws on the canvases it is given.
#include "online/monitor/AlarmCycle.h"
#include "online/monitor/BreathRateMeter.h"
#include "online/monitor/ChannelSelection.h"
#include "online/monitor/DigitalBoxes.h"
#include "online/monitor/OnlineDetector.h"
#include "online/monitor/OnlineFilter.h"
#include "online/monitor/OnlineLetters.h"
#include "platform/core/Canvas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zeph::online {

inline constexpr int kSweepSlots = 10;

struct BandHistory {
  std::vector<std::uint8_t> samples;  // the raw frame byte of every drawn sample
  std::uint16_t position = 0;
};

struct BandState {
  std::uint8_t BandCount = 0;
  std::int32_t BandHeight = 0, BandWidth = 0, BandsTotalHeight = 0;
  std::int32_t BandAmpScale = 270000;  // 270000 / BandHeight: the 0..255 range spans about 94 % of a band
  std::array<float, kSweepSlots> SweepX{}, SweepPrevX{}, SweepStep{};
  std::array<std::int32_t, kSweepSlots> SweepPrevY{};
  std::uint8_t SweepLabelMargin = 60;
  std::uint8_t LeadSweepChannel = 0;
  std::int32_t BandHistoryLen = 0;
  std::array<BandHistory, 8> BandHistories{};  // by kBandLetters
  std::array<std::uint8_t, 3> BandSkipCount{}; // A, B, S
  std::int64_t FrameCount = 0;                 // frames since the set-up
  std::int64_t LastBreathFrame = 0;            // the frame of the last breath-effort sample
};

// Everything the monitor keeps of a run.
struct MonitorState : ChannelLists, BandState, DigitalState, BreathRateMeter, AlarmState, OnlineFilter,
                      OnlineDetectorState {
  std::uint8_t MonitorMode = 0;  // the Test menu's monitor: no beat detection, the stream resumed as it is
};

// The paint box of the bands and the value boxes.
struct MonitorSurfaces {
  zeph::platform::Canvas* bands = nullptr;
  int bandsLeft = 1;
  int bandsHeight = 0;
  std::array<ValueBox, 7> boxes{};  // 1..6: ListBox1 .. ListBox6
  ComplexBox complex;               // ListBox4
};

class MonitorEngine {
 public:
  struct Hooks {
    OnlineDetector::Hooks detector;
    std::function<AlarmLimits()> limits;
    std::function<void()> showSpO2Marker;
    std::function<bool()> filterOn;        // the window's "Филтър" box
    AlarmCycle::Hooks alarms;
  };

  MonitorEngine(MonitorState& state, MonitorSurfaces& surfaces, const Hooks& hooks);

  OnlineDetector& detector() { return detector_; }
  AlarmCycle& alarms() { return alarms_; }

  // The set-up of a run once the paint box has its place: the digital values, the meter, the alarm
  // flags and the detector start again, the paint box is cleared to black with the band frames and
  // labels, every band's history starts empty.
  void SetUp(int bandHeight, int bandWidth);
  // One complete frame.
  void Frame(const FrameBytes& frame);
  // The recorder's live frames start again after a pause of the stream: the heart and breath rates
  // count no interval across the gap.
  void StreamRestarted();
  // Time of a frame count in ms (one sample period per frame).
  std::int64_t framesMs(std::int64_t frames) const;
  // Draws the bands again from their histories (the paint box's repaint).
  void Repaint();

  // y of a sample value in a band.
  int bandY(int band, int value) const;
  // The columns of the band paint box that the last frame drew on (empty when none).
  QRect frameDirty() const;
  // Digital refreshes run so far (each lead sample runs one).
  std::int64_t digitalRefreshes() const { return refreshes_; }

 private:
  bool Decimated(char letter);
  void DrawSample(int band, const BandLetter& letter, const FrameBytes& frame);
  void Wrap(int band);
  int labelY(int band) const;
  BandHistory* historyOf(char letter);

  void markDirty(int left, int right);

  MonitorState& s_;
  MonitorSurfaces& surfaces_;
  int dirtyLeft_ = 0, dirtyRight_ = -1;
  std::int64_t refreshes_ = 0;
  const Hooks& hooks_;
  OnlineDetector detector_;
  AlarmCycle alarms_;
  DigitalBoxes digital_;
};

}  // namespace zeph::online

#pragma once
// The rhythm passes that follow beat classification: pauses and RR extremes, the 10-interval heart
// rate with its tachycardia and bradycardia episodes, the heart-rate trend and extremes, and the
// count of paced beats. Each pass recomputes its rows from scratch, so a second run changes nothing.
#include "ecganalysis/core/EventOverview.h"
#include "ecganalysis/core/MarkStreamCodes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zeph::ecg {

struct RhythmLimits {
  int TachycardiaLimit = 0;       // bpm
  int BradycardiaLimit = 0;       // bpm
  std::int32_t PauseThreshold = 0;  // the pause limit in tenths of a millisecond
};

// PauseLimit seconds as the pause threshold in tenths of a millisecond.
std::int32_t PauseThresholdOf(float pauseLimitSeconds);

struct RhythmResults {
  std::array<std::uint16_t, 2000> RrHistogram{};  // RR intervals per whole millisecond
  std::uint16_t HrPassMax = 0, HrPassMin = 500, HrPassSinusMax = 0, HrPassSinusMin = 500;
  // Heart-rate trend per overview column (bpm, at most 255).
  std::vector<std::uint8_t> HrColumnMax, HrColumnMin, HrColumnMean;

  // Sizes the trend for the overview's width (plus ten spare entries).
  void SizeTrend(int overviewWidth);
};

struct RhythmRecord {
  MarkSpan Marks;
  int W = 17;  // half window of a beat
  EventOverview& Overview;
  RhythmLimits Limits;
  RhythmResults& Results;
  // "Print mark" checked: the heart-rate pass renews the print marks at the extreme values, whose
  // column flags go to this overview row.
  bool AutoPrintMarks = false;
  int SelectedRow = 0;
};

void DetectPausesAndRr(RhythmRecord& record);
// Runs DetectPausesAndRr, then the heart-rate pass.
void AnalyseHeartRate(RhythmRecord& record);
// Counts the paced beats into row 19 (for a pacemaker patient).
void CountPacemakerBeats(RhythmRecord& record);

// Recounts after an edit (mode 0: the NN/SVES split `classifySves`, which ends with the SVES series
// pass, then the VES series) or after loading an analysis file (mode 1: both series passes); then
// the paced beats of a pacemaker patient and the heart-rate pass. Other modes do nothing.
void RecountEvents(RhythmRecord& record, int mode, bool pacemakerPatient,
                   const std::function<void(std::int64_t start, std::int64_t end)>& classifySves);

}  // namespace zeph::ecg

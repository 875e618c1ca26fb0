#pragma once
// The state of the ECG analysis engine: the two-channel record, its working buffers, the per-sample
// mark stream, the overview rows and the templates. The detection, classification and rhythm passes
// all read and write this one struct.
#include "ecganalysis/engine/RhythmState.h"
#include "ecganalysis/engine/ZeroedBuffer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zeph::ecganalysis {

// The analysis counts 7.8 ms per sample for every duration it measures (episodes, pauses, zones) and
// every RR interval, whatever the rate code of the channel file says (128 samples per second would be
// 7.8125 ms); clock times and the record's length count 128 samples a second (RecordClock.h).
constexpr double kMsPerSample = 7.8;
constexpr double kSamplesPerMs = 0.12820512820512822;  // 1 / 7.8

// Beat codes at the beat sample R and the class fills around it (R - W .. R + W - 1).
enum BeatCode : std::uint8_t {
  kCodeNn = 33,
  kCodeVes = 67,
  kCodeSves = 98,
  kCodePm = 164,
  kCandidateCh1 = 77,  // one sample before the beat, during the run only
  kCandidateCh2 = 78,  // one sample after the beat, during the run only
};
enum ClassFill : std::uint8_t { kFillNn = 0x20, kFillVes = 0x40, kFillSves = 0x60, kFillPm = 0xA0 };
constexpr std::uint8_t kRecordValueBits = 0xC0;  // bytes at or above this are EventRecord value bytes
constexpr std::uint8_t kArtefactZoneCode = 14;  // EventRecord at R + 9

constexpr int kEventRowCount = 21;
constexpr int kDensityRowCount = 22;  // the run clears one row more than it shows
constexpr int kRowSves = 5;
constexpr int kRowVes = 12;
constexpr int kRowPm = 19;
constexpr std::uint16_t kDensityPrintFlag = 0x8000;

constexpr int kTemplateLags = 160;   // lag 80 is the beat sample
constexpr int kTemplateCentre = 80;
constexpr int kSlopeLags = 156;
constexpr int kAmplitudes = 256;

using Template = std::array<std::uint8_t, kTemplateLags>;

// Measures of one channel's dominant sinus template, taken by the VES candidate phase.
struct TemplateMeasures {
  std::array<std::int32_t, kSlopeLags> Slope{};       // TemplateSlope
  std::uint32_t SlopePeak = 0;                        // largest squared slope
  std::uint32_t BandMargin = 0;                       // 70 % of SlopePeak
  std::array<std::uint32_t, kSlopeLags> BandLow{};    // SlopeBandLow
  std::array<std::uint32_t, kSlopeLags> BandHigh{};   // SlopeBandHigh
  std::uint8_t Range = 0;                             // TemplateRange
  std::uint8_t Width = 0;                             // TemplateWidth
  std::uint8_t Sharpness = 0;                         // TemplateSharpness
};

struct AnalysisEngineState {
  // --- the record -------------------------------------------------------------------------------
  bool RecordLoaded = false;      // false: no record (every step checks it and does nothing)
  std::int32_t N = 0;             // record length: the whole "ECG11.dat" size, header included
  std::uint8_t BeatHalfWindow = 17;  // W: 17, or 25 for a pacemaker patient
  bool PacemakerPatient = false;
  int SveLimit = 0;               // SVES prematurity limit in percent of the previous RR
  std::vector<std::uint8_t> Channel1;  // GrSamples[0]: the whole "ECG11.dat"
  std::vector<std::uint8_t> Channel2;  // GrSamples[1]: "ECG21.dat", N bytes

  // --- working buffers (N elements each, zero from the open) ---------------------------------------
  ZeroedBytes Ch1Band, Ch2Band;
  ZeroedBytes Ch1Baseline, Ch2Baseline;
  ZeroedBytes Ch1SlopeEnergy, Ch2SlopeEnergy;
  ZeroedBytes Ch1RiseEnergy, Ch2RiseEnergy;
  ZeroedBytes FilterScratch;
  ZeroedVector<std::uint16_t> ScratchBuffer;  // pacemaker spike energy

  std::vector<std::uint8_t> MarkStream;
  std::vector<std::uint8_t> BackupMarkStream;  // channel-2 beat map during detection, copy afterwards

  // --- clock and time bar -------------------------------------------------------------------------
  std::int32_t RecordStartHour = 0, RecordStartMinute = 0;
  std::int32_t NightStartSample = 0, NightEndSample = 0;
  std::uint8_t RecordHoursForReport = 0, RecordMinutes = 0, TimeBarHours = 1;
  std::int32_t SearchEndSample = 0;

  // --- overview rows ------------------------------------------------------------------------------
  std::array<std::int32_t, kEventRowCount> EventRowCount{};
  std::array<std::string, kEventRowCount> EventRowName{};
  // Per row and column: bits 0..14 the events of the column, bit 15 a print mark.
  std::array<std::vector<std::uint16_t>, kDensityRowCount> RowDensity;
  std::int32_t DensityColumns = 0;        // columns kept per row (the screen width)
  std::uint32_t SamplesPerRowPixel = 1;   // samples per overview column, at least 1
  int OverviewWidth = 1;                  // the rows' width in pixels the columns are made for

  // --- rhythm passes -----------------------------------------------------------------------------
  RhythmState Rhythm;

  // --- detection --------------------------------------------------------------------------------
  std::uint8_t QrsThreshold1 = 0, QrsThreshold2 = 0;
  // For a pacemaker patient, during the QRS search: the spikes dropped for want of a complex after
  // them, in order; the pause search judges them once more.
  std::vector<std::int32_t> SpikesWithoutComplex;
  // For a pacemaker patient: each pacemaker beat the spike search found, in order, with the sample
  // where it found its spike (the largest sample of the pacemaker band's fall), and whether it was
  // marked (else it stood in the complex of the mark before it).
  struct PmMark {
    std::int32_t beat, found;
    bool marked;
  };
  std::vector<PmMark> PmMarks;

  // --- templates ------------------------------------------------------------------------------------
  std::vector<std::int32_t> DensityImage;  // 160 lags x 256 amplitudes
  std::vector<std::int32_t> DensityCopy1, DensityCopy2;
  Template SinusTemplate1{}, SinusTemplate2{}, VesTemplate1{}, VesTemplate2{};
  std::int32_t VesSupport1 = 0, VesSupport2 = 0;
  std::uint8_t TemplateKind = 0;
  std::uint8_t TemplateStep = 2;
  bool VesTemplateView = false;

  // --- VES detection ------------------------------------------------------------------------------
  std::array<TemplateMeasures, 2> Measures{};  // channel 1, channel 2
  std::int32_t LastCandidate = 0;
  std::int32_t Channel1CandidateCount = 0;

  std::uint8_t W() const { return BeatHalfWindow; }
  std::int32_t ColumnOf(std::int64_t sample) const;
  // Adds one event to a row's count and to the density of the sample's column (bits 0..14 saturate).
  void CountInRow(int row, std::int64_t sample);
  void ClearRow(int row, bool keepPrintFlags = false);
  const std::vector<std::uint8_t>& ChannelSamples(int channel) const { return channel == 1 ? Channel1 : Channel2; }
};

}  // namespace zeph::ecganalysis

#pragma once
// Rules of the recorder commands that set up the on-line monitor and the configuration window:
// which channel boxes a recorder's channel table allows, the on-line sample period,
// the configuration window's caption per model, and its channel boxes per recorder type letter.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zeph::recorder {

// Enabled states of the channel selection's check boxes, indexed by box number 1..15 (0 unused).
using ChannelBoxStates = std::array<bool, 16>;

enum ChannelBox : int {
  kEcg1Box = 1, kEcg2Box = 2, kBreathEffortsBox = 3, kAirFlowBox = 4, kPulseRedBox = 5, kPulseIRedBox = 6,
  kSo2DigitalBox = 7, kSo2GraphicBox = 8, kBloodPressureBox = 9, kBreathFrequencyBox = 10, kStElevationBox = 11,
  kHeartRateBox = 12, kEcg3Box = 13, kVeloTestBox = 14, kStepTestBox = 15,
};

struct ChannelBoxRules {
  ChannelBoxStates enabled{};
  bool completeTable = false;          // byte 0 (the count the recorder delivered) is 14
  bool bloodPressureButtonOff = false; // no blood-pressure period: the on-line button goes off too
};

// The channel table as read by 'z' (byte 0 the count, then six letter/rate pairs, the configuration
// byte and the blood-pressure period). Boxes the rules do not touch keep their previous state.
ChannelBoxRules channelBoxRules(std::span<const std::uint8_t, 15> table, const ChannelBoxStates& previous);

// On-line detector set-up for one or two ECG channels.
inline constexpr int kOnLineWindowLen = 77;
inline constexpr int kOnLineHistoryLen = 3 * kOnLineWindowLen + 2000;
float onLineSamplePeriodMs(bool twoEcgChannels);  // 7.8125 (128 Hz) or 15.625 (64 Hz)

// The configuration window's group caption for a model (5, 0, 7, 1, 10); none for other models.
std::optional<QString> recorderCaption(int model, int number, int languageIndex);
inline constexpr const char* kEcgRecorderSerialCode = "5A17C0DE";

// The configuration window's channel boxes for a recorder type letter 'A'..'F' (index = CheckBox
// number 1..8; nullopt: left as it is).
struct RecorderTypeControls {
  std::array<std::optional<bool>, 9> checked{};
  std::array<std::optional<bool>, 9> enabled{};
  bool pulseWaveInFront = false;  // "Pulse Wave" shown and enabled in place of "ECG2"
  int bloodPressurePeriod = 0;
};
std::optional<RecorderTypeControls> recorderTypeControls(char letter);

}  // namespace zeph::recorder

namespace zeph::recorder {

// The clock read back by 't' (seconds, minutes, hours, day, month, year - 2000): "hh:mm:ss" and
// "dd/mm/20yy", every field with a leading zero below 10.
QString clockReadTimeText(const std::array<std::uint8_t, 6>& clock);
QString clockReadDateText(const std::array<std::uint8_t, 6>& clock);

}  // namespace zeph::recorder

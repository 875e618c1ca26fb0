#pragma once
// The 13-byte live frame a recorder sends while on-line: data bytes, then the trailer AA 55 FF
// (ECG recorders, models 0 and 7: 10 data bytes) or FF FF (multi-channel recorder, model 5: 11).
#include <array>
#include <cstdint>
#include <span>

namespace zeph::recorder {

constexpr int kOnLineFrameSize = 13;
using OnLineFrameBytes = std::array<std::uint8_t, kOnLineFrameSize>;

enum class FrameFormat { Ecg, MultiChannel };

struct OnLineFrameFields {
  std::uint8_t ecg1 = 0;
  std::uint8_t ecg3OrEffort = 0;
  std::uint8_t ecg2OrAirflow = 0;
  std::uint8_t spo2 = 0;
  std::uint8_t pulseRed = 0;
  std::uint8_t pulseInfrared = 0;
  std::uint8_t systolic = 0;
  std::uint8_t diastolic = 0;
  std::uint8_t meanPressure = 0;
  std::uint8_t extra9 = 0;   // byte 9, not decoded by the monitor
  std::uint8_t extra10 = 0;  // byte 10 of a multi-channel frame (the ECG trailer's AA otherwise)
};

// The frame format of a recorder model; models other than 0, 5 and 7 send no live frames.
bool frameFormatOfModel(std::uint8_t model, FrameFormat& format);

OnLineFrameBytes encodeOnLineFrame(const OnLineFrameFields& fields, FrameFormat format);
OnLineFrameFields decodeOnLineFrame(std::span<const std::uint8_t, kOnLineFrameSize> frame);
bool hasFrameTrailer(std::span<const std::uint8_t, kOnLineFrameSize> frame, FrameFormat format);

}  // namespace zeph::recorder

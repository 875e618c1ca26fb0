/*
 * Maps recorder models to live-frame formats and converts frames to and from their fields.
 * Encoding writes the trailer for the format; decoding reads bytes 0..10 whatever the format, so
 * an ECG frame yields AA in extra10.
 */
#include "recorder/core/OnLineFrame.h"

namespace zeph::recorder {

// For other models it returns false and leaves format untouched.
bool frameFormatOfModel(std::uint8_t model, FrameFormat& format) {
  if (model == 0 || model == 7) {
    format = FrameFormat::Ecg;
    return true;
  }
  if (model == 5) {
    format = FrameFormat::MultiChannel;
    return true;
  }
  return false;
}

OnLineFrameBytes encodeOnLineFrame(const OnLineFrameFields& f, FrameFormat format) {
  OnLineFrameBytes frame{f.ecg1,     f.ecg3OrEffort, f.ecg2OrAirflow, f.spo2,   f.pulseRed, f.pulseInfrared, f.systolic,
                         f.diastolic, f.meanPressure, f.extra9,        f.extra10, 0,          0};
  // The ECG trailer overwrites byte 10, so extra10 is dropped for ECG frames.
  if (format == FrameFormat::Ecg) {
    frame[10] = 0xAA;
    frame[11] = 0x55;
    frame[12] = 0xFF;
  } else {
    frame[11] = 0xFF;
    frame[12] = 0xFF;
  }
  return frame;
}

OnLineFrameFields decodeOnLineFrame(std::span<const std::uint8_t, kOnLineFrameSize> b) {
  return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]};
}

bool hasFrameTrailer(std::span<const std::uint8_t, kOnLineFrameSize> b, FrameFormat format) {
  if (format == FrameFormat::Ecg) return b[10] == 0xAA && b[11] == 0x55 && b[12] == 0xFF;
  return b[11] == 0xFF && b[12] == 0xFF;
}

}  // namespace zeph::recorder

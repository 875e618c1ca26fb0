/*
 * Parses frequency/length pairs into tones and renders them as 16-bit mono PCM in a RIFF/WAVE byte
 * array. parseTones checks every pair and the running total before returning, so its result is
 * either complete or empty. toneWav synthesises the tones one after another into a single sample
 * vector. Each tone sums up to four harmonics, ramps linearly at both ends and is scaled to 70% of
 * full scale. The 44-byte header is written before the samples.
 */
#include "platform/core/ToneWav.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zeph::platform {
namespace {

constexpr int kMaxHertz = 4000;
constexpr int kMaxTotalMs = 10000;
constexpr int kRampMs = 8;
// The fundamental and three overtones; their weights add up to 1 so the sum never clips.
constexpr double kPartialWeights[] = {0.48, 0.24, 0.16, 0.12};
// 70% of the 16-bit maximum. Because the weights sum to 1, a sample's magnitude never exceeds
// 22937 after rounding.
constexpr double kPeak = 0.7 * 32767.0;

void appendLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
  // Writes the lowest byte first: 16000 with 4 bytes becomes 80 3E 00 00.
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

double envelope(int sample, int length) {
  // The ramp is 16000 * 8 / 1000 = 128 samples. fromEdge counts from the nearer end, so the first
  // and last samples get 0 and sample 64 gets 0.5. A tone shorter than 256 samples never reaches
  // full strength.
  const int ramp = kToneSampleRate * kRampMs / 1000;
  const int fromEdge = std::min(sample, length - 1 - sample);
  return fromEdge >= ramp ? 1.0 : double(fromEdge) / ramp;
}

void appendTone(std::vector<std::int16_t>& samples, const Tone& tone) {
  // The 64-bit product keeps ms * 16000 from overflowing int; 200 ms gives 3200 samples.
  const int length = static_cast<int>(std::int64_t(tone.ms) * kToneSampleRate / 1000);
  for (int i = 0; i < length; ++i) {
    double value = 0.0;
    // A 0 Hz tone still adds its full length of samples, all zero.
    if (tone.hertz > 0) {
      const double t = double(i) / kToneSampleRate;
      for (int k = 0; k < 4; ++k) {
        // At 3000 Hz the partials are 3000, 6000, 9000 and 12000 Hz. Only the first two are below
        // 8000 and are kept, so such a tone is quieter than a low one.
        const double hertz = tone.hertz * (k + 1);
        // Overtones above the Nyquist rate would fold back as other tones: they are left out.
        if (hertz < kToneSampleRate / 2.0) {
          value += kPartialWeights[k] * std::sin(2.0 * std::numbers::pi * hertz * t);
        }
      }
      value *= envelope(i, length);
    }
    samples.push_back(static_cast<std::int16_t>(std::lround(value * kPeak)));
  }
}

}  // namespace

std::optional<std::vector<Tone>> parseTones(const QString& text) {
  std::vector<Tone> tones;
  int totalMs = 0;
  // Any number of blanks separate the pairs. An all-blank text leaves tones empty and is refused
  // below.
  for (const QString& pair : text.split(' ', Qt::SkipEmptyParts)) {
    const QStringList parts = pair.split('/');
    if (parts.size() != 2) return std::nullopt;
    bool hertzOk = false, msOk = false;
    const Tone tone{parts[0].toInt(&hertzOk), parts[1].toInt(&msOk)};
    // A failed toInt also rejects forms like "262/" or "a/100". A 0 Hz rest is allowed, but a zero
    // length is not.
    if (!hertzOk || !msOk || tone.hertz < 0 || tone.hertz > kMaxHertz || tone.ms <= 0) return std::nullopt;
    totalMs += tone.ms;
    // The limit applies to the running sum, so "440/6000 440/6000" fails at its second pair.
    if (totalMs > kMaxTotalMs) return std::nullopt;
    tones.push_back(tone);
  }
  if (tones.empty()) return std::nullopt;
  return tones;
}

QByteArray toneWav(const std::vector<Tone>& tones) {
  std::vector<std::int16_t> samples;
  for (const Tone& tone : tones) appendTone(samples, tone);
  // Two bytes per sample. 36 + dataBytes is the RIFF size: the 44-byte header less its first 8
  // bytes, plus the data.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  QByteArray out;
  out.append("RIFF");
  appendLittleEndian(out, 36 + dataBytes, 4);
  out.append("WAVEfmt ");
  appendLittleEndian(out, 16, 4);                    // fmt chunk size
  appendLittleEndian(out, 1, 2);                     // PCM
  appendLittleEndian(out, 1, 2);                     // mono
  appendLittleEndian(out, kToneSampleRate, 4);
  appendLittleEndian(out, kToneSampleRate * 2, 4);   // bytes per second
  appendLittleEndian(out, 2, 2);                     // bytes per frame
  appendLittleEndian(out, 16, 2);                    // bits per sample
  out.append("data");
  appendLittleEndian(out, dataBytes, 4);
  // The cast to uint16 keeps the two's-complement bit pattern, so -1 is written as FF FF.
  for (const std::int16_t s : samples) appendLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace zeph::platform

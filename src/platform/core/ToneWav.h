#pragma once
// Short sounds made of tones: each tone is a frequency and a length, 0 Hz being a rest. Written as
// a RIFF/WAVE file, 16-bit mono PCM at 16000 samples per second (16 to the millisecond).
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace zeph::platform {

struct Tone {
  int hertz = 0;  // 0: silence
  int ms = 0;
};

inline constexpr int kToneSampleRate = 16000;

// Parses "262/200 0/100 330/200": frequency/milliseconds pairs separated by blanks. Empty when a
// pair is malformed, a length is not positive, a frequency lies outside 0..4000 Hz or the sound
// would last longer than 10 s.
std::optional<std::vector<Tone>> parseTones(const QString& text);

// The wav file of the tones. Each tone carries its first three overtones at falling strength, so
// it is heard on small loudspeakers too, and rises and falls over 8 ms so that it does not click.
QByteArray toneWav(const std::vector<Tone>& tones);

}  // namespace zeph::platform

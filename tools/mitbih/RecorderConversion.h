#pragma once
// Conversion of an MIT-BIH record to the recorder's form: 128 samples per second, AC-coupled,
// unsigned 8 bits at 53.5 units per mV around 128, one channel file per lead with an 8-byte header.
#include "mitbih/MitBihRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zeph::mitbih {

constexpr int kRecorderRate = 128;
constexpr int kChannelHeaderSize = 8;
constexpr double kUnitsPerMv = 53.5;
constexpr double kHighPassHz = 0.5;
constexpr long kHighestSourceRate = 100000;  // samples per second a record may have

// Rational resampling (up by `up`, down by `down`) through a Kaiser-windowed sinc low-pass whose
// half-gain point lies at three quarters of the lower of the two Nyquist rates (48 Hz for 128 samples
// per second) and whose stop band, from that Nyquist rate on, is at least 80 dB down; the output is
// aligned with the input in time (output sample m lies at input time m * down / up) and the edges
// repeat the end samples.
std::vector<double> resamplePolyphase(const std::vector<double>& input, int up, int down);

// The recorder's AC-coupled front end: y[n] = a (y[n-1] + x[n] - x[n-1]), a = 1 / (1 + 2 pi fc / fs),
// started as if the signal had stood at its first value for ever (no step at the start).
std::vector<double> highPass(const std::vector<double>& mv, double cutoffHz = kHighPassHz,
                             double rate = kRecorderRate);

// clamp(round(128 + 53.5 mV), 0, 255).
std::uint8_t quantise(double mv);

struct ReferenceBeat {
  std::int64_t position = 0;  // byte offset in the channel file (header included)
  char symbol = 'N';          // the database's mnemonic
};

struct ConversionOptions {
  bool pacemaker = false;
  int startHour = 0;
  int startMinute = 0;
  int day = 1;
  int month = 1;
  int yearCode = 0;
};

struct RecorderRecord {
  std::vector<std::uint8_t> channel1;  // whole "ECG11.dat" image: header and samples
  std::vector<std::uint8_t> channel2;  // whole "ECG21.dat" image
  std::vector<ReferenceBeat> beats;    // the reference beats, in time order
};

// Lead 1 becomes channel 1 (letter 'E'), lead 2 channel 2 (letter 'C'); a one-lead record gives
// the same lead in both.
RecorderRecord convertToRecorder(const Record& record, const ConversionOptions& options = {});

// Channel-file byte offset of a sample of the source record, and back to seconds from the start.
std::int64_t recorderPosition(long sourceSample, double sourceRate);
double positionSeconds(std::int64_t position);

// A reference list as ecg-score writes it, "position symbol" per line; throws MitBihError, with the
// reason, when the file cannot be read.
std::vector<ReferenceBeat> readReferenceBeats(const std::string& path);

// Writes a whole file through the program's atomic writer (platform/core/FileCopy.h): the file is
// either complete or stays as it was; throws MitBihError, with the reason, on failure.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace zeph::mitbih

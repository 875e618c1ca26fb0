#pragma once
// Records of the MIT-BIH format: a text header, leads in format 212 and a binary annotation file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zeph::mitbih {

struct MitBihError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SignalInfo {
  std::string fileName;
  int format = 0;
  double gain = 200.0;   // ADC units per mV
  int baseline = 0;      // ADC value of 0 mV
  std::string description;
};

struct RecordHeader {
  std::string name;
  double samplingRate = 250.0;
  long sampleCount = 0;  // per signal; 0 when the header leaves it out
  std::vector<SignalInfo> leads;
};

struct Annotation {
  long sample = 0;       // at the record's own sampling rate
  int type = 0;          // annotation code (1 N, 5 V, 8 A, ...)
  char symbol() const;   // the database's one-letter mnemonic ('N', 'V', '/', ...), '?' when unknown
  bool isBeat() const;
};

// Parses a header text (lines ending in LF or CR LF; '#' lines are comments).
RecordHeader parseHeader(const std::string& text);
// Decodes format 212 into one vector of ADC values per signal (two leads interleaved).
std::vector<std::vector<int>> decodeFormat212(const std::vector<std::uint8_t>& bytes, int signalCount);
// Decodes an annotation file; stops at the end-of-file word or at the end of the bytes.
std::vector<Annotation> decodeAnnotations(const std::vector<std::uint8_t>& bytes);

struct Record {
  RecordHeader header;
  std::vector<std::vector<int>> samples;  // per signal, ADC units
  std::vector<Annotation> annotations;
};

// Reads "<base>.hea", its signal file and "<base>.<annotator>" (annotator "atr" by default).
Record readRecord(const std::string& basePath, const std::string& annotator = "atr");
// The whole file; throws MitBihError, with the reason, when it cannot be read.
std::vector<std::uint8_t> readFileBytes(const std::string& path);

}  // namespace zeph::mitbih

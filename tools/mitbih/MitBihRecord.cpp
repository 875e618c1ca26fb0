/*
 * Reads MIT-BIH records from their files: the header text gives the name, sampling rate and one
 * line per lead; the one signal file is decoded from format 212 into one vector of ADC values per
 * lead; and the annotation file becomes a list of sample positions and type codes. readRecord ties
 * these together and must parse the header first, since the header names the signal file and the
 * count of interleaved leads. Malformed or unreadable input ends in a MitBihError carrying the
 * reason.
 */
#include "mitbih/MitBihRecord.h"

#include "platform/core/SystemErrorText.h"
#include "platform/core/WholeFile.h"

#include <sstream>
#include <utility>

namespace zeph::mitbih {

namespace {

// Indexed by annotation type; kSymbolCount leaves out the string's terminating NUL, so symbol()
// accepts types 1 to kSymbolCount - 1.
constexpr const char kSymbols[] = " NLRaVFJASEj/Q~ | sT*D\"=pB^t+u?![]en@xf()r";
constexpr int kSymbolCount = sizeof(kSymbols) - 1;

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// std::stod throws std::invalid_argument or std::out_of_range, both std::logic_error, and either
// becomes a MitBihError naming the field; text after a leading number is ignored, so "360abc"
// reads as 360.
double toNumber(const std::string& word, const std::string& what) {
  try {
    std::size_t used = 0;
    const double v = std::stod(word, &used);
    if (used == 0) throw MitBihError("bad " + what + ": " + word);
    return v;
  } catch (const std::logic_error&) {
    throw MitBihError("bad " + what + ": " + word);
  }
}

}  // namespace

char Annotation::symbol() const { return type > 0 && type < kSymbolCount ? kSymbols[type] : '?'; }

bool Annotation::isBeat() const {
  return (type >= 1 && type <= 13) || type == 25 || type == 30 || type == 34 || type == 35 || type == 38 ||
         type == 41;
}

RecordHeader parseHeader(const std::string& text) {
  RecordHeader header;
  std::istringstream in(text);
  bool haveRecordLine = false;
  int signalCount = 0;
  // The first non-comment line is the record line, the next signalCount lines describe the leads,
  // and anything after them is ignored.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto words = splitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    if (!haveRecordLine) {
      if (words.size() < 2) throw MitBihError("header: record line needs a name and a signal count");
      // Name and rate keep only the part before '/', so a record line "100/2 2 360" gives name
      // "100", two signals and rate 360.
      header.name = words[0].substr(0, words[0].find('/'));
      signalCount = static_cast<int>(toNumber(words[1], "signal count"));
      if (words.size() > 2) header.samplingRate = toNumber(words[2].substr(0, words[2].find('/')), "sampling rate");
      if (words.size() > 3) header.sampleCount = static_cast<long>(toNumber(words[3], "sample count"));
      if (header.samplingRate <= 0) throw MitBihError("header: sampling rate must be positive");
      haveRecordLine = true;
      continue;
    }
    if (static_cast<int>(header.leads.size()) == signalCount) break;
    if (words.size() < 2) throw MitBihError("header: signal line needs a file name and a format");
    SignalInfo s;
    s.fileName = words[0];
    // The format is the digits before any 'x', ':' or '+', so "212x2" reads as 212.
    s.format = static_cast<int>(toNumber(words[1].substr(0, words[1].find_first_of("x:+")), "format"));
    bool baselineGiven = false;
    if (words.size() > 2) {
      // gain[(baseline)][/units]
      std::string g = words[2].substr(0, words[2].find('/'));
      const auto open = g.find('(');
      if (open != std::string::npos) {
        // A gain field "200(1024)/mV" gives baseline 1024 and then, with the parenthesis cut off,
        // gain 200.
        s.baseline = static_cast<int>(toNumber(g.substr(open + 1, g.find(')') - open - 1), "baseline"));
        baselineGiven = true;
        g = g.substr(0, open);
      }
      s.gain = toNumber(g, "gain");
      if (s.gain == 0) s.gain = 200.0;
    }
    if (words.size() > 4 && !baselineGiven) s.baseline = static_cast<int>(toNumber(words[4], "ADC zero"));
    if (words.size() > 8) s.description = words[8];
    header.leads.push_back(s);
  }
  if (!haveRecordLine) throw MitBihError("header: no record line");
  if (static_cast<int>(header.leads.size()) != signalCount) throw MitBihError("header: signal lines missing");
  return header;
}

std::vector<std::vector<int>> decodeFormat212(const std::vector<std::uint8_t>& bytes, int signalCount) {
  if (signalCount <= 0) throw MitBihError("format 212 needs at least one signal");
  std::vector<int> flat;
  flat.reserve(bytes.size() * 2 / 3 + 1);
  const auto twelveBit = [](int v) { return v >= 2048 ? v - 4096 : v; };
  // Each three bytes hold two 12-bit samples: the first is byte 0 with the low nibble of byte 1 as
  // bits 8 to 11, and the second is byte 2 with the high nibble of byte 1. Bytes 10 32 54 (hex)
  // give 0x210 = 528 and 0x354 = 852. A trailing one or two bytes are dropped.
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    flat.push_back(twelveBit(bytes[i] | ((bytes[i + 1] & 0x0F) << 8)));
    flat.push_back(twelveBit(bytes[i + 2] | ((bytes[i + 1] & 0xF0) << 4)));
  }
  std::vector<std::vector<int>> samples(signalCount);
  // Values are interleaved frame by frame, lead 0 first; an incomplete last frame is dropped, so
  // five values over two leads give two frames.
  const std::size_t frames = flat.size() / signalCount;
  for (auto& s : samples) s.reserve(frames);
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < signalCount; ++c) samples[c].push_back(flat[f * signalCount + c]);
  return samples;
}

std::vector<Annotation> decodeAnnotations(const std::vector<std::uint8_t>& bytes) {
  std::vector<Annotation> out;
  long time = 0;
  std::size_t i = 0;
  const auto word = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | (bytes[at + 1] << 8)); };
  while (i + 1 < bytes.size()) {
    const unsigned w = word(i);
    i += 2;
    if (w == 0) break;
    // The word is little-endian, with the top 6 bits as the type and the low 10 bits as the step:
    // bytes 2C 05 make 0x052C, which is type 1 at 300 samples after the previous annotation.
    const int type = static_cast<int>(w >> 10);
    const unsigned step = w & 0x3FF;
    if (type == 59) {  // SKIP: a 32-bit step follows, high word first
      if (i + 3 >= bytes.size()) break;
      // Read as signed 32 bits, so a skip can move the running time backward.
      const long skip = static_cast<std::int32_t>((word(i) << 16) | word(i + 2));
      time += skip;
      i += 4;
    } else if (type == 63) {  // AUX: step bytes of text, padded to an even count
      // Odd-length text carries one pad byte so the next word starts on an even offset; step 5
      // skips 6 bytes.
      i += step + (step & 1);
    } else if (type >= 60) {  // NUM, SUB, CHN: no time
    } else {
      time += step;
      out.push_back(Annotation{time, type});
    }
  }
  return out;
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
  int error = 0;
  auto bytes = platform::readWholeFile(path, &error);
  if (!bytes) throw MitBihError("cannot read " + path + ": " + platform::systemErrorText(error).toStdString());
  return std::move(*bytes);
}

Record readRecord(const std::string& basePath, const std::string& annotator) {
  Record r;
  const auto headerBytes = readFileBytes(basePath + ".hea");
  r.header = parseHeader(std::string(headerBytes.begin(), headerBytes.end()));
  if (r.header.leads.empty()) throw MitBihError(basePath + ": no leads");
  for (const auto& s : r.header.leads) {
    if (s.format != 212) throw MitBihError(basePath + ": only format 212 is read");
    if (s.fileName != r.header.leads[0].fileName) throw MitBihError(basePath + ": leads in several files");
  }
  const auto slash = basePath.find_last_of('/');
  // The signal file is named relative to the header's folder: "data/100" reads it from "data/",
  // and "100" from the current folder.
  const std::string folder = slash == std::string::npos ? "" : basePath.substr(0, slash + 1);
  r.samples = decodeFormat212(readFileBytes(folder + r.header.leads[0].fileName),
                              static_cast<int>(r.header.leads.size()));
  r.annotations = decodeAnnotations(readFileBytes(basePath + "." + annotator));
  return r;
}

}  // namespace zeph::mitbih

#include "mitbih/RecorderConversion.h"

#include "platform/core/FileCopy.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <sstream>

namespace zeph::mitbih {

namespace {

// To 128 samples per second from any higher rate: flat to 40 Hz (0.1 dB), half gain at 48 Hz, at least
// 80 dB down from 64 Hz (the recorder's Nyquist rate) on, so nothing folds back into the ECG band.
// The span is counted in samples of the lower rate, so the transition band keeps its width whatever
// the source rate (at 360 samples per second: 45 input samples on each side).
constexpr int kSpanPerSide = 16;       // samples of the lower rate on each side of the output instant
constexpr double kKaiserBeta = 8.0;
constexpr double kCutoffShare = 0.75;  // cut-off (half gain) as a share of the lower Nyquist rate

// Half the prototype's length in up-sampled samples.
long halfLength(int up, int down) { return static_cast<long>(kSpanPerSide) * std::max(up, down); }

double besselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

// Low-pass prototype at the up-sampled rate, centred on index halfLength.
std::vector<double> designPrototype(int up, int down) {
  const long half = halfLength(up, down);
  const double cutoff = kCutoffShare * 0.5 / std::max(up, down);  // cycles per up-sampled sample
  std::vector<double> h(2 * half + 1);
  const double norm = besselI0(kKaiserBeta);
  for (long k = -half; k <= half; ++k) {
    const double t = 2.0 * cutoff * static_cast<double>(k);
    const double sinc = k == 0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
    const double r = static_cast<double>(k) / half;
    h[k + half] = 2.0 * cutoff * sinc * besselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
  }
  // Unity gain at 0 Hz for every phase, so a constant input stays constant after resampling.
  for (int phase = 0; phase < up; ++phase) {
    double sum = 0.0;
    for (std::size_t k = phase; k < h.size(); k += up) sum += h[k];
    for (std::size_t k = phase; k < h.size(); k += up) h[k] /= sum;
  }
  return h;
}

}  // namespace

std::vector<double> resamplePolyphase(const std::vector<double>& input, int up, int down) {
  if (up <= 0 || down <= 0) throw MitBihError("resampling factors must be positive");
  if (input.empty()) return {};
  const int g = std::gcd(up, down);
  up /= g;
  down /= g;
  const auto h = designPrototype(up, down);
  const long half = halfLength(up, down);
  const long last = static_cast<long>(input.size()) - 1;
  const long outCount = last * up / down + 1;
  std::vector<double> out(outCount);
  for (long m = 0; m < outCount; ++m) {
    const long t = m * down;  // output instant on the up-sampled grid
    const long first = (t - half + up - 1 >= 0) ? (t - half + up - 1) / up : -((half - t) / up);
    double acc = 0.0;
    for (long n = first; n * up <= t + half; ++n) {
      const double x = input[std::clamp(n, 0L, last)];
      acc += x * h[t - n * up + half];
    }
    out[m] = acc;
  }
  return out;
}

std::vector<double> highPass(const std::vector<double>& mv, double cutoffHz, double rate) {
  const double a = 1.0 / (1.0 + 2.0 * std::numbers::pi * cutoffHz / rate);
  std::vector<double> out(mv.size());
  double y = 0.0;
  double previous = mv.empty() ? 0.0 : mv[0];
  for (std::size_t n = 0; n < mv.size(); ++n) {
    y = a * (y + mv[n] - previous);
    previous = mv[n];
    out[n] = y;
  }
  return out;
}

std::uint8_t quantise(double mv) {
  const double v = std::round(128.0 + kUnitsPerMv * mv);
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

std::int64_t recorderPosition(long sourceSample, double sourceRate) {
  return kChannelHeaderSize + std::llround(sourceSample * kRecorderRate / sourceRate);
}

double positionSeconds(std::int64_t position) {
  return static_cast<double>(position - kChannelHeaderSize) / kRecorderRate;
}

RecorderRecord convertToRecorder(const Record& record, const ConversionOptions& options) {
  const auto& leads = record.header.leads;
  if (record.samples.empty() || leads.empty()) throw MitBihError("record has no leads");
  const double rate = record.header.samplingRate;
  // The resampling filter grows with the source rate.
  if (!(rate <= kHighestSourceRate)) throw MitBihError("sampling rate above 100000 per second");
  const long rateInt = std::lround(rate);
  if (std::fabs(rate - rateInt) > 1e-9 || rateInt <= 0) throw MitBihError("sampling rate must be a whole number");
  const int g = std::gcd(static_cast<long>(kRecorderRate), rateInt);
  const int up = kRecorderRate / g;
  const int down = static_cast<int>(rateInt / g);

  const auto convertLead = [&](std::size_t lead, char letter) {
    const auto& adc = record.samples[lead];
    std::vector<double> mv(adc.size());
    for (std::size_t i = 0; i < adc.size(); ++i) mv[i] = (adc[i] - leads[lead].baseline) / leads[lead].gain;
    const auto filtered = highPass(resamplePolyphase(mv, up, down));
    std::vector<std::uint8_t> file{static_cast<std::uint8_t>(letter),
                                   0,  // rate code 0: 128 samples per second
                                   static_cast<std::uint8_t>(options.day),
                                   static_cast<std::uint8_t>(options.month),
                                   static_cast<std::uint8_t>(options.startHour),
                                   static_cast<std::uint8_t>(options.startMinute),
                                   static_cast<std::uint8_t>(options.yearCode),
                                   static_cast<std::uint8_t>(options.pacemaker ? 'Y' : 'N')};
    file.reserve(kChannelHeaderSize + filtered.size());
    for (double v : filtered) file.push_back(quantise(v));
    return file;
  };

  RecorderRecord out;
  out.channel1 = convertLead(0, 'E');
  out.channel2 = convertLead(record.samples.size() > 1 ? 1 : 0, 'C');
  for (const auto& a : record.annotations) {
    if (!a.isBeat()) continue;
    const auto p = recorderPosition(a.sample, rate);
    if (p < static_cast<std::int64_t>(out.channel1.size())) out.beats.push_back({p, a.symbol()});
  }
  return out;
}

std::vector<ReferenceBeat> readReferenceBeats(const std::string& path) {
  const std::vector<std::uint8_t> bytes = readFileBytes(path);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<ReferenceBeat> beats;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    ReferenceBeat b;
    if (fields >> b.position >> b.symbol) beats.push_back(b);
  }
  return beats;
}

void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  QString reason;
  const QByteArray content(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  if (!platform::writeFileAtomically(QString::fromStdString(path), content, &reason))
    throw MitBihError("cannot write " + path + ": " + reason.toStdString());
}

}  // namespace zeph::mitbih

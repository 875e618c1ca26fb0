#pragma once
// A synthetic ten-minute two-channel record whose beats are known: sinus rhythm with SVES, VES and,
// for a pacemaker patient, paced beats, quantised into channel-file images.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace zeph::ecganalysis::test {

enum class Kind { Nn, Sves, Ves, Paced };

struct Beat {
  std::int32_t r;
  Kind kind;
};

struct SyntheticRecord {
  std::vector<std::uint8_t> ch1, ch2;
  std::vector<Beat> beats;
};

inline void AddWave(std::vector<double>& x, double centre, double amplitude, double sigma) {
  const int from = std::max(0, static_cast<int>(centre - 5 * sigma));
  const int to = std::min(static_cast<int>(x.size()), static_cast<int>(centre + 5 * sigma) + 1);
  for (int i = from; i < to; ++i) x[i] += amplitude * std::exp(-0.5 * (i - centre) * (i - centre) / (sigma * sigma));
}

// Sinus rhythm at 100 samples per beat; every 20th beat an SVES at 55 % coupling, every 25th a VES
// at 60 % with a compensatory pause, and (for a pacemaker patient) every 10th beat paced.
inline SyntheticRecord MakeRecord(bool paced) {
  constexpr std::int32_t kSamples = 8 + 10 * 60 * 128;
  std::vector<double> a(kSamples, 128.0), b(kSamples, 128.0);
  SyntheticRecord rec;
  std::int32_t r = 500;
  for (int i = 0; r < kSamples - 400; ++i) {
    Kind kind = Kind::Nn;
    std::int32_t rr = 100;
    if (i % 25 == 24) kind = Kind::Ves, rr = 60;
    else if (i % 20 == 9) kind = Kind::Sves, rr = 55;
    else if (paced && i % 10 == 4) kind = Kind::Paced;
    const bool afterVes = !rec.beats.empty() && rec.beats.back().kind == Kind::Ves;
    r += afterVes ? 140 : rr;
    switch (kind) {
      case Kind::Ves:
        AddWave(a, r, -90, 5);
        AddWave(b, r, 60, 5);
        break;
      case Kind::Paced:
        a[r] += 100;  // the pacemaker spike, then a wide complex
        AddWave(a, r + 12, 50, 5);
        AddWave(b, r + 12, -40, 5);
        break;
      default:
        AddWave(a, r, 60, 2);
        AddWave(b, r, -50, 2);
    }
    rec.beats.push_back({r, kind});
  }
  const auto quantise = [](const std::vector<double>& x, char letter) {
    std::vector<std::uint8_t> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(x[i]), 0L, 255L));
    const std::uint8_t header[8] = {static_cast<std::uint8_t>(letter), 0, 14, 12, 10, 30, 26, 'N'};
    std::copy(std::begin(header), std::end(header), out.begin());
    return out;
  };
  rec.ch1 = quantise(a, 'E');
  rec.ch2 = quantise(b, 'C');
  return rec;
}

}  // namespace zeph::ecganalysis::test

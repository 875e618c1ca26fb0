#include "online/monitor/ComplexMeasurement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zeph::online {

namespace {

constexpr double kSlopeSpanMs = 54;
constexpr int kMaxStDeviationMm = 6;

// Sample units of the recorder's ECG as millimetres of ECG paper (10 mm per mV), whatever the screen.
double unitsToMm(double units) { return units * zeph::viewer::PaperMmPerMv / zeph::viewer::EcgUnitsPerMv; }

int sampleAt(const ComplexSamples& x, int i) { return x[static_cast<std::size_t>(std::clamp(i, 0, kComplexLen - 1))]; }
int bounded(int i) { return std::clamp(i, 0, kComplexLen - 1); }

// The first position of the range [from, to] (stepping by `step`) holding the extreme of the range;
// -1 when the range lies outside the complex.
template <class Better>
int firstExtreme(const ComplexSamples& x, int from, int to, int step, Better better) {
  int best = -1;
  for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
    if (i < 0 || i >= kComplexLen) continue;
    if (best < 0 || better(sampleAt(x, i), sampleAt(x, best))) best = i;
  }
  return best;
}

int firstMax(const ComplexSamples& x, int from, int to, int step = 1) {
  return firstExtreme(x, from, to, step, [](int a, int b) { return a > b; });
}
int firstMin(const ComplexSamples& x, int from, int to, int step = 1) {
  return firstExtreme(x, from, to, step, [](int a, int b) { return a < b; });
}

// The onset of P: the first flat step from ten samples before the P peak backwards. Its sample is the
// base line.
bool findPOnset(const ComplexSamples& x, ComplexPoints& p) {
  for (int j = p.PPeak - 10; j >= 1; --j) {
    if (std::abs(sampleAt(x, j) - sampleAt(x, j - 1)) < 2) {
      p.POnset = j - 1;
      p.BaseLine = sampleAt(x, j - 1);
      return true;
    }
  }
  return false;
}

// From 100 beats a minute only 20 samples are kept before R, and with a normal PR interval the onset
// of P lies before them. The base line is then the flat PR segment: going back from Q towards the P
// peak, the first step of less than 2 units gives the base line at its sample nearer Q. The two
// samples next to the P peak are left out, so that the rounded top of P is not taken for the segment.
// The onset itself stays unknown (PQ is not measured).
bool findPrBaseLine(const ComplexSamples& x, ComplexPoints& p) {
  for (int j = p.Q - 1; j - 1 > p.PPeak + 2; --j) {
    if (std::abs(sampleAt(x, j) - sampleAt(x, j - 1)) < 2) {
      p.POnset = kNoPOnset;
      p.BaseLine = sampleAt(x, j);
      return true;
    }
  }
  return false;
}

// The points of one channel; false when one of them is not found.
bool findPoints(const ComplexSamples& x, int rPos, ComplexPoints& p) {
  const int tPeak = p.TPeak;
  p = ComplexPoints{};
  p.TPeak = tPeak;
  p.R = std::max(0, firstMax(x, rPos - 5, rPos + 4));
  const int q = firstMin(x, p.R, p.R - 6, -1);
  p.Q = q < 0 ? 0 : q - 1;
  if (p.Q <= 0) return false;
  const int s = firstMin(x, p.R, p.R + 9);
  p.S = s < 0 ? 0 : bounded(s + 1);
  if (p.S == 0) return false;
  p.J = p.S + 3;
  for (int a = 3; a <= 14; ++a) {
    if (std::abs(sampleAt(x, p.S + a) - sampleAt(x, p.S + a + 1)) <= 1) {
      p.J = bounded(p.S + a);
      break;
    }
  }
  p.PPeak = std::max(0, firstMax(x, p.Q, 1, -1));
  if (p.PPeak == 0) return false;
  if (!findPOnset(x, p) && !findPrBaseLine(x, p)) return false;
  for (int b = 30; b <= 59; ++b) {
    if (std::abs(sampleAt(x, p.J + b) - sampleAt(x, p.J + b + 3)) < 2) {
      p.TEnd = bounded(p.J + b + 3);
      break;
    }
  }
  const int t = firstMax(x, p.S + 2, p.S + 59);
  p.TPeak = std::max(0, t);
  return p.TPeak != 0;
}

// The PQ mean of the measurements that saw the onset of P; none when no measurement did.
std::int32_t meanPq(const ComplexRings& rings) {
  std::int64_t sum = 0;
  int seen = 0;
  for (std::size_t i = 0; i < rings.pqMs.size(); ++i) {
    if (!rings.pqSeen[i]) continue;
    sum += rings.pqMs[i];
    ++seen;
  }
  return seen == 0 ? zeph::viewer::ComplexMeasures::kNoPq : static_cast<std::int32_t>(static_cast<double>(sum) / seen);
}

void updateMeans(const ComplexRings& rings, int count, zeph::viewer::ComplexMeasures& m) {
  auto mean = [count](const std::array<std::int32_t, 10>& ring) {
    std::int64_t sum = 0;
    for (std::int32_t v : ring) sum += v;
    return static_cast<double>(sum) / count;
  };
  m.qrsMs = static_cast<std::int32_t>(mean(rings.qrsMs));
  m.qtMs = static_cast<std::int32_t>(mean(rings.qtMs));
  m.pqMs = meanPq(rings);
  m.stLevelMm = static_cast<float>(unitsToMm(mean(rings.stLevelRaw)));
  m.stSlopeMvPerS = static_cast<float>(mean(rings.stSlopeRaw) / zeph::viewer::EcgUnitsPerMv * 1000 / kSlopeSpanMs);
}

}  // namespace

void ComplexMeasurementState::ClearComplexMeasures() {
  Rings = {};
  RingIndex = 0;
  ComplexMeasureCount = 0;
  ComplexMeasures1 = {};
  ComplexMeasures2 = {};
  ComplexMeasured = 0;
  MeasurementAbandoned = false;
}

bool MeasureAveragedComplex(ComplexMeasurementState& s, const ComplexSamples& avg1, const ComplexSamples& avg2,
                            int channel, int rPos, const MeasurementScale& scale) {
  const int shown = channel == 2 ? 1 : 0;
  s.ComplexMeasures1.stSlopeMvPerS = 0;
  s.ComplexMeasures2.stSlopeMvPerS = 0;
  s.ShownPoints.TPeak = 0;
  const ComplexSamples* x[2] = {&avg1, &avg2};
  bool found = true;
  for (int c = 0; c < 2; ++c) found = findPoints(*x[c], rPos, s.ChannelPoints[static_cast<std::size_t>(c)]) && found;
  s.ShownPoints = s.ChannelPoints[static_cast<std::size_t>(shown)];
  s.MeasurementAbandoned = true;
  if (!found) return false;

  for (int c = 0; c < 2; ++c) {
    const ComplexPoints& p = s.ChannelPoints[static_cast<std::size_t>(c)];
    const int level = sampleAt(*x[c], p.J + 7) - p.BaseLine;
    if (std::abs(static_cast<int>(unitsToMm(level))) > kMaxStDeviationMm) return false;
  }
  s.MeasurementAbandoned = false;
  const auto at = static_cast<std::size_t>(s.RingIndex);
  for (int c = 0; c < 2; ++c) {
    const ComplexPoints& p = s.ChannelPoints[static_cast<std::size_t>(c)];
    ComplexRings& r = s.Rings[static_cast<std::size_t>(c)];
    r.qrsMs[at] = static_cast<std::int32_t>((p.S - p.Q) * scale.msPerSample);
    r.qtMs[at] = static_cast<std::int32_t>((p.TEnd - p.Q) * scale.msPerSample);
    r.pqSeen[at] = p.POnset != kNoPOnset;
    r.pqMs[at] = r.pqSeen[at] ? static_cast<std::int32_t>((p.Q - p.POnset) * scale.msPerSample) : 0;
    r.stLevelRaw[at] = sampleAt(*x[c], p.J + 7) - p.BaseLine;
    r.stSlopeRaw[at] = sampleAt(*x[c], p.J + 7) - sampleAt(*x[c], p.J);
    r.jToS[at] = p.J - p.S + 7;
  }
  s.RingIndex = (s.RingIndex + 1) % 10;
  s.ComplexMeasureCount = std::min(s.ComplexMeasureCount + 1, 10);
  s.ComplexMeasured = 1;
  updateMeans(s.Rings[0], s.ComplexMeasureCount, s.ComplexMeasures1);
  updateMeans(s.Rings[1], s.ComplexMeasureCount, s.ComplexMeasures2);
  return true;
}

}  // namespace zeph::online

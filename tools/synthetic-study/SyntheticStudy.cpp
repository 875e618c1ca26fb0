/*
 * MakeStudy builds a scripted multi-channel study as byte images, each channel starting with a
 * 6-byte header. The respiration part edits amplitude envelopes for each scripted event and
 * records the expected events in the truth, then renders cosine breathing with noise into the
 * air-flow and effort images. The SO2 and ECG channels follow, drawing from the same seeded
 * generator, so the call order fixes the output for a given seed. BpSchedule and BpFile make the
 * blood-pressure channel, and TruthText prints the truth as lines of text.
 */
#include "synthetic-study/SyntheticStudy.h"

#include "recorder/formats/Bcd.h"
#include "recorder/formats/ChannelHeader.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace zeph::synthetic {
namespace {

std::uint8_t bcd(int v) { return recorder::toPackedBcd(v); }

std::vector<std::uint8_t> header(char letter, int rate, const StudyStart& s) {
  recorder::MultiChannelHeader h;
  h.letter = letter;
  // The rate code is 128 / rate - 1, floored at 0: rate 32 gives 3, rate 64 gives 1 and rate 128
  // gives 0.
  h.rateCode = std::uint8_t(std::max(0, 128 / rate - 1));
  h.day = std::uint8_t(s.day);
  h.month = std::uint8_t(s.month);
  h.hour = std::uint8_t(s.hour);
  h.minute = std::uint8_t(s.minute);
  const auto bytes = recorder::encodeMultiChannelHeader(h);
  return {bytes.begin(), bytes.end()};
}

// Rounds to the nearest level, then clamps to 0..255: -3.4 gives 0 and 300 gives 255.
std::uint8_t clampSample(double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// The breathing of both respiration channels: a cosine of one breath per Tb samples whose amplitude
// the script silences, lowers or roughens.
class Respiration {
 public:
  // Tb is the breath period in samples, at least 8: 32 samples/s at 15 breaths/min gives 128. Both
  // envelopes start at full amplitude over every sample, and the extra noise starts at zero.
  Respiration(const StudyScript& s, std::size_t samples, Truth& truth)
      : s_(s), tb_(std::max(8, int(std::lround(s.sampleRate * 60.0 / s.breathsPerMinute)))), truth_(truth),
        air_(samples, float(s.amplitude)), effort_(samples, float(s.amplitude)), extraNoise_(samples, 0) {
    truth.breathSamples = tb_;
  }

  void apply(const ScriptedEvent& e) {
    // j is the index of the first breath peak at or after atSeconds: 600 s at 32 samples/s with Tb
    // 128 gives 19200 / 128 = 150.
    const std::int64_t j = std::int64_t(std::ceil(e.atSeconds * s_.sampleRate / tb_));
    switch (e.kind) {
      case Scripted::Central: {
        const std::int64_t m = j + gapBreaths(e.seconds);
        silence(air_, j, m);
        silence(effort_, j, m);
        expect('C', j, m);
        break;
      }
      // Only the air flow stops, and the effort keeps breathing.
      case Scripted::Obstructive: {
        const std::int64_t m = j + gapBreaths(e.seconds);
        silence(air_, j, m);
        expect('O', j, m);
        break;
      }
      // The air flow is silent over the whole event, but the effort is silent only over the first
      // part, up to c.
      case Scripted::Mixed: {
        const std::int64_t c = j + gapBreaths(e.seconds);
        const std::int64_t m = c + breaths(e.secondSeconds);
        silence(air_, j, m);
        silence(effort_, j, c);
        expect('M', j, m);
        break;
      }
      // The air flow is silent from j, the effort only from o, and only the central part o..m is
      // expected, as 'C'.
      case Scripted::ObstructiveThenCentral: {
        const std::int64_t o = j + breaths(e.seconds);
        const std::int64_t m = o + gapBreaths(e.secondSeconds);
        silence(air_, j, m);
        silence(effort_, o, m);
        expect('C', o, m);
        break;
      }
      case Scripted::Hypopnoea: {
        const std::int64_t n = breaths(e.seconds);
        // The breaths j+1..j+n are lowered to amplitude × shallowFactor. For 30 s at 32 samples/s
        // with Tb 128, n = llround(7.5) = 8.
        fill(air_, peak(j) + tb_ / 4, peak(j + n + 1) - tb_ / 4, float(s_.amplitude * s_.shallowFactor));
        // With n 8 and Tb 128, the expected length is 8 × 160 + 128 = 1408 samples.
        const std::int64_t length = n * (tb_ + 32) + tb_;
        truth_.events.push_back({'H', position(peak(j)) + 15, std::int32_t(length)});
        break;
      }
      case Scripted::NoisyStretch: {
        // The stretch starts at peak j and runs seconds × rate samples. It is kept as image
        // positions, end excluded.
        const std::int64_t from = peak(j), to = from + std::int64_t(e.seconds * s_.sampleRate);
        fill(extraNoise_, from, to, float(s_.noisyStretchNoise));
        truth_.noisyStretches.push_back({position(from), position(to)});
        break;
      }
    }
  }

  // Appends after the headers already in the vectors. Multiplying by cos(2πi/Tb) puts the peaks at
  // multiples of Tb, where peak() expects them. Noise is drawn for the air flow first, then the
  // effort, for each sample.
  void render(std::vector<std::uint8_t>& air, std::vector<std::uint8_t>& effort, std::mt19937& random) const {
    for (std::size_t i = 0; i < air_.size(); ++i) {
      const double wave = std::cos(2 * std::numbers::pi * double(i) / tb_);
      air.push_back(clampSample(s_.baseline + air_[i] * wave + noise(random, i)));
      effort.push_back(clampSample(s_.baseline + effort_[i] * wave + noise(random, i)));
    }
  }

 private:
  std::int64_t peak(std::int64_t j) const { return j * tb_; }
  // Adds the header size, so a sample index becomes its offset in the channel image.
  std::int32_t position(std::int64_t sample) const { return std::int32_t(sample + HeaderSize); }
  std::int64_t breaths(double seconds) const {
    return std::max<std::int64_t>(1, std::llround(seconds * s_.sampleRate / tb_));
  }
  // Breath periods of a gap whose silent part lasts about `seconds`.
  std::int64_t gapBreaths(double seconds) const {
    // The silence runs from Tb/4 after one peak to Tb/4 before the last, so it is (m - j) × Tb -
    // Tb/2 long. Half a breath is added before rounding to account for this. For 20 s with Tb 128:
    // (640 + 64) / 128 = 5.5 rounds to 6, which gives 704 silent samples.
    return std::max<std::int64_t>(1, std::llround((seconds * s_.sampleRate + tb_ / 2.0) / tb_));
  }
  void fill(std::vector<float>& envelope, std::int64_t from, std::int64_t to, float value) const {
    // Both ends are clamped into the envelope, and the end is never before the start, so a range
    // past the end or a reversed range fills nothing.
    from = std::clamp<std::int64_t>(from, 0, std::int64_t(envelope.size()));
    to = std::clamp<std::int64_t>(to, from, std::int64_t(envelope.size()));
    std::fill(envelope.begin() + from, envelope.begin() + to, value);
  }
  void silence(std::vector<float>& envelope, std::int64_t j, std::int64_t m) const {
    fill(envelope, peak(j) + tb_ / 4, peak(m) - tb_ / 4, 0);
  }
  void expect(char letter, std::int64_t j, std::int64_t m) {
    truth_.events.push_back({letter, position(peak(j)), std::int32_t((m - j) * tb_)});
  }
  double noise(std::mt19937& random, std::size_t i) const {
    // The extra noise is truncated to an int. A zero amplitude draws no number, so quiet samples
    // do not advance the generator.
    const int amplitude = s_.noise + int(extraNoise_[i]);
    return amplitude > 0 ? std::uniform_int_distribution<int>(-amplitude, amplitude)(random) : 0;
  }

  // Holds references, so the object must not outlive the script or the truth it was given.
  const StudyScript& s_;
  const int tb_;
  Truth& truth_;
  std::vector<float> air_, effort_, extraNoise_;
};

std::vector<std::uint8_t> so2Channel(const StudyScript& s, std::size_t samples, std::mt19937& random, Truth& truth) {
  std::vector<double> level(samples, s.so2Baseline);
  // Dips ramp in and out linearly over 10 s, and a later dip overwrites an earlier one where they
  // overlap.
  const double ramp = 10.0 * s.sampleRate;
  for (const So2Dip& dip : s.dips) {
    const double from = dip.atSeconds * s.sampleRate, to = (dip.atSeconds + dip.seconds) * s.sampleRate;
    for (std::size_t i = std::size_t(std::max(0.0, from)); i < samples && double(i) < to; ++i) {
      // For a 40 s dip at 32 samples/s the ramp is 320 samples. At 160 samples in, the depth is
      // 0.5, and it is full from 10 s to 30 s.
      const double depth = std::min({1.0, (double(i) - from) / ramp, (to - double(i)) / ramp});
      level[i] = s.so2Baseline - depth * (s.so2Baseline - dip.level);
    }
  }
  std::vector<std::uint8_t> image = header('S', s.sampleRate, s.start);
  std::uniform_int_distribution<int> jitter(-1, 1);
  for (double v : level) {
    // A jitter of ±1 is added, and the value is capped at 100 before rounding.
    const std::uint8_t sample = clampSample(std::min(100.0, v + jitter(random)));
    image.push_back(sample);
    if (sample >= 60 && sample <= 100) {
      ++truth.so2Kept;
      // Bands are 2 points wide from 60: sample 84 counts in band 12. A sample of 100 is kept but
      // falls in no band.
      if (sample < 100) ++truth.so2Bands[std::size_t(sample - 60) / 2];
    }
    if (sample >= 30) {
      truth.so2Min = std::min<int>(truth.so2Min, sample);
      truth.so2Max = std::max<int>(truth.so2Max, sample);
    }
  }
  return image;
}

// One beat of the ECG at `ms` from its R peak, in levels above the baseline: a P wave, a QRS from
// 45 ms before the R peak to 45 ms after it (Q, R and S), and a T wave ending 370 ms after the R peak.
double beatShape(double ms) {
  // hump is a raised cosine at full height at its centre and zero at halfWidth away. spike is a
  // triangle of the same reach.
  const auto hump = [ms](double centre, double halfWidth, double height) {
    const double d = std::abs(ms - centre);
    return d < halfWidth ? height * 0.5 * (1 + std::cos(std::numbers::pi * d / halfWidth)) : 0.0;
  };
  const auto spike = [ms](double centre, double halfWidth, double height) {
    return height * std::max(0.0, 1 - std::abs(ms - centre) / halfWidth);
  };
  // The heights are levels above the baseline of 128, and the R spike is 85 tall.
  return hump(-165, 40, 10) + spike(-31, 14, -8) + spike(0, 25, 85) + spike(31, 14, -22) + hump(280, 90, 20);
}

std::vector<std::uint8_t> ecgChannel(const StudyScript& s, std::mt19937& random, Truth& truth) {
  const std::size_t samples = std::size_t(s.hours * 3600 * s.ecgRate);
  std::vector<double> wave(samples, 128);
  std::uniform_real_distribution<double> variability(0.97, 1.03);
  const double msPerSample = 1000.0 / s.ecgRate;
  // The beat period in samples: 128 samples/s at 70 beats/min gives about 109.7.
  const double rr = 60.0 * s.ecgRate / s.heartRate;
  // At 7.8125 ms per sample, 27 samples before the R peak cover the P wave and 48 after cover the
  // end of the T wave.
  const auto before = std::int64_t(std::ceil(210 / msPerSample)), after = std::int64_t(std::ceil(370 / msPerSample));
  // The first R peak falls at half a period. Each later period is scaled by 0.97..1.03. The loop
  // stops before a beat whose tail would pass the end, so i never leaves the wave.
  for (double r = rr / 2; r + double(after) < double(samples); r += rr * variability(random)) {
    const auto at = std::int64_t(std::lround(r));
    for (std::int64_t i = std::max<std::int64_t>(0, at - before); i <= at + after; ++i)
      wave[std::size_t(i)] += beatShape(double(i - at) * msPerSample);
    truth.ecgBeats.push_back(std::int32_t(at + HeaderSize));
  }
  std::vector<std::uint8_t> image = header('E', s.ecgRate, s.start);
  std::uniform_int_distribution<int> noise(-1, 1);
  for (double v : wave) image.push_back(clampSample(v + noise(random)));
  return image;
}

}  // namespace

Study MakeStudy(const StudyScript& script) {
  Study study;
  Truth& truth = study.truth;
  truth.sampleRate = script.sampleRate;
  truth.start = script.start;
  truth.bp = script.bp;
  std::mt19937 random(script.seed);
  // The SO2 channel uses this count as well, but the ECG computes its own count at its faster
  // rate.
  const std::size_t samples = std::size_t(script.hours * 3600 * script.sampleRate);

  Respiration breathing(script, samples, truth);
  for (const ScriptedEvent& e : script.events) breathing.apply(e);
  study.airflow = header('A', script.sampleRate, script.start);
  study.effort = header('B', script.sampleRate, script.start);
  // Rendering comes only after every event has edited the envelopes.
  breathing.render(study.airflow, study.effort, random);
  // Events are expected in time order whatever the script order. std::sort leaves equal starts in
  // no set order.
  std::sort(truth.events.begin(), truth.events.end(),
            [](const ExpectedEvent& a, const ExpectedEvent& b) { return a.start < b.start; });

  // These channels draw from the generator after the breathing does, so a change to the breathing
  // script shifts their noise too.
  study.so2 = so2Channel(script, samples, random, truth);
  study.ecg = ecgChannel(script, random, truth);
  study.bp = BpFile(script.bp, script.start, script.bpTrailingBytes);
  return study;
}

StudyScript DefaultScript(double hours, StudyStart start) {
  StudyScript s;
  s.hours = hours;
  s.start = start;
  // Counts whole hours with 1 s of slack: 8 hours gives h = 0..7, and 0.25 hours gives no events.
  for (int h = 0; (h + 1) * 3600.0 <= hours * 3600 + 1; ++h) {
    const double base = h * 3600.0 + 600;
    s.events.push_back({Scripted::Central, base, 20, 0});
    s.events.push_back({Scripted::Obstructive, base + 300, 25, 0});
    s.events.push_back({Scripted::Mixed, base + 600, 12, 10});
    s.events.push_back({Scripted::Hypopnoea, base + 900, 30, 0});
    s.events.push_back({Scripted::ObstructiveThenCentral, base + 1200, 6, 15});
    s.events.push_back({Scripted::NoisyStretch, base + 1500, 60, 0});
    s.events.push_back({Scripted::Central, base + 1800, 65, 0});
    // Seven dips of 40 s, at levels 84..90, each starting 20 s after one of the hour's events.
    for (int k = 0; k < 7; ++k) s.dips.push_back({base + 300.0 * k + 20, 40, 84 + k});
  }
  s.bp = BpSchedule(start, hours, 30);
  return s;
}

std::vector<BpReading> BpSchedule(StudyStart start, double hours, int interval) {
  std::vector<BpReading> readings;
  // The schedule ends 10 minutes before the end: 8 hours gives times 0, 30, ..., 450, then 470.
  const int total = int(hours * 60) - 10;
  std::vector<int> times;
  for (int t = 0; t < total; t += std::max(1, interval)) times.push_back(t);
  times.push_back(total);
  for (std::size_t k = 0; k < times.size(); ++k) {
    // Minutes from midnight, and the hour wraps at 24.
    const int clock = start.hour * 60 + start.minute + times[k];
    BpReading r;
    r.hour = (clock / 60) % 24;
    r.minute = clock % 60;
    const double phase = double(k) / 7;
    r.systolic = 120 + int(25 * std::sin(phase));
    r.diastolic = 75 + int(12 * std::sin(phase + 0.5));
    // Integer mean of (systolic + 2 × diastolic) / 3.
    r.mean = (r.systolic + 2 * r.diastolic) / 3;
    r.pulse = 70 + int(15 * std::cos(phase));
    // Readings 6, 13, 20 and so on get codes 1, 2, 3 and so on.
    if (k % 7 == 6) r.systolic = int((k / 7) % 10) + 1;  // error codes 1..10 in turn
    if (k == 10) r.systolic = 25;
    readings.push_back(r);
    if (k == 4) readings.push_back(r);  // a second reading at the same minute
  }
  return readings;
}

std::vector<std::uint8_t> BpFile(const std::vector<BpReading>& readings, StudyStart start, int trailingBytes) {
  // Uses the letter 'N' and rate 32, which gives rate code 3.
  std::vector<std::uint8_t> file = header('N', 32, start);
  for (const BpReading& r : readings) {
    // Each value is cast to one byte, so values above 255 wrap.
    for (int v : {r.systolic, r.diastolic, r.mean, r.pulse, 0, 0}) file.push_back(std::uint8_t(v));
    file.push_back(bcd(r.hour));
    file.push_back(bcd(r.minute));
  }
  // A negative count adds no bytes.
  file.insert(file.end(), std::size_t(std::max(0, trailingBytes)), 0x55);
  return file;
}

QByteArray TruthText(const Truth& t) {
  QByteArray out;
  const auto line = [&out](const QString& text) { out += text.toLatin1() + '\n'; };
  line(QStringLiteral("sample_rate %1").arg(t.sampleRate));
  line(QStringLiteral("breath_samples %1").arg(t.breathSamples));
  // The minute is padded to two digits, as in 22:05.
  line(QStringLiteral("start %1.%2 %3:%4").arg(t.start.day).arg(t.start.month).arg(t.start.hour).arg(t.start.minute, 2, 10, QChar('0')));
  for (const ExpectedEvent& e : t.events)
    line(QStringLiteral("event %1 start %2 length %3").arg(QChar(e.letter)).arg(e.start).arg(e.length));
  for (const auto& [from, to] : t.noisyStretches) line(QStringLiteral("noisy %1 %2").arg(from).arg(to));
  // Each band is labelled by its lower bound: band 12 reads so2_band 84.
  for (std::size_t b = 0; b < t.so2Bands.size(); ++b) line(QStringLiteral("so2_band %1 %2").arg(60 + 2 * b).arg(t.so2Bands[b]));
  line(QStringLiteral("so2_kept %1").arg(t.so2Kept));
  line(QStringLiteral("so2_min %1").arg(t.so2Min));
  line(QStringLiteral("so2_max %1").arg(t.so2Max));
  line(QStringLiteral("ecg_beats %1").arg(t.ecgBeats.size()));
  for (const BpReading& r : t.bp)
    line(QStringLiteral("bp %1 %2 %3 %4 %5:%6").arg(r.systolic).arg(r.diastolic).arg(r.mean).arg(r.pulse).arg(r.hour).arg(r.minute, 2, 10, QChar('0')));
  return out;
}

}  // namespace zeph::synthetic

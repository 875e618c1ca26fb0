#include "eventreview/core/Delineation.h"

#include "eventreview/core/SlidingExtremes.h"
#include "recorder/formats/ChannelHeader.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zeph::eventreview {

namespace {

float RateOf(std::uint8_t rateCode) { return static_cast<float>(recorder::channelSampleRate(rateCode)); }

// The image's samples; a read outside the image gives the nearest end sample, so the fixed-offset
// looks around a beat near either end stay defined. Walks test `last` themselves and stop there.
class Trace {
 public:
  explicit Trace(std::span<const std::uint8_t> image) : image_(image), last_(std::int64_t(image.size()) - 1) {}
  int operator()(std::int64_t i) const { return image_[static_cast<std::size_t>(std::clamp<std::int64_t>(i, 0, last_))]; }
  std::int64_t last() const { return last_; }

 private:
  std::span<const std::uint8_t> image_;
  std::int64_t last_;
};

struct BeatShape {
  std::int32_t onset, jPoint, tEnd, qrsWidth, pq;
};

// Step 2: the notch left of the peak (last match wins).
int LeftNotch(const Trace& x, std::int64_t R) {
  int g = 0;
  for (int j = 1; j <= 5; ++j) {
    const int y = x(R - j - 1);
    if (x(R - j) < y && x(R - j - 2) < y && 0 < x(R) - y && x(R) - y < 30) g = j - 1;
  }
  return g;
}

// Step 4: the notch right of the peak (last match wins).
int RightNotch(const Trace& x, std::int64_t R) {
  int S = 0;
  for (int j = 1; j <= 5; ++j) {
    const int y = x(R + j + 1);
    if (x(R + j) < y && x(R + j + 2) < y && 0 < x(R) - y && x(R) - y < 30) S = j + 1;
  }
  return S;
}

// Step 3: walks left from the peak to the QRS onset; returns q, where the walk stopped.
std::int64_t OnsetWalk(const Trace& x, std::int64_t R, int g) {
  const std::int64_t s = R - g;
  const int d0 = x(s) - x(s - 1);
  std::int64_t h = d0 < 20 ? 1 : 0;
  for (;;) {
    const std::int64_t q = s - h;
    if (q - 2 <= 0) return q;  // the start of the image
    const int a = x(q - 1), b = x(q), c = x(q - 2);
    if (a < b && c < a && a - c < 0.2 * std::max(d0, b - a)) return q;
    if (a < b && a <= c) return q;
    ++h;
  }
}

// Step 5: a second upstroke after the S notch, moved back to the bottom of its rise; 0 when none.
std::int64_t SecondUpstroke(const Trace& x, std::int64_t R, int S) {
  std::int64_t t = 0;
  for (int l = 0; l <= 5; ++l)
    if (x(R + S + l) < x(R + S + l + 1) && x(R + S + l + 1) - x(R + S + l) > 10) t = l + 1;
  for (int m = 0; m <= 4 && t != 0; ++m) {
    const std::int64_t b = R + t + m;
    if (!(x(b) < x(b + 1) && x(b + 2) <= x(b + 1))) continue;
    if (x(b + 1) - x(b + 2) >= 11) {
      t = 0;
      continue;
    }
    for (int v = 0; v <= 4; ++v) {
      if (x(b + 1 + v) < x(b + 2 + v) && x(b + 3 + v) < x(b + 2 + v)) {
        t = 0;
        break;
      }
    }
  }
  if (t == 0) return 0;
  std::int64_t c = 0;
  while (R + t - c - 1 >= 0 && x(R + t - c - 1) < x(R + t - c)) ++c;
  return t - c;
}

// Step 6: the end of the S wave, as e (the S wave ends at R + S + e + 1).
std::int64_t SWaveWalk(const Trace& x, std::int64_t R, int S) {
  const int firstDrop = x(R + S) - x(R + S + 1);
  std::int64_t e = 0;
  for (;; ++e) {
    const std::int64_t b = R + S + e;
    if (b + 2 > x.last()) return e;  // the end of the image
    const int p = x(b), p1 = x(b + 1), p2 = x(b + 2);
    if (p1 < p && p2 < p1 && p1 - p2 < 0.2 * std::max(firstDrop, p - p1)) return e;
    if (p1 < p && p1 <= p2) return e;
  }
}

// Step 7: the first rise after `from` that stops or slows below 80 %.
std::int64_t JWalk(const Trace& x, std::int64_t from, std::int64_t j) {
  for (;; ++j) {
    const std::int64_t b = from + j;
    if (b + 2 > x.last()) return j;  // the end of the image
    const int p = x(b), p1 = x(b + 1), p2 = x(b + 2);
    if (p < p1 && (p2 <= p1 || (p1 <= p2 && 0.8 * (p1 - p) > p2 - p1))) return j;
  }
}

// Step 9: the end of the T wave between the previous beat R0 and this one.
std::int64_t TWaveEnd(const Trace& x, std::int64_t R0, std::int64_t R) {
  std::int64_t peak = R0 + 1;
  int best = 0;
  const std::int64_t last = std::min((2 * R + R0) / 3 - 1, x.last());
  for (std::int64_t i = R0 + 10; i <= last; ++i) {
    if (x(i) > best) {
      best = x(i);
      peak = i;
    }
  }
  std::int64_t c = 2;
  while (peak + c + 1 <= x.last() && x(peak + c + 1) < x(peak + c)) ++c;
  return peak + c;
}

// Step 10: the P wave's onset before this beat.
std::int64_t POnset(const Trace& x, std::int64_t R0, std::int64_t R) {
  std::int64_t peak = R - 1;
  int best = 0;
  for (std::int64_t i = std::max<std::int64_t>((2 * R + R0) / 3 + 3, 0); i <= R - 5; ++i) {
    if (x(i) >= best) {
      best = x(i);
      peak = i;
    }
  }
  std::int64_t c = 3;
  while (peak - c - 1 >= 0 && x(peak - c - 1) < x(peak - c)) ++c;
  return peak - c;
}

BeatShape Delineate(const Trace& x, std::int64_t R, std::int64_t R0) {
  BeatShape b{};
  const int g = LeftNotch(x, R);
  const std::int64_t q = OnsetWalk(x, R, g);
  const std::int64_t O = x(q - 2) - x(q - 1) < 4 ? q - 1 : q - 2;
  const int S = RightNotch(x, R);
  const std::int64_t t = SecondUpstroke(x, R, S);
  const bool steep = t != 0 && x(q - 1) - x(R + t) >= 12;
  const std::int64_t e = steep ? 0 : SWaveWalk(x, R, S);
  const std::int64_t j = JWalk(x, R + S + t, e);
  b.onset = static_cast<std::int32_t>(O);
  b.jPoint = static_cast<std::int32_t>(R + S + t + j + 5);
  if (t == 0) b.qrsWidth = static_cast<std::int32_t>(R + S + e + 1 - O);
  else if (steep) b.qrsWidth = static_cast<std::int32_t>(R + S + t + j + 1 - O);
  b.tEnd = static_cast<std::int32_t>(TWaveEnd(x, R0, R));
  b.pq = static_cast<std::int32_t>(O - POnset(x, R0, R));
  return b;
}

// n / d rounded half up: a remainder of at least half of d rounds up (C division otherwise).
std::int64_t RoundedQuotient(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d;
  if (2 * (n % d) >= d) ++q;
  return q;
}

struct Segment {
  std::int64_t first;
  std::int64_t length;  // m: the segment's windows start at first .. first + m - 8
};

// Segments of the smallest m >= 8 beats whose RR sum exceeds two minutes; one beat between two
// segments belongs to none. A final run that never exceeds two minutes forms no segment.
std::vector<Segment> Segmentation(const std::vector<std::int32_t>& rr, float f) {
  std::vector<Segment> segments;
  const std::int64_t count = static_cast<std::int64_t>(rr.size());
  std::int64_t s = 0, L = 0;
  while (s < count && s < count - L) {
    std::int64_t sum = 0, m = 0;
    bool found = false;
    while (s + m < count) {
      sum += rr[static_cast<std::size_t>(s + m)];
      ++m;
      if (m >= 8 && static_cast<float>(sum) / f > 120.0f) {
        found = true;
        break;
      }
    }
    if (!found) break;
    segments.push_back({s, m});
    L = m + 1;
    s += L;
  }
  return segments;
}

// The segment's mean M of the 8-beat window means; none when no window lies inside the series.
std::optional<std::int64_t> SegmentMean(const std::vector<std::int32_t>& series, const Segment& seg) {
  std::int64_t sum = 0, windows = 0;
  for (std::int64_t w = seg.first; w <= seg.first + seg.length - 8; ++w) {
    if (w + 8 > static_cast<std::int64_t>(series.size())) break;
    std::int64_t windowSum = 0;
    for (std::int64_t i = w; i < w + 8; ++i) windowSum += series[static_cast<std::size_t>(i)];
    std::int64_t mean = windowSum / 8;
    if (windowSum % 8 >= 4) ++mean;
    sum += mean;
    ++windows;
  }
  if (windows == 0) return std::nullopt;
  return RoundedQuotient(sum, windows);
}

std::int32_t RecordMean(const std::vector<std::int32_t>& values) {
  if (values.empty()) return 0;
  std::int64_t sum = 0;
  for (std::int32_t v : values) sum += v;
  return static_cast<std::int32_t>(RoundedQuotient(sum, static_cast<std::int64_t>(values.size())));
}

}  // namespace

std::vector<std::int32_t> DetectDelineationPeaks(std::span<const std::uint8_t> image) {
  std::vector<std::int32_t> peaks;
  if (image.size() < 2) return peaks;
  const std::int64_t count = static_cast<std::int64_t>(image.size());
  const std::int64_t n = static_cast<std::int64_t>(RateOf(image[recorder::channel_header::kRateCode]) * 0.125);
  SlidingExtremes a(image), b(image);
  for (std::int64_t at = 0; at + 2 * n < count; ++at) {
    a.moveTo(at, at + n);
    b.moveTo(at + n, at + 2 * n);
    const std::int64_t R = at + n;
    if (a.max() == b.max() && a.max() == image[static_cast<std::size_t>(R)] && a.max() - a.min() > 40 &&
        b.max() - b.min() > 60) {
      peaks.push_back(static_cast<std::int32_t>(R));
      at += 2 * n;
    }
  }
  return peaks;
}

void DelineateBeats(EcgDelineation& record, std::span<const std::uint8_t> image) {
  record = EcgDelineation{};
  const std::vector<std::int32_t> peaks = DetectDelineationPeaks(image);
  const Trace x(image);
  const std::size_t beats = peaks.size();
  record.BeatCount = static_cast<std::int32_t>(beats);
  for (auto* v : {&record.RPosition, &record.RrSamples, &record.QrsOnset, &record.JPoint, &record.TEnd,
                  &record.QrsWidth, &record.PqInterval})
    v->resize(beats);
  std::int64_t R0 = 0;
  for (std::size_t k = 0; k < beats; ++k) {
    const std::int64_t R = peaks[k];
    const BeatShape shape = Delineate(x, R, R0);
    record.RPosition[k] = static_cast<std::int32_t>(R);
    record.RrSamples[k] = static_cast<std::int32_t>(R - R0);
    record.QrsOnset[k] = shape.onset;
    record.JPoint[k] = shape.jPoint;
    record.TEnd[k] = shape.tEnd;
    record.QrsWidth[k] = shape.qrsWidth;
    record.PqInterval[k] = shape.pq;
    R0 = R;
  }
  if (beats > 1) {
    record.QtInterval.resize(beats - 1);
    for (std::size_t k = 0; k + 1 < beats; ++k) record.QtInterval[k] = record.TEnd[k + 1] - record.QrsOnset[k];
  }
  ComputeSegmentStats(record, image.size() > recorder::channel_header::kRateCode ? image[recorder::channel_header::kRateCode] : 0);
}

void ComputeSegmentStats(EcgDelineation& record, std::uint8_t rateCode) {
  const float f = RateOf(rateCode);
  record.Segments = SegmentMeans{};
  record.WaveDurationsMeasured = f >= MinWaveDurationRate;
  const std::vector<Segment> segments = Segmentation(record.RrSamples, f);
  SegmentMeans& out = record.Segments;
  const auto toMs = [f](std::int64_t M) { return static_cast<std::int32_t>(static_cast<float>(M * 1000) / f); };
  for (const Segment& seg : segments) {
    // Every segment has its RR windows; the QT series is one beat shorter, so the last segment may lack
    // its last QT window (or all of them) and then leaves the QT mean.
    const std::int64_t rr = *SegmentMean(record.RrSamples, seg);
    out.Hr.push_back(rr == 0 ? 0 : static_cast<std::int32_t>(std::floor(60.0f * f / static_cast<float>(rr) + 0.5f)));
    out.Rr.push_back(toMs(rr));
    if (!record.WaveDurationsMeasured) continue;
    if (auto qrs = SegmentMean(record.QrsWidth, seg)) out.Qrs.push_back(toMs(*qrs));
    if (auto qt = SegmentMean(record.QtInterval, seg)) out.Qt.push_back(toMs(*qt));
    if (auto pq = SegmentMean(record.PqInterval, seg)) out.Pq.push_back(toMs(*pq));
  }
  record.MeanHr = RecordMean(out.Hr);
  record.MeanRr = RecordMean(out.Rr);
  record.MeanQrs = RecordMean(out.Qrs);
  record.MeanQt = RecordMean(out.Qt);
  record.MeanPq = RecordMean(out.Pq);
}

}  // namespace zeph::eventreview

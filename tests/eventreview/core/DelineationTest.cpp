#include "EcgImages.h"
#include "eventreview/core/Delineation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace zeph::eventreview;
using namespace zeph::eventreview::test;

namespace {

// The detector as plainly written: both windows searched afresh at every position.
std::vector<std::int32_t> PlainPeaks(const std::vector<std::uint8_t>& x) {
  std::vector<std::int32_t> peaks;
  const std::int64_t n = static_cast<std::int64_t>(128.0f / (x[1] + 1.0f) * 0.125), count = std::int64_t(x.size());
  for (std::int64_t a = 0; a + 2 * n < count; ++a) {
    const auto [minA, maxA] = std::minmax_element(x.begin() + a, x.begin() + a + n + 1);
    const auto [minB, maxB] = std::minmax_element(x.begin() + a + n, x.begin() + a + 2 * n + 1);
    if (*maxA == *maxB && *maxA == x[a + n] && *maxA - *minA > 40 && *maxB - *minB > 60) {
      peaks.push_back(std::int32_t(a + n));
      a += 2 * n;
    }
  }
  return peaks;
}

EcgDelineation WithBeats(std::vector<std::int32_t> rr, std::vector<std::int32_t> qrs, std::vector<std::int32_t> qt,
                         std::vector<std::int32_t> pq) {
  EcgDelineation d;
  d.BeatCount = std::int32_t(rr.size());
  d.RrSamples = std::move(rr);
  d.QrsWidth = std::move(qrs);
  d.QtInterval = std::move(qt);
  d.PqInterval = std::move(pq);
  return d;
}

std::vector<std::uint8_t> SingleBeat(std::initializer_list<std::pair<int, int>> after, int tail) {
  auto x = FlatImage(1000, 100);
  constexpr std::size_t R = 500;
  x[R - 2] = 130;
  x[R - 1] = 170;
  x[R] = 220;
  for (auto [offset, level] : after) x[R + offset] = std::uint8_t(level);
  const int last = std::max_element(after.begin(), after.end())->first;
  std::fill(x.begin() + R + last + 1, x.end(), std::uint8_t(tail));
  return x;
}

}  // namespace

TEST(Delineation, HandWorkedBeatsGiveTheirIntervals) {
  const auto image = ShapedBeats(25850, 200, 128);
  EcgDelineation d;
  DelineateBeats(d, image);
  ASSERT_EQ(d.BeatCount, 201);
  for (int k = 0; k < d.BeatCount; ++k) {
    const std::int32_t R = 200 + 128 * k;
    SCOPED_TRACE(k);
    EXPECT_EQ(d.RPosition[k], R);
    EXPECT_EQ(d.RrSamples[k], k == 0 ? 200 : 128);
    EXPECT_EQ(d.QrsOnset[k], R - 3);
    EXPECT_EQ(d.JPoint[k], R + 9);
    EXPECT_EQ(d.QrsWidth[k], 6);
    EXPECT_EQ(d.PqInterval[k], 18);
    EXPECT_EQ(d.TEnd[k], k == 0 ? 12 : R - 128 + 35);  // the first beat's search finds the flat line at byte 10
  }
  ASSERT_EQ(d.QtInterval.size(), 200u);
  EXPECT_TRUE(std::all_of(d.QtInterval.begin(), d.QtInterval.end(), [](auto v) { return v == 38; }));
  // One segment of 120 beats (more than 120 s); its 113 window means round to an RR of 128 samples.
  ASSERT_EQ(d.Segments.Hr.size(), 1u);
  EXPECT_EQ(d.MeanHr, 60);
  EXPECT_EQ(d.MeanRr, 1000);
  EXPECT_EQ(d.MeanQrs, 46);  // 6 samples: 46.875 ms, truncated
  EXPECT_EQ(d.MeanQt, 296);
  EXPECT_EQ(d.MeanPq, 140);
}

TEST(Delineation, SecondUpstrokeDecidesTheQrsEnd) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> image;
    std::int32_t qrsWidth, jPoint;
  };
  const Case cases[] = {
      // 40 levels below the onset: the QRS ends at the upstroke's J search.
      {"deep", SingleBeat({{1, 150}, {2, 80}, {3, 60}, {4, 75}, {5, 90}, {6, 100}}, 100), 8, 509},
      // 8 levels below: no QRS width.
      {"shallow", SingleBeat({{1, 150}, {2, 100}, {3, 92}, {4, 107}, {5, 122}, {6, 128}}, 128), 0, 509},
      // No upstroke: the S wave's end.
      {"plain", SingleBeat({{1, 160}, {2, 100}, {3, 80}, {4, 90}, {5, 100}}, 100), 6, 509},
  };
  for (const Case& c : cases) {
    EcgDelineation d;
    DelineateBeats(d, c.image);
    ASSERT_EQ(d.BeatCount, 1) << c.name;
    EXPECT_EQ(d.QrsOnset[0], 497) << c.name;
    EXPECT_EQ(d.QrsWidth[0], c.qrsWidth) << c.name;
    EXPECT_EQ(d.JPoint[0], c.jPoint) << c.name;
    EXPECT_TRUE(d.QtInterval.empty());
  }
}

TEST(Delineation, FirstTSearchStartsAtByteTen) {
  auto x = SingleBeat({{1, 160}, {2, 100}, {3, 80}, {4, 90}, {5, 100}}, 100);
  x[8] = x[9] = 250;
  x[11] = 150;
  EcgDelineation d;
  DelineateBeats(d, x);
  ASSERT_EQ(d.BeatCount, 1);
  EXPECT_EQ(d.TEnd[0], 13);
}

TEST(Delineation, PlateauWithoutASteepFallIsNoBeat) {
  auto x = FlatImage(2000, 100);
  std::fill(x.begin() + 1000, x.end(), std::uint8_t(200));
  EcgDelineation d;
  DelineateBeats(d, x);
  EXPECT_EQ(d.BeatCount, 0);
  EXPECT_EQ(d.MeanHr, 0);
}

TEST(Delineation, SegmentsRoundHalfUpAndSkipTheBeatBetweenThem) {
  // 15 s per beat: a segment is 9 beats (8 beats are exactly 120 s, not more); beat 9 lies between
  // the segments and its QRS of 1000 samples enters no window; beats 19 and 20 are too few for more.
  std::vector<std::int32_t> rr(21, 1920), qrs(21, 20), qt(20, 40), pq(21, 16);
  const std::int32_t first[] = {10, 10, 10, 10, 10, 10, 10, 14, 18};
  std::copy(std::begin(first), std::end(first), qrs.begin());
  qrs[9] = 1000;
  EcgDelineation d = WithBeats(rr, qrs, qt, pq);
  ComputeSegmentStats(d, 0);
  ASSERT_EQ(d.Segments.Qrs.size(), 2u);
  // Windows 84 / 8 = 10.5 -> 11 and 92 / 8 = 11.5 -> 12; their mean 11.5 -> 12 samples = 93 ms.
  EXPECT_EQ(d.Segments.Qrs[0], 93);
  EXPECT_EQ(d.Segments.Qrs[1], 156);  // 20 samples
  EXPECT_EQ(d.MeanQrs, 125);          // 124.5 rounds up
  EXPECT_EQ(d.MeanHr, 4);             // 15 s per beat
  EXPECT_EQ(d.MeanRr, 15000);
}

TEST(Delineation, AChannelSlowerThan128PerSecondKeepsItsRateButMeasuresNoWaveDurations) {
  // The same beat arrays at 128, 64 and 32 samples per second: the heart rate and RR come from any of
  // them; QRS, QT and PQ only from 128 per second, where a sample lasts 7.8 ms.
  struct Case {
    std::uint8_t rateCode;
    bool measured;
    std::int32_t hr;
  };
  for (const Case& c : {Case{0, true, 60}, Case{1, false, 60}, Case{3, false, 60}}) {
    const std::int32_t rr = 128 / (c.rateCode + 1);
    EcgDelineation d = WithBeats(std::vector<std::int32_t>(200, rr), std::vector<std::int32_t>(200, 12 / (c.rateCode + 1)),
                                 std::vector<std::int32_t>(199, 48 / (c.rateCode + 1)), std::vector<std::int32_t>(200, 20 / (c.rateCode + 1)));
    ComputeSegmentStats(d, c.rateCode);
    SCOPED_TRACE(int(c.rateCode));
    EXPECT_EQ(d.WaveDurationsMeasured, c.measured);
    EXPECT_EQ(d.MeanHr, c.hr);
    EXPECT_EQ(d.MeanRr, 1000);
    EXPECT_EQ(d.MeanQrs, c.measured ? 93 : 0);
    EXPECT_EQ(d.MeanQt, c.measured ? 375 : 0);
    EXPECT_EQ(d.MeanPq, c.measured ? 156 : 0);
    EXPECT_EQ(d.Segments.Qrs.empty(), !c.measured);
  }
}

TEST(Delineation, LastSegmentEndingAtTheLastBeatKeepsItsQtWindowsInside) {
  // Nine beats form one segment with windows at beats 0 and 1; the QT series has 8 entries, so only
  // the first window counts.
  std::vector<std::int32_t> rr(9, 1920), qt = {40, 40, 40, 40, 40, 40, 40, 48};
  EcgDelineation d = WithBeats(rr, std::vector<std::int32_t>(9, 10), qt, std::vector<std::int32_t>(9, 16));
  ComputeSegmentStats(d, 0);
  ASSERT_EQ(d.Segments.Qt.size(), 1u);
  EXPECT_EQ(d.MeanQt, 320);  // 41 samples
}

TEST(Delineation, RecordsWithoutASegmentHaveZeroMeans) {
  for (std::size_t beats : {0, 7, 200}) {
    // 200 beats of 0.5 s are 100 s: no segment either.
    EcgDelineation d = WithBeats(std::vector<std::int32_t>(beats, 64), std::vector<std::int32_t>(beats, 10),
                                 std::vector<std::int32_t>(beats ? beats - 1 : 0, 40), std::vector<std::int32_t>(beats, 16));
    ComputeSegmentStats(d, 0);
    EXPECT_TRUE(d.Segments.Hr.empty()) << beats;
    EXPECT_EQ(d.MeanHr + d.MeanRr + d.MeanQrs + d.MeanQt + d.MeanPq, 0) << beats;
  }
}

TEST(Delineation, BeatsAtTheEndsOfTheImageStayInside) {
  // The first beat's onset walk runs into the header (the samples rise all the way from byte 2); the
  // second beat's S wave and J point walks run into the end of the image.
  auto x = FlatImage(70, 100);
  for (int i = 2; i <= 15; ++i) x[i] = std::uint8_t(10 * (i - 1));
  x[16] = 160, x[17] = 40;
  x[48] = 130, x[49] = 170, x[50] = 220, x[51] = 160, x[52] = 90, x[53] = 40;
  std::fill(x.begin() + 54, x.end(), std::uint8_t(35));
  EcgDelineation d;
  DelineateBeats(d, x);
  EXPECT_EQ(d.RPosition, (std::vector<std::int32_t>{16, 50}));
  EXPECT_EQ(d.QrsOnset[0], 0);
  EXPECT_EQ(d.QtInterval.size(), 1u);
}

TEST(Delineation, FastDetectorFindsWhatThePlainOneFinds) {
  std::mt19937 random(11);
  for (int round = 0; round < 6; ++round) {
    auto x = FlatImage(40000, 100, 'E', std::uint8_t(round % 3));
    for (std::size_t i = 8; i < x.size(); ++i) x[i] = std::uint8_t(100 + random() % 9);
    for (std::size_t R = 50 + random() % 40; R + 40 < x.size(); R += 40 + random() % 150) AddShapedBeat(x, R);
    if (round == 5)
      for (std::size_t i = 8; i < x.size(); ++i) x[i] = std::uint8_t(random());  // noise of full range
    EXPECT_EQ(DetectDelineationPeaks(x), PlainPeaks(x)) << round;
    EcgDelineation d;
    DelineateBeats(d, x);
    EXPECT_EQ(std::size_t(d.BeatCount), d.QrsWidth.size());
    EXPECT_EQ(d.QtInterval.size(), d.BeatCount > 0 ? std::size_t(d.BeatCount - 1) : 0u);
  }
}

// The on-line beat detector on synthetic ECG: heart rate, refractory time, threshold and the resets
// after long pauses.
#include "online/monitor/DetectorFixture.h"

#include <gtest/gtest.h>

using zeph::test::DetectorFixture;
namespace sim = zeph::recorder::sim;

TEST(OnlineDetector, HeartRateOnceNineIntervalsAreIn) {
  for (double bpm : {60.0, 120.0, 170.0}) {
    SCOPED_TRACE(bpm);
    DetectorFixture f;
    const int rr = sim::syntheticRrSamples(bpm);
    // The start threshold of 150 lets beats through only once it has decayed: count from the first.
    int firstBeatAt = -1;
    for (int beat = 0; beat < 30 && firstBeatAt < 0; ++beat) {
      f.feed(sim::syntheticEcgPair(rr, 1, 64));
      if (f.beats > 0) firstBeatAt = beat;
    }
    ASSERT_GE(firstBeatAt, 0) << "the threshold decays until the beats are seen";
    f.feedBeats(bpm, 8);
    EXPECT_EQ(f.state->OnLineHeartRate, 0) << "nine beats give eight intervals";
    f.feedBeats(bpm, 2);
    EXPECT_NEAR(f.state->OnLineHeartRate, 60000.0 / (rr * 7.8125), 1.0);
    f.feedBeats(bpm, 30);
    EXPECT_NEAR(f.state->OnLineHeartRate, 60000.0 / (rr * 7.8125), 1.0);
  }
}

TEST(OnlineDetector, PeaksCloserThan200MsAreOneBeatButRaiseTheThreshold) {
  DetectorFixture f;
  f.feedBeats(60, 12);
  const int beats = f.beats;
  ASSERT_GT(beats, 5);
  // Two R peaks 150 ms (19 samples) apart, then a normal beat a second later.
  std::vector<std::uint8_t> pairs;
  for (int n = -40; n < 19 + 40; ++n) {
    const int sinceR = n < 10 ? n : n - 19;
    pairs.push_back(sim::syntheticSample(1, sinceR));
    pairs.push_back(sim::syntheticSample(2, sinceR));
  }
  f.feed(pairs);
  EXPECT_EQ(f.beats, beats + 1);
  EXPECT_GT(f.state->DetectThreshold, 0);
}

TEST(OnlineDetector, ThresholdDecaysWhileNoRhythmIsHeld) {
  DetectorFixture f;
  // Flat signal: 150 → 130 → ... by 20 every 2 s down to 40, then by 5 down to 10, then by 1.
  std::vector<int> seen;
  for (int second = 2; second <= 24; second += 2) {
    f.silence(256);
    seen.push_back(f.state->DetectThreshold);
  }
  EXPECT_EQ(seen, (std::vector<int>{130, 110, 90, 70, 50, 30, 25, 20, 15, 10, 5, 4}));
  // 24 s without a beat restore 150, which decays again.
  f.silence(256);
  EXPECT_EQ(f.state->DetectThreshold, 130);
}

TEST(OnlineDetector, TwentyFourSecondsWithoutABeatForgetTheRhythm) {
  DetectorFixture f;
  f.feedBeats(75, 30);
  ASSERT_GT(f.state->OnLineHeartRate, 0);
  f.silence(24 * 128 + 10);
  EXPECT_EQ(f.state->OnLineHeartRate, 0);
  EXPECT_EQ(f.state->BeatSeen, 0);
  EXPECT_LE(f.state->DetectThreshold, 150);
  EXPECT_EQ(f.state->TemplateCount, 0);
  EXPECT_EQ(f.state->RrBuffer[0], 0);
}

TEST(OnlineDetector, ALongPauseWithoutAHeartRateResetsTheMeasurement) {
  DetectorFixture f;
  for (int beat = 0; beat < 20 && f.beats == 0; ++beat) f.feedBeats(60, 1);
  f.feedBeats(60, 3);  // beats seen, no heart rate yet
  ASSERT_GT(f.beats, 0);
  ASSERT_EQ(f.state->OnLineHeartRate, 0);
  f.messages.clear();
  f.silence(7 * 128);  // more than 6000 ms, less than the 24 s reset
  f.feedBeats(60, 1);
  ASSERT_FALSE(f.messages.empty());
  EXPECT_TRUE(f.messages.contains("Too Long R-R Interval"));
  EXPECT_EQ(f.state->RrBuffer[10], 0);
}

TEST(OnlineDetector, ALongPauseWithAHeartRateIsLeftOutOfTheMean) {
  DetectorFixture f;
  f.feedBeats(60, 25);
  const int rate = f.state->OnLineHeartRate;
  ASSERT_NEAR(rate, 60, 1);
  f.silence(3 * 128);  // a pause of about 4 s between two beats
  f.feedBeats(60, 3);
  EXPECT_EQ(f.state->OnLineHeartRate, rate) << "intervals over 2500 ms do not count";
  EXPECT_FALSE(f.messages.contains("Too Long R-R Interval"));
}

TEST(OnlineDetector, CapturesBothRawChannels) {
  DetectorFixture f;
  f.sample(17, 33);
  f.sample(18, 34);
  EXPECT_EQ(f.state->EcgCaptureCount, 2);
  EXPECT_EQ(f.state->EcgCapture1[1], 18);
  EXPECT_EQ(f.state->EcgCapture2[1], 34);
}

// A pause of the live stream: the recorder starts again from another point of its ECG (the simulator
// from the start of its record). Cut anywhere in the interval, the heart rate neither rises nor falls
// once the detector is told of the new stream, and no sample from before the gap is averaged.
TEST(OnlineDetector, APauseOfTheStreamChangesNoRate) {
  const int rr = sim::syntheticRrSamples(150);
  const auto record = sim::syntheticEcgPair(rr, 60, 64);
  for (int cut = 0; cut < rr; ++cut) {
    SCOPED_TRACE(testing::Message() << "cut " << cut << " samples after a beat");
    DetectorFixture f;
    f.feedBeats(150, 30);
    const int steady = f.state->OnLineHeartRate;
    ASSERT_NEAR(steady, 150, 1);
    f.feed(std::vector<std::uint8_t>(record.begin(), record.begin() + 2 * (64 + 20 * rr + cut)));
    f.detector.StreamRestarted();
    int lowest = steady, highest = steady;
    for (int i = 0; i < 30 * rr; ++i) {
      f.sample(record[static_cast<std::size_t>(2 * i)], record[static_cast<std::size_t>(2 * i + 1)]);
      lowest = std::min<int>(lowest, f.state->OnLineHeartRate);
      highest = std::max<int>(highest, f.state->OnLineHeartRate);
    }
    EXPECT_GE(lowest, 150);
    EXPECT_LE(highest, 151);
  }
}

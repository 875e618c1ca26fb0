#include "ecg-score/BeatScoring.h"
#include "ecg-score/LeadPolarity.h"
#include "mitbih/RecorderConversion.h"

#include "support/core/ProgramFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zeph {
namespace {

TEST(MitBihRecord, HeaderWithCrLfAndGainForms) {
  const auto h = mitbih::parseHeader(
      "# comment\r\n7 2 250 1000\r\n7.dat 212 100(10)/mV 11 1024 0 0 0 MLII\r\n7.dat 212 0 11 512 0 0 0 V1\r\n");
  EXPECT_EQ(h.name, "7");
  EXPECT_EQ(h.samplingRate, 250);
  EXPECT_EQ(h.sampleCount, 1000);
  ASSERT_EQ(h.leads.size(), 2u);
  EXPECT_EQ(h.leads[0].gain, 100);
  EXPECT_EQ(h.leads[0].baseline, 10);
  EXPECT_EQ(h.leads[0].description, "MLII");
  EXPECT_EQ(h.leads[1].gain, 200);  // 0 means the default gain
  EXPECT_EQ(h.leads[1].baseline, 512);
  EXPECT_THROW(mitbih::parseHeader("7 2 250\n7.dat 212\n"), mitbih::MitBihError);
}

TEST(MitBihRecord, Format212AndAnnotations) {
  // Samples 0x123 and -1 (0xFFF): bytes 0x23, 0xF1, 0xFF.
  const auto s = mitbih::decodeFormat212({0x23, 0xF1, 0xFF, 0x00, 0x08, 0x00}, 2);
  EXPECT_EQ(s[0], (std::vector<int>{0x123, -2048}));
  EXPECT_EQ(s[1], (std::vector<int>{-1, 0}));

  // N at 10, AUX with 3 bytes (padded), V 5 later, SKIP by 1000, A 2 later, then the end.
  const std::vector<std::uint8_t> atr = {10, 1 << 2, 3, 63 << 2, 'a', 'b', 'c', 0, 5, 5 << 2,
                                         0, 59 << 2, 0, 0, 0xE8, 0x03, 2, 8 << 2, 0, 0};
  const auto a = mitbih::decodeAnnotations(atr);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].sample, 10);
  EXPECT_EQ(a[0].symbol(), 'N');
  EXPECT_EQ(a[1].sample, 15);
  EXPECT_EQ(a[1].symbol(), 'V');
  EXPECT_EQ(a[2].sample, 1017);
  EXPECT_EQ(a[2].symbol(), 'A');
  EXPECT_TRUE(a[2].isBeat());
}

TEST(RecorderConversion, ResamplingHighPassAndQuantisation) {
  // A 10 Hz sine at 360 samples/s keeps its amplitude and phase at 128 samples/s.
  std::vector<double> sine(3600);
  for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = std::sin(2 * M_PI * 10 * i / 360.0);
  const auto out = mitbih::resamplePolyphase(sine, 16, 45);
  ASSERT_EQ(out.size(), 1280u);
  for (std::size_t m = 100; m < 1180; ++m) ASSERT_NEAR(out[m], std::sin(2 * M_PI * 10 * m / 128.0), 2e-3) << m;
  // 100 Hz lies above the new Nyquist rate of 64 Hz: removed.
  for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = std::sin(2 * M_PI * 100 * i / 360.0);
  const auto aliased = mitbih::resamplePolyphase(sine, 16, 45);
  for (std::size_t m = 100; m < 1180; ++m) ASSERT_LT(std::fabs(aliased[m]), 1e-3) << m;

  // A DC offset decays; the first sample gives no step.
  const auto hp = mitbih::highPass(std::vector<double>(1280, 2.0));
  EXPECT_EQ(hp.front(), 0.0);
  std::vector<double> step(1280, 0.0);
  std::fill(step.begin() + 10, step.end(), 1.0);
  const auto decay = mitbih::highPass(step);
  const double a = 1.0 / (1.0 + 2.0 * M_PI * 0.5 / 128.0);
  EXPECT_DOUBLE_EQ(decay[10], a);
  EXPECT_DOUBLE_EQ(decay[11], a * a);
  EXPECT_LT(decay[1279], 0.001);

  EXPECT_EQ(mitbih::quantise(0.0), 128);
  EXPECT_EQ(mitbih::quantise(1.0), 182);  // 181.5 rounds away from zero
  EXPECT_EQ(mitbih::quantise(-3.0), 0);
  EXPECT_EQ(mitbih::quantise(3.0), 255);
}

TEST(RecorderConversion, RecordOnDiskBecomesTwoChannelFilesWithItsBeats) {
  // 65 s at 360 samples/s: a 1 mV complex every second in lead 1, an inverted one in lead 2.
  zeph::test::ProgramFolder folder;
  constexpr int kRate = 360, kSamples = 65 * kRate;
  std::vector<int> lead1(kSamples, 0), lead2(kSamples, 0);
  std::vector<long> beats;
  for (long r = kRate / 2; r < kSamples - kRate / 2; r += kRate) {
    beats.push_back(r);
    for (int k = -30; k <= 30; ++k) {
      const double g = std::exp(-0.5 * k * k / 25.0);
      lead1[r + k] += static_cast<int>(std::lround(200 * g));
      lead2[r + k] -= static_cast<int>(std::lround(100 * g));
    }
  }
  QByteArray dat;
  for (int i = 0; i < kSamples; ++i) {
    const int a = (lead1[i] + 1024) & 0xFFF, b = (lead2[i] + 1024) & 0xFFF;
    dat.append(static_cast<char>(a & 0xFF));
    dat.append(static_cast<char>(((a >> 8) & 0x0F) | ((b >> 4) & 0xF0)));
    dat.append(static_cast<char>(b & 0xFF));
  }
  QByteArray atr;
  long previous = 0;
  for (long r : beats) {
    const int word = (1 << 10) | static_cast<int>(r - previous);  // N, steps below 1024
    atr.append(static_cast<char>(word & 0xFF));
    atr.append(static_cast<char>(word >> 8));
    previous = r;
  }
  atr.append(2, '\0');
  folder.write("r1.hea", "r1 2 360 23400\r\nr1.dat 212 200 11 1024 0 0 0 I\r\nr1.dat 212 200 11 1024 0 0 0 II\r\n");
  folder.write("r1.dat", dat);
  folder.write("r1.atr", atr);

  const auto converted = mitbih::convertToRecorder(mitbih::readRecord(folder.file("r1").toStdString()));
  ASSERT_EQ(converted.channel1.size(), 8u + (kSamples - 1) * 16 / 45 + 1);
  ASSERT_EQ(converted.channel2.size(), converted.channel1.size());
  EXPECT_EQ(converted.channel1[0], 'E');
  EXPECT_EQ(converted.channel2[0], 'C');
  EXPECT_EQ(converted.channel1[1], 0);  // 128 samples per second
  EXPECT_EQ(converted.channel1[7], 'N');
  ASSERT_EQ(converted.beats.size(), beats.size());
  for (std::size_t i = 0; i < beats.size(); ++i) {
    const auto p = converted.beats[i].position;
    EXPECT_EQ(p, 8 + std::lround(beats[i] * 128.0 / 360.0));
    EXPECT_EQ(converted.beats[i].symbol, 'N');
    EXPECT_NEAR(converted.channel1[p], 128 + 53.5, 6) << p;  // 1 mV, a little lowered by the high-pass
    EXPECT_NEAR(converted.channel2[p], 128 - 26.75, 4) << p;
  }
}

TEST(BeatScoring, OneToOneMatchingWithinTheWindowAndClassFigures) {
  using scoring::BeatClass;
  const auto beat = [](double t, BeatClass c) { return scoring::ScoredBeat{t, c, 0, static_cast<char>(c)}; };
  const std::vector<scoring::ScoredBeat> reference = {
      beat(1.0, BeatClass::N), beat(2.0, BeatClass::V), beat(2.2, BeatClass::N),
      beat(3.0, BeatClass::S), beat(4.0, BeatClass::F), beat(5.0, BeatClass::N)};
  const std::vector<scoring::ScoredBeat> detected = {
      beat(1.1, BeatClass::N), beat(2.1, BeatClass::V),  // 2.1 is nearer 2.0 than 2.2: 2.2 goes unmatched
      beat(3.0, BeatClass::S), beat(4.0, BeatClass::V), beat(5.16, BeatClass::N), beat(6.0, BeatClass::S)};
  const auto s = scoring::ScoreBeats(reference, detected);
  EXPECT_EQ(s.tp, 4);
  EXPECT_EQ(s.fn, 2);  // 2.2 and 5.0 (0.16 s away)
  EXPECT_EQ(s.fp, 2);  // 5.16 and 6.0
  EXPECT_DOUBLE_EQ(s.vebSe, 100.0);
  EXPECT_DOUBLE_EQ(s.vebPpv, 100.0);  // the fusion beat called V does not count against it
  EXPECT_DOUBLE_EQ(s.svebSe, 100.0);
  EXPECT_DOUBLE_EQ(s.svebPpv, 50.0);  // the false S at 6.0
  // The counts that gross statistics add up: V 1 of 1 found, 1 V called (the fusion's left out);
  // S 1 of 1 found, 2 S called.
  EXPECT_EQ((std::array<long, 6>{s.vebFound, s.vebReference, s.vebDetected, s.svebFound, s.svebReference,
                                 s.svebDetected}),
            (std::array<long, 6>{1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(scoring::FormatScore(s).substr(0, 28), "qrs_se=66.67 qrs_ppv=66.67 t");
  EXPECT_NE(scoring::FormatScore(s).find(" veb_found=1 veb_ref=1 veb_det=1 sveb_found=1 sveb_ref=1 sveb_det=2"),
            std::string::npos);
  EXPECT_EQ(scoring::ReferenceClass('e'), BeatClass::N);
  EXPECT_EQ(scoring::ReferenceClass('J'), BeatClass::S);
  EXPECT_EQ(scoring::ReferenceClass('E'), BeatClass::V);
  EXPECT_EQ(scoring::ReferenceClass('f'), BeatClass::Q);
  EXPECT_EQ(scoring::DetectedClass(164), BeatClass::Q);
}

// Paced beats: the reference's '/' found as pacemaker beats (Q), and of the pacemaker beats those on a
// paced or paced-fusion ('f') beat; a record without '/' has no paced figure.
TEST(BeatScoring, PacedBeatsFoundAsPacemakerBeats) {
  using scoring::BeatClass;
  const auto reference = [](double t, char label) { return scoring::ScoredBeat{t, scoring::ReferenceClass(label), 0, label}; };
  const auto detection = [](double t, BeatClass c) { return scoring::ScoredBeat{t, c, 0, static_cast<char>(c)}; };
  const std::vector<scoring::ScoredBeat> paced = {reference(1.0, '/'), reference(2.0, '/'), reference(3.0, 'f'),
                                                  reference(4.0, 'N')};
  const std::vector<scoring::ScoredBeat> detected = {detection(1.0, BeatClass::Q), detection(2.0, BeatClass::N),
                                                     detection(3.0, BeatClass::Q), detection(4.0, BeatClass::Q)};
  const auto s = scoring::ScoreBeats(paced, detected);
  EXPECT_EQ((std::array<long, 4>{s.pmFound, s.pacedReference, s.pmDetected, s.pmOnPaced}),
            (std::array<long, 4>{1, 2, 3, 2}));
  EXPECT_NE(scoring::FormatScore(s).find(" pm_se=50.00 pm_ppv=66.67 pm_found=1 paced_ref=2 pm_det=3"), std::string::npos);

  const auto none = scoring::ScoreBeats({reference(1.0, 'N')}, {detection(1.0, BeatClass::Q)});
  EXPECT_NE(scoring::FormatScore(none).find(" pm_se=n/a pm_ppv=0.00 pm_found=0 paced_ref=0 pm_det=1"), std::string::npos);
}

// A channel at 128 with one complex per beat: a peak of `r` units at the beat sample and a trough of
// `s` units four samples later (positive numbers; r 0 or s 0 leaves that wave out).
struct PolarityFixture {
  std::vector<std::uint8_t> channel = std::vector<std::uint8_t>(2000, 128);
  std::vector<std::uint8_t> marks = std::vector<std::uint8_t>(2000, 0);
  void beat(std::size_t at, int r, int s, std::uint8_t code = 33) {
    channel[at] = static_cast<std::uint8_t>(128 + r);
    channel[at + 4] = static_cast<std::uint8_t>(128 - s);
    marks[at] = code;
  }
};

TEST(LeadPolarity, NormalBeatsCountedByTheirLargestDeflection) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> waves;  // r and s of the normal beats at 200, 400, ...
    long upright, negative;
    bool mostlyUpright;
  };
  const Case cases[] = {
      {"qR, as in V5", {{60, 10}, {55, 5}, {70, 0}}, 3, 0, true},
      {"rS, as in V1", {{8, 50}, {0, 40}, {12, 60}}, 0, 3, false},
      {"a tie in beats is not upright", {{60, 10}, {8, 50}}, 1, 1, false},
      {"equal waves count neither way", {{30, 30}}, 0, 0, false},
      {"more upright than negative", {{60, 10}, {60, 10}, {8, 50}}, 2, 1, true},
  };
  for (const Case& c : cases) {
    PolarityFixture f;
    std::size_t at = 200;
    for (const auto& [r, s] : c.waves) f.beat(at += 200, r, s);
    const auto count = scoring::CountQrsPolarity(f.channel, f.marks);
    EXPECT_EQ(count.upright, c.upright) << c.name;
    EXPECT_EQ(count.negative, c.negative) << c.name;
    EXPECT_EQ(count.mostlyUpright(), c.mostlyUpright) << c.name;
  }
}

TEST(LeadPolarity, OnlyNormalBeatsAwayFromTheEndsCount) {
  PolarityFixture f;
  f.beat(500, 8, 60);          // the one normal beat: negative
  f.beat(700, 90, 0, 67);      // VES
  f.beat(900, 90, 0, 98);      // SVES
  f.beat(30, 90, 0);           // too near the start for its baseline second
  f.beat(1990, 5, 0);          // too near the end
  const auto count = scoring::CountQrsPolarity(f.channel, f.marks);
  EXPECT_EQ(count.upright, 0);
  EXPECT_EQ(count.negative, 1);
  // A mark stream longer than the channel reads no sample past the channel's end.
  f.marks.resize(4000, 33);
  EXPECT_EQ(scoring::CountQrsPolarity(f.channel, f.marks).negative, 1);
}

}  // namespace
}  // namespace zeph

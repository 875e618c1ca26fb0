// The analysis gives the same marks, beats and window state, byte for byte, as the digests taken
// from it on fixed records: record 100 of the MIT-BIH database in the recorder's form, the synthetic
// record and a record of noise bursts and clipped stretches, each in normal and pacemaker mode.
#include "ecganalysis/engine/SyntheticRecordFixture.h"

#include "ecganalysis/engine/AnalysisEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace zeph::ecganalysis::test {
namespace {

// 64-bit FNV-1a over any run of bytes, chained.
class Digest {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
  }
  template <typename Container>
  void AddAll(const Container& c) {
    Add(c.data(), c.size() * sizeof(*c.data()));
  }
  template <typename T>
  void AddValue(const T& v) {
    Add(&v, sizeof v);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

std::vector<std::uint8_t> ReadRepositoryFile(const std::string& relative) {
  std::ifstream in(std::string(ZEPH_SOURCE_DIR "/tests/data/") + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The synthetic record with the extremes the filters must clamp: bursts of full-range noise, runs of
// zeros (read as 1 by the filters) and of 255, and a flat stretch.
SyntheticRecord NoisyRecord() {
  SyntheticRecord rec = MakeRecord(true);
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(seed >> 24);
  };
  const std::size_t n = rec.ch1.size();
  for (std::size_t start = 3000; start + 5300 < n; start += 7000) {
    for (std::size_t k = 0; k < 150; ++k) rec.ch1[start + k] = next(), rec.ch2[start + k] = next();
    std::fill_n(rec.ch1.begin() + static_cast<std::ptrdiff_t>(start + 1500), 200, std::uint8_t{0});
    std::fill_n(rec.ch2.begin() + static_cast<std::ptrdiff_t>(start + 2500), 200, std::uint8_t{255});
    std::fill_n(rec.ch1.begin() + static_cast<std::ptrdiff_t>(start + 4000), 300, std::uint8_t{255});
    std::fill_n(rec.ch2.begin() + static_cast<std::ptrdiff_t>(start + 5000), 300, std::uint8_t{0});
  }
  return rec;
}

struct Digests {
  std::uint64_t marks, beats, window;
};

Digests Analyse(std::vector<std::uint8_t> ch1, std::vector<std::uint8_t> ch2, bool pacemaker, int runs = 1) {
  AnalysisEngineState s;
  BiquadFilter filter;
  AnalysisEngine engine(s, filter);
  RecordOptions options;
  options.pacemakerPatient = pacemaker;
  EXPECT_TRUE(engine.OpenFromBuffers(std::move(ch1), std::move(ch2), options).ok);
  for (int run = 0; run < runs; ++run) engine.RunAnalysis();

  Digest marks, beats, window;
  marks.AddAll(s.MarkStream);
  for (std::int32_t i = 0; i < s.N; ++i) {
    const auto m = s.MarkStream[i];
    if (m != kCodeNn && m != kCodeSves && m != kCodeVes && m != kCodePm) continue;
    beats.AddValue(i);
    beats.AddValue(m);
  }
  for (const auto* t : {&s.SinusTemplate1, &s.SinusTemplate2, &s.VesTemplate1, &s.VesTemplate2}) window.AddAll(*t);
  window.AddAll(s.DensityCopy1);
  window.AddAll(s.DensityCopy2);
  window.AddAll(s.EventRowCount);
  for (const auto& row : s.RowDensity) window.AddAll(row);
  window.AddValue(s.QrsThreshold1);
  window.AddValue(s.QrsThreshold2);
  window.AddValue(s.VesSupport1);
  window.AddValue(s.VesSupport2);
  window.AddValue(s.Channel1CandidateCount);
  window.AddAll(s.Rhythm.RrHistogram);
  window.AddAll(s.Rhythm.HrColumnMax);
  window.AddAll(s.Rhythm.HrColumnMin);
  window.AddAll(s.Rhythm.HrColumnMean);
  return {marks.value(), beats.value(), window.value()};
}

std::string Hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

enum class Source { Record100, Synthetic, Noisy };

struct Case {
  const char* name;
  Source source;
  bool pacemaker;
  Digests expected;
};

TEST(AnalysisDigest, MarksBeatsAndWindowStateStayTheSame) {
  const Case cases[] = {
      {"record 100", Source::Record100, false,
       {0x5a54ee9dd612f8d7ull, 0xdb220e7c4fa4f6e3ull, 0x3f31205662600328ull}},
      {"record 100, pacemaker", Source::Record100, true,
       {0x4b20de5b1a4c0175ull, 0x06a74039109b4593ull, 0x8c058a02e68dbd06ull}},
      {"synthetic", Source::Synthetic, false,
       {0x20ca34ee286a4e10ull, 0x0bf905ac03ff4bb4ull, 0x2e48b15dd7a0647bull}},
      {"synthetic, pacemaker", Source::Synthetic, true,
       {0xf265e1939800fd79ull, 0x54da22ca62a0f514ull, 0x60a3bc13ac8a13b5ull}},
      {"noisy", Source::Noisy, false,
       {0x0e7c9bda7d44dbcbull, 0x8f20999494d87b2aull, 0xfd9f30f44c65111cull}},
      {"noisy, pacemaker", Source::Noisy, true,
       {0x5fa2a274f145f7f4ull, 0xd57c6997559c6674ull, 0x7cd99450b1c4d5d9ull}},
  };
  const auto record100 = SyntheticRecord{ReadRepositoryFile("mitdb100/ECG11.dat"),
                                         ReadRepositoryFile("mitdb100/ECG21.dat"), {}};
  ASSERT_EQ(record100.ch1.size(), 231119u);
  ASSERT_EQ(record100.ch2.size(), 231119u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SyntheticRecord rec = c.source == Source::Record100   ? record100
                                : c.source == Source::Synthetic ? MakeRecord(c.pacemaker)
                                                                : NoisyRecord();
    const Digests got = Analyse(rec.ch1, rec.ch2, c.pacemaker);
    EXPECT_EQ(Hex(got.marks), Hex(c.expected.marks)) << "mark stream";
    EXPECT_EQ(Hex(got.beats), Hex(c.expected.beats)) << "beat list";
    EXPECT_EQ(Hex(got.window), Hex(c.expected.window)) << "templates, rows and trend";
  }
}

// "Start a new analysis" runs again on the open record: it must find the beats and marks the first run
// found (the window state differs only by the channel-1 candidate count, which runs on across runs).
TEST(AnalysisDigest, ASecondRunOnTheOpenRecordGivesTheFirstRunsResult) {
  for (const bool pacemaker : {false, true}) {
    SCOPED_TRACE(pacemaker ? "pacemaker" : "normal");
    const SyntheticRecord rec{ReadRepositoryFile("mitdb100/ECG11.dat"), ReadRepositoryFile("mitdb100/ECG21.dat"), {}};
    const Digests once = Analyse(rec.ch1, rec.ch2, pacemaker);
    const Digests twice = Analyse(rec.ch1, rec.ch2, pacemaker, 2);
    EXPECT_EQ(Hex(twice.marks), Hex(once.marks));
    EXPECT_EQ(Hex(twice.beats), Hex(once.beats));
  }
}

}  // namespace
}  // namespace zeph::ecganalysis::test

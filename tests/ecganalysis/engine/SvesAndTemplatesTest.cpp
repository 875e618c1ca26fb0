#include "EngineTestSupport.h"
#include "viewer/core/EventRecord.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zeph::ecganalysis::test {
namespace {

// Beats at the running sums of the RR table, starting at 1000; a beat given as negative RR is a VES.
struct SvesCase {
  const char* name;
  int sveLimit;
  std::vector<int> rr;
  std::string expected;  // one letter per beat: N, S, V (untouched VES)
};

std::string Classify(const SvesCase& c, std::int32_t n = 40000) {
  EngineFixture f(n, false, c.sveLimit);
  std::vector<std::int32_t> beats;
  std::int32_t at = 1000;
  std::vector<bool> ves;
  for (int r : c.rr) {
    at += std::abs(r);
    beats.push_back(at);
    ves.push_back(r < 0);
  }
  beats.insert(beats.begin(), 1000);
  ves.insert(ves.begin(), false);
  for (std::size_t i = 0; i < beats.size(); ++i) f.state.MarkStream[beats[i]] = ves[i] ? kCodeVes : kCodeNn;
  f.engine.ClassifySves(0, f.state.N);
  std::string out;
  int sves = 0;
  for (auto b : beats) {
    const auto m = f.state.MarkStream[b];
    out += m == kCodeNn ? 'N' : m == kCodeSves ? 'S' : m == kCodeVes ? 'V' : '?';
    sves += m == kCodeSves;
  }
  EXPECT_EQ(f.state.EventRowCount[kRowSves], sves);
  return out;
}

TEST(ClassifySves, RrTablesAgainstSveLimits) {
  const SvesCase cases[] = {
      {"premature beat", 65, {100, 100, 60, 100}, "NNNSN"},
      {"just not premature", 65, {100, 100, 65, 100}, "NNNNN"},
      {"single precision: 100 x 0.6f lies just above 60", 60, {100, 100, 60, 100}, "NNNSN"},
      {"limit 0: never", 0, {100, 100, 20, 100}, "NNNNN"},
      {"limit 100: any shorter RR", 100, {100, 100, 99, 98, 98}, "NNNSSN"},
      {"next beat compared with the short coupling", 65, {100, 100, 60, 38}, "NNNSS"},
      {"first two beats are NN", 65, {40, 100}, "NNN"},
      {"history restarts after a VES", 65, {100, 100, -60, 40, 100, 30}, "NNNVNNS"},
  };
  for (const auto& c : cases) EXPECT_EQ(Classify(c), c.expected) << c.name;
}

TEST(ClassifySves, GapsLongerThan65535SamplesAreNotWrapped) {
  // With 16-bit RR values 70000 would read as 4464 and the next beat would not be premature.
  EXPECT_EQ(Classify({"long gap", 65, {100, 70000, 40000}, "NNNS"}, 200000), "NNNS");
}

TEST(ClassifySves, ArtefactZoneIsSkippedAndRestartsTheHistory) {
  EngineFixture f(40000);
  const std::int32_t beats[] = {1000, 1100, 1200, 1260, 1360, 1400, 5500, 5560, 5660};
  for (auto b : beats) f.state.MarkStream[b] = kCodeNn;
  // The beat at 1200 opens a 30-second zone: the scan resumes at trunc(1200 + 30 * 1000 / 7.8) + 1 = 5047.
  viewer::WriteEventRecord(f.state.MarkStream, 1200 + 9, kArtefactZoneCode, 30);
  f.engine.ClassifySves(0, f.state.N);
  EXPECT_EQ(f.state.MarkStream[1260], kCodeNn);  // inside the zone: untouched
  EXPECT_EQ(f.state.MarkStream[1261], 0);
  EXPECT_EQ(f.state.MarkStream[1360], kCodeNn);
  EXPECT_EQ(f.state.MarkStream[1361], 0);
  EXPECT_EQ(f.state.MarkStream[5500], kCodeNn);  // behind the zone the first two beats are NN
  EXPECT_EQ(f.state.MarkStream[5560], kCodeNn);
  EXPECT_EQ(f.state.MarkStream[5660], kCodeNn);
  EXPECT_EQ(f.state.MarkStream[5661], kFillNn);
}

TEST(ClassifySves, ClassFillCoversTheBeatWindowOnly) {
  EngineFixture f(40000);
  const int w = f.state.W();
  for (std::int32_t b : {1000, 1100, 1200, 1260}) f.state.MarkStream[b] = kCodeNn;
  f.engine.ClassifySves(0, f.state.N);
  for (std::int32_t k = 1260 - w; k < 1260 + w; ++k)
    EXPECT_EQ(f.state.MarkStream[k], k == 1260 ? std::uint8_t{kCodeSves} : std::uint8_t{kFillSves}) << k;
  EXPECT_EQ(f.state.MarkStream[1260 - w - 1], 0);
  EXPECT_EQ(f.state.MarkStream[1260 + w], 0);
  EXPECT_EQ(f.state.MarkStream[1200 + w - 1], kFillNn);
}

TEST(DominantTemplate, IdenticalBeatsGiveTheBeatAndNoBeatsGive255) {
  EngineFixture f(20000);
  std::array<std::uint8_t, kTemplateLags> shape{};
  for (int k = 0; k < kTemplateLags; ++k) shape[k] = static_cast<std::uint8_t>(100 + (k * 37) % 90);
  for (std::int32_t r : {1000, 2000, 3000, 4000}) {
    std::copy(shape.begin(), shape.end(), f.state.Channel1.begin() + (r - kTemplateCentre));
    f.state.MarkStream[r] = r == 3000 ? kCodeSves : kCodeNn;
    f.state.MarkStream[r + 1] = kCandidateCh2;
  }
  f.engine.BuildDominantTemplate(1, 0);
  EXPECT_EQ(f.state.SinusTemplate1, shape);
  EXPECT_EQ(f.state.DensityCopy1[kTemplateCentre * kAmplitudes + shape[kTemplateCentre]], 8);  // R counted twice

  f.engine.BuildDominantTemplate(1, 1);  // no channel-1 candidates
  Template all255;
  all255.fill(255);
  EXPECT_EQ(f.state.VesTemplate1, all255);
  EXPECT_EQ(f.state.VesSupport1, 0);

  f.engine.BuildDominantTemplate(2, 1);  // channel 2 is flat: every lag at 128, four beats
  EXPECT_EQ(f.state.VesTemplate2[0], 128);
  EXPECT_EQ(f.state.VesSupport2, 8);
}

}  // namespace
}  // namespace zeph::ecganalysis::test

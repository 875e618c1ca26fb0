/*
 * Runs DetectVesSeries and DetectSvesSeries over evenly spaced beat letters and checks the series
 * codes written at R + 1 of a series' first beat, the spans read back through SeriesSpan and the
 * overview row counts. The table test lays out each SeriesCase, runs the pass for its kind,
 * compares the whole map of codes found with the expected one, and checks only the rows the case
 * lists. Further tests cover running the passes twice, artefact zones and a run longer than 256
 * beats.
 */
#include "MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/engine/SeriesPasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace zeph::ecganalysis;
using zeph::test::MarkStreamBuilder;

namespace {

// The nth letter of a pattern stands at 200 + 100 * n.
constexpr std::int64_t kFirst = 200;
constexpr std::int64_t kSpacing = 100;

struct SeriesCase {
  const char* name;
  const char* beats;
  bool ventricular;
  std::map<int, std::uint8_t> codes;  // beat index → series code at its R + 1
  std::map<int, int> rowCounts;       // overview row → count
};

// Series codes left in the stream, by beat index.
std::map<int, std::uint8_t> SeriesCodes(const MarkStreamBuilder& b) {
  std::map<int, std::uint8_t> codes;
  for (std::size_t i = 0; i < b.beats.size(); ++i) {
    // Only bytes that are V or S series codes are kept; any other byte at R + 1 is ignored, so
    // beats without a series are absent from the map.
    const std::uint8_t after = b.marks[b.beats[i] + 1];
    if (IsVesSeriesCode(after) || IsSvesSeriesCode(after)) codes[static_cast<int>(i)] = after;
  }
  return codes;
}

}  // namespace

TEST(SeriesPasses, SequencesGiveTheirCodesAndRowCounts) {
  // Bigeminy needs four VES in alternation, as the three-VES case shows, and a run still open at
  // the end of the stream gets no code.
  const SeriesCase cases[] = {
      {"bigeminy", "VNVNVNV", true, {{0, kVBigeminy}}, {{kRowVes, 4}, {kRowVBigeminy, 1}}},
      {"three VES are no bigeminy", "VNVNV", true, {}, {{kRowVes, 3}, {kRowVBigeminy, 0}}},
      {"trigeminy", "VNNVNNVNNV", true, {{0, kVTrigeminy}}, {{kRowVTrigeminy, 1}}},
      {"quadrigeminy", "VNNNVNNNVNNNV", true, {{0, kVQuadrigeminy}}, {{kRowVQuadrigeminy, 1}}},
      {"four other beats end the chain", "VNVNVNNNNV", true, {}, {{kRowVBigeminy, 0}}},
      {"couplet", "NVVN", true, {{1, kVCouplet}}, {{kRowVCouplet, 1}, {kRowVes, 2}}},
      {"triplet", "NVVVN", true, {{1, kVTriplet}}, {{kRowVTriplet, 1}}},
      {"run of four", "NVVVVN", true, {{1, kVTachycardia}}, {{kRowVTachycardia, 1}}},
      {"run still pending at the end", "NVVVV", true, {}, {{kRowVTachycardia, 0}, {kRowVes, 4}}},
      {"SVES and PM are other beats for the VES pass", "VSVPVSV", true, {{0, kVBigeminy}}, {{kRowVBigeminy, 1}}},
      {"VES does not write a pending S couplet", "SSVN", false, {{0, kSCouplet}}, {{kRowSCouplet, 1}, {kRowSves, 2}}},
      {"S chains across a couplet", "SNSNSNSNSSNSNSNS", false, {{0, kSBigeminy}, {8, kSCouplet}, {11, kSBigeminy}},
       {{kRowSBigeminy, 2}, {kRowSCouplet, 1}}},
      {"V chains do not keep the pattern across a couplet", "VNVNVNVNVVNVNVNV", true,
       {{0, kVBigeminy}, {8, kVCouplet}}, {{kRowVBigeminy, 1}, {kRowVCouplet, 1}}},
      {"S tachycardia", "NSSSSSN", false, {{1, kSTachycardia}}, {{kRowSTachycardia, 1}}},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two spacings past the last letter leave room after the final beat.
    MarkStreamBuilder b(kFirst + kSpacing * (std::strlen(c.beats) + 2));
    b.pattern(c.beats, kFirst, kSpacing);
    if (c.ventricular) DetectVesSeries(b.state);
    else DetectSvesSeries(b.state);
    EXPECT_EQ(SeriesCodes(b), c.codes);
    for (auto [row, count] : c.rowCounts) EXPECT_EQ(b.counts()[row], count) << "row " << row;
  }
}

TEST(SeriesPasses, SeriesRecordHoldsTheSpanFromFirstToLastExtraBeat) {
  MarkStreamBuilder b(2000);
  b.pattern("NVVVN", kFirst, kSpacing);
  DetectVesSeries(b.state);
  // The three VES at 300, 400 and 500 give 200 samples from the first extra beat to the last.
  EXPECT_EQ(SeriesSpan(b.span(), b.beats[1]), 2 * kSpacing);

  MarkStreamBuilder chain(3000);
  chain.pattern("VNVNVNVNVN", kFirst, kSpacing);
  DetectVesSeries(chain.state);
  // VES at 200, 400, 600, 800 and 1000: 800 samples.
  EXPECT_EQ(SeriesSpan(chain.span(), chain.beats[0]), 8 * kSpacing) << "grows with the chain";
}

TEST(SeriesPasses, RunningTwiceGivesTheSameBytesAndCounts) {
  MarkStreamBuilder b(6000);
  b.pattern("NVVNVNVNVNSSNSNSNSNVVVVNNSSSN", kFirst, kSpacing);
  DetectVesSeries(b.state);
  DetectSvesSeries(b.state);
  const auto once = b.marks;
  const auto counts = b.counts();
  DetectVesSeries(b.state);
  DetectSvesSeries(b.state);
  EXPECT_EQ(b.marks, once);
  EXPECT_EQ(b.counts(), counts);
}

TEST(SeriesPasses, ArtefactZoneDropsWhatIsPendingAndSkipsItsBeats) {
  MarkStreamBuilder b(6000);
  b.pattern("NVV", kFirst, kSpacing);
  // A zone of 2 s begins at the next beat; the beats inside it are passed over.
  const std::int64_t zoneBeat = kFirst + 3 * kSpacing;
  b.beat(zoneBeat, kCodeNn);
  WriteMarkRecord(b.span(), zoneBeat + 9, kArtefactZone, 2);
  // A 2 s zone is about 256 samples at 7.8 ms, so the VES at 600 and 660 and the beat at 720 fall
  // inside it, while the couplet at 300 and 400 is still pending when the zone begins.
  b.pattern("VVN", zoneBeat + 100, 60);
  b.pattern("NN", zoneBeat + 400, kSpacing);
  DetectVesSeries(b.state);
  EXPECT_TRUE(SeriesCodes(b).empty());
  EXPECT_EQ(b.counts()[kRowVes], 2) << "only the VES before the zone count";
}

TEST(SeriesPasses, RunCountWrapsAfter256) {
  const int run = 300;
  MarkStreamBuilder b(kFirst + kSpacing * (run + 4));
  // Beat 0 is N and VES fill indices 1 to 300; the count wraps after 256 VES, so the written run
  // begins at index 257 with the 44 VES that remain.
  b.pattern("N" + std::string(run, 'V') + "N", kFirst, kSpacing);
  DetectVesSeries(b.state);
  const auto codes = SeriesCodes(b);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes.begin()->first, 257) << "the 257th VES of the run starts the written run";
  EXPECT_EQ(codes.begin()->second, kVTachycardia);
}

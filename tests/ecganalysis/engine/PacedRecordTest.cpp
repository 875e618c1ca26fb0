// A pacemaker patient's record (MIT-BIH record 107, paced) and a record without paced beats (record
// 100), analysed in pacemaker mode: one beat per complex, the paced ones found as pacemaker beats, fusion
// beats too; and the analysis saved and loaded back as the window does, with every beat at its sample
// and every count of paced beats the same.
#include "ecg-score/BeatScoring.h"
#include "ecg-score/FusionBeats.h"
#include "ecg-score/MadePauses.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "mitbih/RecorderConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <utility>

namespace zeph::ecganalysis::test {
namespace {

std::string RepositoryData(const std::string& relative) { return ZEPH_SOURCE_DIR "/tests/data/" + relative; }

std::vector<std::uint8_t> ReadBytes(const std::string& relative) {
  std::ifstream in(RepositoryData(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Engine {
  AnalysisEngineState state;
  BiquadFilter filter;
  AnalysisEngine engine{state, filter};
};

// Two channel-file images opened as a pacemaker patient's, with the pause limit given (tenths of a ms).
std::unique_ptr<Engine> OpenPaced(std::vector<std::uint8_t> channel1, std::vector<std::uint8_t> channel2,
                                  std::int32_t pauseThreshold = RecordOptions{}.pauseThreshold) {
  auto e = std::make_unique<Engine>();
  RecordOptions options;
  options.pacemakerPatient = true;
  options.pauseThreshold = pauseThreshold;
  EXPECT_TRUE(e->engine.OpenFromBuffers(std::move(channel1), std::move(channel2), options).ok);
  return e;
}

// The record of tests/data/<record> opened as a pacemaker patient's.
std::unique_ptr<Engine> OpenPaced(const std::string& record) {
  return OpenPaced(ReadBytes(record + "/ECG11.dat"), ReadBytes(record + "/ECG21.dat"));
}

constexpr std::int32_t kPauseLimit15 = 15000;  // a pause limit of 1.5 s

std::vector<std::pair<std::int32_t, std::uint8_t>> Beats(const AnalysisEngineState& s) {
  std::vector<std::pair<std::int32_t, std::uint8_t>> beats;
  for (std::int32_t i = 0; i < s.N; ++i)
    if (IsBeatCode(s.MarkStream[i])) beats.push_back({i, s.MarkStream[i]});
  return beats;
}

scoring::Score ScoreAgainstReference(const AnalysisEngineState& s, const std::string& record) {
  std::vector<scoring::ScoredBeat> reference, detected;
  for (const auto& b : mitbih::readReferenceBeats(RepositoryData(record + "/reference.txt")))
    reference.push_back({mitbih::positionSeconds(b.position), scoring::ReferenceClass(b.symbol), b.position, b.symbol});
  for (const auto& [at, code] : Beats(s)) {
    const auto type = scoring::DetectedClass(code);
    detected.push_back({mitbih::positionSeconds(at), type, at, static_cast<char>(type)});
  }
  return scoring::ScoreBeats(reference, detected);
}

// The paced record: each complex one beat (QRS +P at or above 97 %, where counting a paced complex two
// or three times gave 48 %), its paced beats found as pacemaker beats. The record without paced beats
// keeps its beats.
TEST(PacedRecord, OneBeatPerComplexAndThePacedOnesArePacemakerBeats) {
  const struct Case {
    const char* record;
    double pacedFoundAsPm;  // -1: the record has no paced beat
  } cases[] = {{"mitdb107", 95.0}, {"mitdb100", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    auto e = OpenPaced(c.record);
    e->engine.RunAnalysis();
    const scoring::Score score = ScoreAgainstReference(e->state, c.record);
    EXPECT_GE(score.qrsSe, 97.0);
    EXPECT_GE(score.qrsPpv, 97.0);
    if (c.pacedFoundAsPm >= 0) EXPECT_GE(score.pmSe, c.pacedFoundAsPm);
    else EXPECT_EQ(score.pacedReference, 0);
  }
}

// The beats (sample and code) within W samples of each of the reference beats `at` (indexes into
// `reference`).
std::vector<std::vector<std::pair<std::int32_t, std::uint8_t>>> BeatsAround(
    const AnalysisEngineState& s, const std::vector<mitbih::ReferenceBeat>& reference,
    const std::vector<std::size_t>& at) {
  std::vector<std::vector<std::pair<std::int32_t, std::uint8_t>>> around;
  for (const std::size_t i : at) {
    const auto r = static_cast<std::int32_t>(reference[i].position);
    around.emplace_back();
    for (std::int32_t k = std::max(0, r - s.W()); k <= std::min(s.N - 1, r + s.W()); ++k)
      if (IsBeatCode(s.MarkStream[k])) around.back().push_back({k, s.MarkStream[k]});
  }
  return around;
}

std::vector<mitbih::ReferenceBeat> Reference(const std::string& record) {
  return mitbih::readReferenceBeats(RepositoryData(record + "/reference.txt"));
}

// Record 107 with fusion beats (MakeFusionBeats: a fifth of the paced complex under a one-sample spike,
// its slope energy under the QRS threshold): each stays the one beat it was, a pacemaker beat on the
// sample the paced beat stood on, so no interval changes. None is dropped with its spike as a spike
// without a complex, which left no beat there and a pause at a pause limit of 1.5 s (under two of the
// record's intervals), nor found as a QRS 13 samples after its spike (the spike taken out, a fifth of the
// complex falls short of what stands before it), which lengthened the interval before it by 100 ms.
TEST(PacedRecord, FusionBeatsStayOneBeatEachAndLeaveNoPause) {
  const auto reference = Reference("mitdb107");
  std::vector<std::uint8_t> channel1 = ReadBytes("mitdb107/ECG11.dat");
  const std::vector<std::size_t> fused = scoring::MakeFusionBeats(channel1, reference);
  ASSERT_GT(fused.size(), 400u);
  auto e = OpenPaced(std::move(channel1), ReadBytes("mitdb107/ECG21.dat"), kPauseLimit15);
  e->engine.RunAnalysis();
  auto unscaled = OpenPaced("mitdb107");
  unscaled->engine.RunAnalysis();

  const auto before = BeatsAround(unscaled->state, reference, fused);
  const auto after = BeatsAround(e->state, reference, fused);
  std::size_t asPm = 0;
  for (std::size_t k = 0; k < fused.size(); ++k) {
    const auto r = reference[fused[k]].position;
    EXPECT_EQ(after[k], before[k]) << "the fusion beat at " << r;
    // The pacemaker beat stands on the spike, within the three samples before the reference beat.
    const auto marks = e->state.MarkStream.begin();
    asPm += std::find(marks + (r - 3), marks + (r + 1), kCodePm) != marks + (r + 1);
  }
  EXPECT_GE(std::count_if(before.begin(), before.end(), [](const auto& beats) { return beats.size() == 1; }),
            static_cast<std::ptrdiff_t>(fused.size()) - 2);
  EXPECT_GE(100.0 * static_cast<double>(asPm) / static_cast<double>(fused.size()), 95.0)
      << asPm << " of " << fused.size() << " as pacemaker beats";
  EXPECT_EQ(e->state.EventRowCount[kRowPause], 0);
  const scoring::Score score = ScoreAgainstReference(e->state, "mitdb107");
  EXPECT_GE(score.qrsSe, 97.0);
  EXPECT_GE(score.qrsPpv, 97.0);
  EXPECT_GE(score.pmSe, 95.0);
}

// Whether a beat stands in [from, to).
bool BeatBetween(const AnalysisEngineState& s, std::int64_t from, std::int64_t to) {
  return std::any_of(s.MarkStream.begin() + from, s.MarkStream.begin() + to, IsBeatCode);
}

// Record 107 with every fourth paced complex taken out of both channels and a one-sample spike left in
// channel 1 (MakeSpikesWithoutCapture), the loss of capture a paced patient's Holter is made to show:
// whatever the spike's size, at most 5 % of the spikes are counted as beats (a beat within 150 ms,
// where the spike's own slope made 40 of them beats at 20 units and 183 at 40), and each leaves its
// interval: no beat from W after the beat before it to W before the beat after it (but where a false
// beat of the unchanged record stands), and a pause at a pause limit of 1.5 s wherever its neighbours
// lie further apart.
TEST(PacedRecord, ASpikeThatCapturedNothingIsNoBeatAndLeavesItsPause) {
  const auto reference = Reference("mitdb107");
  for (const int units : {20, 40}) {
    SCOPED_TRACE(units);
    std::vector<std::uint8_t> channel1 = ReadBytes("mitdb107/ECG11.dat");
    std::vector<std::uint8_t> channel2 = ReadBytes("mitdb107/ECG21.dat");
    const auto uncaptured = scoring::MakeSpikesWithoutCapture(channel1, channel2, reference, units);
    ASSERT_GT(uncaptured.size(), 500u);
    auto e = OpenPaced(std::move(channel1), std::move(channel2), kPauseLimit15);
    e->engine.RunAnalysis();
    const AnalysisEngineState& s = e->state;
    const int w = s.W();
    std::size_t asBeats = 0, intervalsKept = 0, pausesDue = 0;
    for (const std::size_t i : uncaptured) {
      const std::int64_t r = reference[i].position;
      const std::int64_t before = reference[i - 1].position, after = reference[i + 1].position;
      asBeats += BeatBetween(s, r - 19, r + 20);
      intervalsKept += !BeatBetween(s, before + w, after - w);
      pausesDue += static_cast<double>(after - before) * kMsPerSample > 1500.0;
    }
    EXPECT_LE(asBeats * 100, 5 * uncaptured.size()) << asBeats << " of " << uncaptured.size() << " spikes as beats";
    EXPECT_GE(intervalsKept * 100, 95 * uncaptured.size()) << intervalsKept << " intervals kept";
    EXPECT_GE(static_cast<std::size_t>(s.EventRowCount[kRowPause]) * 100, 90 * pausesDue);
  }
}

// The channels of tests/data/<record> changed by `change`, which returns what it made, then analysed
// as a pacemaker patient's: the analysis and what was made.
template <typename Change>
auto Analysed(const std::string& record, Change change) {
  std::vector<std::uint8_t> channel1 = ReadBytes(record + "/ECG11.dat");
  std::vector<std::uint8_t> channel2 = ReadBytes(record + "/ECG21.dat");
  auto made = change(channel1, channel2);
  auto e = OpenPaced(std::move(channel1), std::move(channel2));
  e->engine.RunAnalysis();
  return std::pair{std::move(e), std::move(made)};
}

// Record 107 with every fourth paced complex taken out and a spike left in channel 1 of each of seven
// shapes in turn (a pacemaker pulse, spread by the recorder's filter over one to three samples and
// pointing either way), first at 20 to 40 units (0.4 to 0.75 mV), then each at 80 (1.5 mV): for every
// shape and size, at most 5 % of the spikes are counted as beats, and 95 % of all leave their interval
// (but where a false beat of the unchanged record stands). Taken out only where it was one sample
// standing above both neighbours, two samples of +25 were counted 349 times in 519 and three of
// 15/20/15 332 times; judged without its spike only as a pacemaker beat, while the QRS search found the
// spike's own slope, at 80 units one sample was counted 134 times in 519, two 477 times, three 486
// times.
TEST(PacedRecord, ALossOfCaptureIsShownWhateverItsSpikesShape) {
  using scoring::SpikeShape;
  const std::vector<SpikeShape> shapes = {SpikeShape::One, SpikeShape::Overshoot,   SpikeShape::AfterPotential,
                                          SpikeShape::Two, SpikeShape::Negative,    SpikeShape::TwoNegative,
                                          SpikeShape::Three};
  const std::vector<std::vector<int>> sizes = {{40, 40, 40, 25, 40, 20, 20}, {80, 80, 80, 80, 80, 80, 80}};
  const auto reference = Reference("mitdb107");
  for (const std::vector<int>& units : sizes) {
    std::vector<scoring::SpikeMaking> spikes;
    for (std::size_t k = 0; k < shapes.size(); ++k) spikes.push_back({shapes[k], units[k]});
    const auto [e, uncaptured] = Analysed("mitdb107", [&](std::vector<std::uint8_t>& channel1,
                                                      std::vector<std::uint8_t>& channel2) {
      return scoring::MakeSpikesWithoutCapture(channel1, channel2, reference, spikes);
    });
    ASSERT_GT(uncaptured.size(), 500u);
    const AnalysisEngineState& s = e->state;
    const int w = s.W();
    std::vector<std::size_t> made(spikes.size()), asBeats(spikes.size()), intervalsKept(spikes.size());
    for (std::size_t n = 0; n < uncaptured.size(); ++n) {
      const std::size_t i = uncaptured[n], shape = n % spikes.size();
      const std::int64_t r = reference[i].position;
      ++made[shape];
      asBeats[shape] += BeatBetween(s, r - 19, r + 20);
      intervalsKept[shape] += !BeatBetween(s, reference[i - 1].position + w, reference[i + 1].position - w);
    }
    for (std::size_t shape = 0; shape < spikes.size(); ++shape) {
      SCOPED_TRACE(testing::Message() << "shape " << shape << ", " << spikes[shape].units << " units");
      EXPECT_LE(asBeats[shape] * 100, 5 * made[shape]) << asBeats[shape] << " of " << made[shape] << " spikes as beats";
    }
    const auto all = [](const std::vector<std::size_t>& counts) {
      return std::accumulate(counts.begin(), counts.end(), std::size_t{0});
    };
    EXPECT_GE(all(intervalsKept) * 100, 95 * uncaptured.size()) << all(intervalsKept) << " intervals kept";
  }
}

// A record without paced beats (record 100, whose QRS in channel 1 is three to four samples wide) loses
// no beat to pacemaker mode: the spike search takes many of its narrow R peaks for spikes and drops them
// for want of a complex after them, and taking such a peak out leaves channel 1 under the QRS threshold,
// but channel 2 still shows the complex whole, so the beat stays. Judged on channel 1's slope alone, 57
// of its 2273 beats went (ecg-score --pacemaker); with the complex's size asked on both channels, 4.
TEST(PacedRecord, ANarrowQrsTakenForASpikeKeepsItsBeat) {
  const auto reference = Reference("mitdb100");
  const auto missed = [&](bool paced) {
    auto e = std::make_unique<Engine>();
    RecordOptions options;
    options.pacemakerPatient = paced;
    EXPECT_TRUE(
        e->engine.OpenFromBuffers(ReadBytes("mitdb100/ECG11.dat"), ReadBytes("mitdb100/ECG21.dat"), options).ok);
    e->engine.RunAnalysis();
    std::vector<std::int64_t> positions;
    for (const mitbih::ReferenceBeat& b : reference)
      if (b.position >= 19 && b.position + 20 <= static_cast<std::int64_t>(e->state.MarkStream.size()) &&
          !BeatBetween(e->state, b.position - 19, b.position + 20)) positions.push_back(b.position);
    return positions;
  };
  const std::vector<std::int64_t> withoutPacing = missed(false), withPacing = missed(true);
  for (const std::int64_t r : withPacing)
    EXPECT_NE(std::find(withoutPacing.begin(), withoutPacing.end(), r), withoutPacing.end())
        << "the beat at " << r << " is missed in pacemaker mode only";
}

// Record 107 with pauses made in it (MakePauses: two paced complexes in a row taken out of both
// channels, about 2.5 s), in turn flat, with blocked P waves of 0.2 and 0.3 mV, and with muscle noise
// of 0.1 and 0.2 mV rms: a P wave or noise is no complex, and the pause stands. Where channel 1's
// slope alone made a beat, every pause with P waves of 0.3 mV and all but a few with noise held one.
TEST(PacedRecord, APauseHoldingPWavesOrMuscleNoiseStaysAPause) {
  using scoring::PauseContent;
  const std::vector<scoring::PauseMaking> makings = {{PauseContent::Flat, 0, 1},
                                                     {PauseContent::PWaves, 0.2, 1},
                                                     {PauseContent::PWaves, 0.3, 1},
                                                     {PauseContent::Noise, 0.1, 1},
                                                     {PauseContent::Noise, 0.2, 1}};
  const auto reference = Reference("mitdb107");
  const auto [e, pauses] = Analysed("mitdb107", [&](std::vector<std::uint8_t>& channel1,
                                                    std::vector<std::uint8_t>& channel2) {
    return scoring::MakePauses(channel1, channel2, reference, makings);
  });
  ASSERT_GT(pauses.size(), 40u);
  std::vector<std::size_t> made(makings.size()), kept(makings.size());
  for (const scoring::MadePause& pause : pauses) {
    ++made[pause.making];
    // No beat more than 150 ms (19 samples) from both beats of the pause.
    kept[pause.making] +=
        !BeatBetween(e->state, reference[pause.before].position + 20, reference[pause.after].position - 19);
  }
  for (std::size_t k = 0; k < makings.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "making " << k << ", " << makings[k].mv << " mV");
    EXPECT_GE(kept[k] * 10, 9 * made[k]) << kept[k] << " of " << made[k] << " pauses kept";
  }
}

// Record 217 (paced, with fusion beats and multiform ventricular beats): one complex is one beat. The
// second half of a wide complex or its T wave was a second beat 195 to 398 ms after a real one (90 such
// beats, QRS +P 95.7 %, 97 of the 111 VES called). No beat found within 2 x W of the beat before it is
// without a reference beat of its own, and at least half of the VES called are real.
TEST(PacedRecord, OneComplexIsOneBeat) {
  auto e = OpenPaced("mitdb217");
  e->engine.RunAnalysis();
  const AnalysisEngineState& s = e->state;
  const scoring::Score score = ScoreAgainstReference(s, "mitdb217");
  EXPECT_GE(score.qrsSe, 97.0);
  EXPECT_GE(score.qrsPpv, 97.0);
  EXPECT_GE(2 * score.vebFound, score.vebDetected) << score.vebFound << " of " << score.vebDetected << " VES real";
  std::vector<bool> matched(Beats(s).size());
  for (const scoring::Match& m : score.matches)
    if (m.detected >= 0 && m.reference >= 0) matched[static_cast<std::size_t>(m.detected)] = true;
  const auto beats = Beats(s);
  std::vector<std::int32_t> doubles;
  for (std::size_t k = 1; k < beats.size(); ++k)
    if (beats[k].first - beats[k - 1].first < 2 * s.W() && !matched[k]) doubles.push_back(beats[k].first);
  EXPECT_EQ(doubles, std::vector<std::int32_t>{});
}

// Record 107 with every fourth paced beat a weak fusion beat in both channels (MakeWeakFusionBeats: a
// tenth to three tenths of its height, its complex starting up to 12 samples before its spike, spread):
// missed, each left an interval of two of the rhythm's, a pause at a limit of 1.5 s (129 pauses, QRS
// sensitivity 93 %). Each such interval is searched again before it stands: at most 1 % of the weak
// fusion beats leave a pause, and the QRS figures stay at 97 % or above.
TEST(PacedRecord, AMissedBeatIsSearchedForBeforeItsIntervalStandsAsAPause) {
  const auto reference = Reference("mitdb107");
  std::vector<std::uint8_t> channel1 = ReadBytes("mitdb107/ECG11.dat");
  std::vector<std::uint8_t> channel2 = ReadBytes("mitdb107/ECG21.dat");
  const auto weak = scoring::MakeWeakFusionBeats(channel1, channel2, reference, 1);
  ASSERT_GT(weak.size(), 500u);
  auto e = OpenPaced(std::move(channel1), std::move(channel2), kPauseLimit15);
  e->engine.RunAnalysis();
  EXPECT_LE(static_cast<std::size_t>(e->state.EventRowCount[kRowPause]) * 100, weak.size());
  const scoring::Score score = ScoreAgainstReference(e->state, "mitdb107");
  EXPECT_GE(score.qrsSe, 97.0);
  EXPECT_GE(score.qrsPpv, 97.0);
}

// Record 217 (paced, its paced complexes among fusion, normal and ventricular ones) with every fourth
// paced beat a weak fusion beat (MakeWeakFusionBeats, seeds 1, 2 and 3). The search of long intervals
// finds such a beat's complex after its spike where it looks like the record's own: compared with the
// spike taken out (where the complex starts early, channel 1's spike stands where the record's
// complexes have none), the largest complex of those alike (not only the largest), and one pacemaker
// beat alike enough (a stretch of the record with few paced complexes), and, where the rhythm expects
// the beat, a spike that the spike search did not mark. The weak fusion beats leave at most 8, 6 and 8
// intervals over 1.5 s (without the first three, 13, 12 and 15 of 381 did; without the unmarked spike, 9,
// 7 and 9), and the beats found are real: QRS +P stays at 99 % or above.
TEST(PacedRecord, AWeakFusionBeatIsFoundByItsComplexAfterTheSpike) {
  const auto reference = Reference("mitdb217");
  struct Case {
    unsigned seed;
    std::size_t mostLong15;
  };
  for (const auto [seed, mostLong15] : {Case{1, 8}, Case{2, 6}, Case{3, 8}}) {
    SCOPED_TRACE(seed);
    const auto [e, weak] = Analysed("mitdb217", [&](std::vector<std::uint8_t>& channel1,
                                                    std::vector<std::uint8_t>& channel2) {
      return scoring::MakeWeakFusionBeats(channel1, channel2, reference, seed);
    });
    ASSERT_GT(weak.size(), 300u);
    const auto beats = Beats(e->state);
    std::size_t long15 = 0;
    for (std::size_t k = 1; k < beats.size(); ++k)
      long15 += static_cast<double>(beats[k].first - beats[k - 1].first) * kMsPerSample > 1500.0;
    EXPECT_LE(long15, mostLong15) << long15 << " intervals over 1.5 s, " << weak.size() << " weak fusion beats";
    EXPECT_GE(ScoreAgainstReference(e->state, "mitdb217").qrsPpv, 99.0);
  }
}

// The window's row, the results page's "Stim. No" and paced time, and the overview page (which prints
// the row) count the same pacemaker beats.
void ExpectOneCountOfPacedBeats(const AnalysisEngineState& s) {
  ReportStatistics stats;
  ResetReportStatistics(stats);
  const RhythmState& r = s.Rhythm;
  std::vector<std::uint8_t> marks = s.MarkStream;
  CollectReportStatistics(stats, marks, s.W(), {s.RecordStartHour, s.RecordStartMinute},
                          {r.HrPassMax, r.HrPassMin, r.HrPassSinusMax, r.HrPassSinusMin});
  std::int32_t inRecord = 0;
  for (const auto& [at, code] : Beats(s)) inRecord += code == kCodePm;
  EXPECT_GT(inRecord, 0);
  EXPECT_EQ(stats.PmCount, inRecord) << "every beat stands at W .. N - W";
  EXPECT_EQ(s.EventRowCount[kRowPm], stats.PmCount);
}

// After an edit the window recounts its row: a pacemaker beat the reviewer placed near the record's end
// counts there as on the results page.
TEST(PacedRecord, TheWindowsRowCountsThePacemakerBeatsOfTheReport) {
  Engine e;
  RecordOptions options;
  options.pacemakerPatient = true;
  ASSERT_TRUE(e.engine.OpenFromBuffers(std::vector<std::uint8_t>(20000, 128), std::vector<std::uint8_t>(20000, 128), options).ok);
  const int w = e.state.W();
  for (const std::int32_t at : {w, 10000, e.state.N - w - 1}) {
    std::fill(e.state.MarkStream.begin() + at - w, e.state.MarkStream.begin() + at + w, kFillPm);
    e.state.MarkStream[at] = kCodePm;
  }
  RecountEvents(e.engine, 0, e.state.N, 1);
  ExpectOneCountOfPacedBeats(e.state);
  EXPECT_EQ(e.state.EventRowCount[kRowPm], 3);
}

// Record 107's channels, with weak fusion beats when asked (where the search of long intervals places
// pacemaker and QRS beats).
struct Channels {
  std::vector<std::uint8_t> channel1, channel2;
};
Channels Record107(bool weakFusion) {
  Channels c{ReadBytes("mitdb107/ECG11.dat"), ReadBytes("mitdb107/ECG21.dat")};
  if (weakFusion) scoring::MakeWeakFusionBeats(c.channel1, c.channel2, Reference("mitdb107"), 1);
  return c;
}

// Saved, then loaded onto a fresh open of the record as the window loads its file (the events
// recounted): the same beats at the same samples, no record skipped, the same counts, and saved again
// the same file.
TEST(PacedRecord, SavedAndLoadedGivesTheSameBeatsAndCounts) {
  const struct Case {
    const char* what;
    std::function<Channels()> channels;
  } cases[] = {
      {"mitdb107", [] { return Record107(false); }},
      {"mitdb107 with weak fusion beats", [] { return Record107(true); }},
      {"mitdb100", [] { return Channels{ReadBytes("mitdb100/ECG11.dat"), ReadBytes("mitdb100/ECG21.dat")}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Channels record = c.channels();
    auto analysed = OpenPaced(record.channel1, record.channel2);
    analysed->engine.RunAnalysis();
    ExpectOneCountOfPacedBeats(analysed->state);
    const auto noStrips = [](std::int32_t) { return std::optional<std::int32_t>(); };
    const QByteArray saved = EncodeAnalysisFile(analysed->state.MarkStream, analysed->state.BackupMarkStream, noStrips);

    auto loaded = OpenPaced(std::move(record.channel1), std::move(record.channel2));
    AnalysisEngineState& s = loaded->state;
    for (int row = 0; row < kEventRowCount; ++row) s.ClearRow(row);
    const DecodedAnalysis decoded = DecodeAnalysisFile(saved, s);
    RecountEvents(loaded->engine, 0, s.N, 1);
    s.BackupMarkStream = s.MarkStream;

    EXPECT_EQ(decoded.skippedRecords, 0);
    EXPECT_EQ(decoded.file.frame, AnalysisFileFrame::Whole);
    EXPECT_EQ(Beats(s), Beats(analysed->state));
    EXPECT_EQ(s.EventRowCount, analysed->state.EventRowCount);
    ExpectOneCountOfPacedBeats(s);
    EXPECT_EQ(EncodeAnalysisFile(s.MarkStream, s.BackupMarkStream, noStrips), saved);
  }
}

}  // namespace
}  // namespace zeph::ecganalysis::test

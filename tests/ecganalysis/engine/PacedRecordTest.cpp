// A pacemaker patient's record (MIT-BIH record 107, paced) and a record without paced beats (record
// 100), analysed in pacemaker mode: one beat per complex, the paced ones found as pacemaker beats, fusion
// beats too; and the analysis saved and loaded back as the window does, with every beat at its sample
// and every count of paced beats the same.
#include "ecg-score/BeatScoring.h"
#include "ecg-score/FusionBeats.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/engine/ReportStatistics.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "mitbih/RecorderConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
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

// The record of tests/data/<record> opened as a pacemaker patient's.
std::unique_ptr<Engine> OpenPaced(const std::string& record) {
  auto e = std::make_unique<Engine>();
  RecordOptions options;
  options.pacemakerPatient = true;
  EXPECT_TRUE(e->engine.OpenFromBuffers(ReadBytes(record + "/ECG11.dat"), ReadBytes(record + "/ECG21.dat"), options).ok);
  return e;
}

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

// The number of beats within W samples of each of the reference beats `at` (indexes into `reference`).
std::vector<int> BeatsAround(const AnalysisEngineState& s, const std::vector<mitbih::ReferenceBeat>& reference,
                             const std::vector<std::size_t>& at) {
  std::vector<int> counts;
  for (const std::size_t i : at) {
    const auto r = static_cast<std::int32_t>(reference[i].position);
    int count = 0;
    for (std::int32_t k = std::max(0, r - s.W()); k <= std::min(s.N - 1, r + s.W()); ++k) count += IsBeatCode(s.MarkStream[k]);
    counts.push_back(count);
  }
  return counts;
}

// Record 107 with fusion beats (MakeFusionBeats: a fifth of the paced complex under a one-sample spike,
// its slope energy under the QRS threshold): each stays the one beat it was, a pacemaker beat. None is
// dropped with its spike as a spike without a complex, which left no beat there and a pause at a pause
// limit of 1.5 s (under two of the record's intervals).
TEST(PacedRecord, FusionBeatsStayOneBeatEachAndLeaveNoPause) {
  const auto reference = mitbih::readReferenceBeats(RepositoryData("mitdb107/reference.txt"));
  std::vector<std::uint8_t> channel1 = ReadBytes("mitdb107/ECG11.dat");
  const std::vector<std::size_t> fused = scoring::MakeFusionBeats(channel1, reference);
  ASSERT_GT(fused.size(), 400u);
  RecordOptions options;
  options.pacemakerPatient = true;
  options.pauseThreshold = 15000;
  Engine e;
  ASSERT_TRUE(e.engine.OpenFromBuffers(std::move(channel1), ReadBytes("mitdb107/ECG21.dat"), options).ok);
  e.engine.RunAnalysis();
  auto unscaled = OpenPaced("mitdb107");
  unscaled->engine.RunAnalysis();

  const std::vector<int> before = BeatsAround(unscaled->state, reference, fused);
  const std::vector<int> after = BeatsAround(e.state, reference, fused);
  std::size_t asPm = 0;
  for (std::size_t k = 0; k < fused.size(); ++k) {
    const auto r = reference[fused[k]].position;
    EXPECT_EQ(after[k], before[k]) << "the fusion beat at " << r;
    // The pacemaker beat stands on the spike, within the three samples before the reference beat.
    const auto marks = e.state.MarkStream.begin();
    asPm += std::find(marks + (r - 3), marks + (r + 1), kCodePm) != marks + (r + 1);
  }
  EXPECT_GE(std::count(before.begin(), before.end(), 1), static_cast<std::ptrdiff_t>(fused.size()) - 2);
  EXPECT_GE(100.0 * static_cast<double>(asPm) / static_cast<double>(fused.size()), 95.0)
      << asPm << " of " << fused.size() << " as pacemaker beats";
  EXPECT_EQ(e.state.EventRowCount[kRowPause], 0);
  const scoring::Score score = ScoreAgainstReference(e.state, "mitdb107");
  EXPECT_GE(score.qrsSe, 97.0);
  EXPECT_GE(score.qrsPpv, 97.0);
  EXPECT_GE(score.pmSe, 95.0);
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

// Saved, then loaded onto a fresh open of the record as the window loads its file (the events
// recounted): the same beats at the same samples, no record skipped, the same counts, and saved again
// the same file.
TEST(PacedRecord, SavedAndLoadedGivesTheSameBeatsAndCounts) {
  for (const char* record : {"mitdb107", "mitdb100"}) {
    SCOPED_TRACE(record);
    auto analysed = OpenPaced(record);
    analysed->engine.RunAnalysis();
    ExpectOneCountOfPacedBeats(analysed->state);
    const auto noStrips = [](std::int32_t) { return std::optional<std::int32_t>(); };
    const QByteArray saved = EncodeAnalysisFile(analysed->state.MarkStream, analysed->state.BackupMarkStream, noStrips);

    auto loaded = OpenPaced(record);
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

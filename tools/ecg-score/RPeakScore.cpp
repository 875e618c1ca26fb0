/*
 * Scores the --rpeak mode. It reads one channel and its reference beats, either converted from an
 * MIT-BIH record or taken from a channel file and a reference list. It then runs the R-peak pass
 * once through ComputeRrSeries and scores two detectors against the same reference: the pass's
 * non-zero event marks and the delineation's R positions. WantsRPeakMode picks this mode from
 * argv, and parse then checks the arguments, turning a folder into its first channel and
 * reference. The exit status is 1 on a read failure, a non-ECG channel or a missed --require-qrs
 * threshold.
 */
#include "ecg-score/RPeakScore.h"

#include "ecg-score/BeatScoring.h"
#include "ecg-score/ChannelFolder.h"
#include "ecg-score/EcgScoreUsage.h"
#include "eventreview/core/Delineation.h"
#include "eventreview/core/RPeakPass.h"
#include "mitbih/RecorderConversion.h"
#include "usage/CommandLine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zeph::scoring {

namespace {

// After parse, only one of record and channel is set. requireQrs stays -1 when no threshold is
// given, and RunRPeakMode reads that as no check.
struct Options {
  std::string record, channel, reference;
  bool misses = false;
  double requireQrs = -1;
};

Options parse(int argc, char** argv) {
  const tools::CommandLine line(argc, argv, {"ecg-score", kEcgScoreUsage},
                                {{"--rpeak", 0}, {"--channel", 1}, {"--reference", 1}, {"--misses", 0},
                                 {"--require-qrs", 1}},
                                0, 1);
  Options o;
  if (!line.arguments().empty()) o.record = line.arguments().front();
  o.channel = line.text("--channel");
  o.reference = line.text("--reference");
  o.misses = line.has("--misses");
  // Bounded to 0..100 percent, with the current -1 as the fallback.
  o.requireQrs = line.number("--require-qrs", o.requireQrs, 0, 100);
  // Exactly one source is allowed: giving both or neither is refused.
  if (o.record.empty() == o.channel.empty()) line.refuse("give either a record, a folder or --channel");
  // A folder replaces the record with its first channel file and its reference list. The record is
  // cleared so that RunRPeakMode takes the channel-file path instead of the MIT-BIH reader.
  if (const auto folder = ChannelFolderOf(o.record)) {
    if (folder->reference.empty()) line.refuse(o.record + " holds no " + kReferenceFile);
    o.channel = folder->channel1;
    o.reference = folder->reference;
    o.record.clear();
  }
  if (!o.channel.empty() && o.reference.empty()) line.refuse("--channel needs --reference");
  return o;
}

// Each position becomes an N beat with its sample position and its time in seconds, because only
// QRS detection is scored here.
std::vector<ScoredBeat> Detected(const std::vector<std::int32_t>& positions) {
  std::vector<ScoredBeat> beats;
  for (std::int32_t p : positions) beats.push_back({mitbih::positionSeconds(p), BeatClass::N, p, 'N'});
  return beats;
}

// Missed beats that followed the previous reference beat by less than two half windows and a sample:
// the R-peak pass cannot take a peak that soon after the last one.
long MissesAfterShortRr(const Score& score, const std::vector<ScoredBeat>& ref, std::int64_t shortest) {
  // The check m.reference > 0 skips the first reference beat, which has no earlier beat to measure
  // from.
  long n = 0;
  for (const Match& m : score.matches)
    if (m.detected < 0 && m.reference > 0 && ref[m.reference].position - ref[m.reference - 1].position < shortest) ++n;
  return n;
}

void printScore(const char* name, const Score& s) {
  std::printf("%s: qrs_se=%.2f qrs_ppv=%.2f tp=%ld fn=%ld fp=%ld", name, s.qrsSe, s.qrsPpv, s.tp, s.fn, s.fp);
}

}  // namespace

// Every argument is scanned, not only the first, so --rpeak may stand anywhere and the mode can be
// chosen before either parser runs.
bool WantsRPeakMode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--rpeak") return true;
  return false;
}

int RunRPeakMode(int argc, char** argv) {
  const Options o = parse(argc, argv);
  std::vector<std::uint8_t> image;
  std::vector<mitbih::ReferenceBeat> reference;
  try {
    if (!o.record.empty()) {
      auto converted = mitbih::convertToRecorder(mitbih::readRecord(o.record));
      image = std::move(converted.channel1);
      reference = std::move(converted.beats);
    } else {
      image = mitbih::readFileBytes(o.channel);
      reference = mitbih::readReferenceBeats(o.reference);
    }
  } catch (const mitbih::MitBihError& e) {
    std::fprintf(stderr, "ecg-score: %s\n", e.what());
    return 1;
  }

  eventreview::RPeakState state;
  // The timing covers only ComputeRrSeries, not reading or scoring.
  const auto started = std::chrono::steady_clock::now();
  if (!eventreview::ComputeRrSeries(state, image, std::nullopt, 40)) {
    std::fprintf(stderr, "ecg-score: the channel is no ECG channel\n");
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::vector<std::int32_t> peaks;
  // EventMarks runs parallel to the image, so the index of each non-zero mark is a peak's sample
  // position.
  for (std::size_t i = 0; i < state.EventMarks.size(); ++i)
    if (state.EventMarks[i] != 0) peaks.push_back(static_cast<std::int32_t>(i));
  std::vector<ScoredBeat> ref;
  for (const auto& b : reference) ref.push_back({mitbih::positionSeconds(b.position), ReferenceClass(b.symbol), b.position, b.symbol});

  // With a half window of 32 samples (a quarter second at 128 per second), the shortest interval
  // the pass can take is 65 samples, about 508 ms. Misses after a shorter reference interval are
  // counted separately.
  const std::int64_t shortest = 2 * 32 + 1;  // 2w + 1 at 128 samples per second
  const Score pass = ScoreBeats(ref, Detected(peaks));
  printScore("rpeak", pass);
  std::printf(" fn_after_short_rr=%ld seconds=%.3f\n", MissesAfterShortRr(pass, ref, shortest), seconds);
  // The delineation's R positions are scored against the same reference, so the two printed lines
  // compare directly.
  const Score delineation = ScoreBeats(ref, Detected(state.Delineation.RPosition));
  printScore("delineation", delineation);
  std::printf(" mean_hr=%d mean_rr=%d mean_qrs=%d mean_qt=%d mean_pq=%d\n", state.Delineation.MeanHr,
              state.Delineation.MeanRr, state.Delineation.MeanQrs, state.Delineation.MeanQt, state.Delineation.MeanPq);
  // Misses and false beats are listed from the R-peak pass's matches only, not from the
  // delineation's.
  if (o.misses) {
    const auto detected = Detected(peaks);
    for (const Match& m : pass.matches) {
      if (m.detected < 0)
        std::printf("miss %.3f s position %lld reference %c\n", ref[m.reference].seconds,
                    static_cast<long long>(ref[m.reference].position), ref[m.reference].label);
      else if (m.reference < 0)
        std::printf("false %.3f s position %lld\n", detected[m.detected].seconds,
                    static_cast<long long>(detected[m.detected].position));
    }
  }
  // Only the R-peak pass is held to the threshold; the delineation's score never changes the exit
  // status.
  if (o.requireQrs >= 0 && (pass.qrsSe < o.requireQrs || pass.qrsPpv < o.requireQrs)) {
    std::fprintf(stderr, "ecg-score: R-peak pass QRS Se or +P below %.2f %%\n", o.requireQrs);
    return 1;
  }
  return 0;
}

}  // namespace zeph::scoring

// ecg-score: the ECG analysis engine on a record of the MIT-BIH format, on a folder of channel files
// or on a pair of channel files, with the beat-by-beat score against the reference beats. It warns on
// stderr when the normal beats' QRS on channel 2 is mostly upright: the VES detection expects it
// negative. The usage text (EcgScoreUsage.h) names every option; --rpeak is RPeakScore.h's mode.
#include "ecg-score/BeatScoring.h"
#include "ecg-score/ChannelFolder.h"
#include "ecg-score/EcgScoreUsage.h"
#include "ecg-score/FusionBeats.h"
#include "ecg-score/LeadPolarity.h"
#include "ecg-score/MadePauses.h"
#include "ecg-score/RPeakScore.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/ByteScan.h"
#include "mitbih/RecorderConversion.h"
#include "usage/CommandLine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zeph;

// Parsed command line: the source, the output files, at most one change made to the record before
// analysis, and the pass limits.
struct Options {
  std::string record;
  std::string channel1, channel2;
  std::string reference, beatsFile, marksFile, writeChannels;
  bool pacemaker = false;
  bool fusion = false;
  bool misses = false;
  int noCapture = 0;  // the spike's units; 0: the complexes stay
  scoring::SpikeShape spikeShape = scoring::SpikeShape::One;
  std::optional<scoring::PauseMaking> pauses;
  long weakFusion = -1;  // the seed; -1: none
  // Handed to the engine as the SVE limit, from 1 to 100.
  int sve = 65;
  // Both requirements are percentages from 0 to 100. -1 means nothing is required.
  double requireQrs = -1;
  double requireVeb = -1;
};

scoring::SpikeShape spikeShapeOf(const tools::CommandLine& line, const std::string& text) {
  using scoring::SpikeShape;
  // The names offered to choiceOf come from this same table, and the chosen name is looked up in
  // it again.
  const std::vector<std::pair<std::string, SpikeShape>> shapes = {
      {"one", SpikeShape::One},           {"overshoot", SpikeShape::Overshoot},
      {"after-potential", SpikeShape::AfterPotential}, {"two", SpikeShape::Two},
      {"negative", SpikeShape::Negative}, {"two-negative", SpikeShape::TwoNegative},
      {"three", SpikeShape::Three}};
  std::vector<std::string> names;
  for (const auto& [name, shape] : shapes) names.push_back(name);
  const std::string chosen = line.choiceOf(text, "--spike-shape", names);
  return std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.first == chosen; })->second;
}

// "flat", "p-waves:MV" or "noise:MV".
scoring::PauseMaking pauseMakingOf(const tools::CommandLine& line, const std::string& text) {
  // Splits "kind:level" at the first colon. "flat" must come alone, while "p-waves" and "noise"
  // need a level from 0.001 to 5 mV. For example, "noise:0.2" gives Noise at 0.2 mV.
  const auto colon = text.find(':');
  const std::string kind = line.choiceOf(text.substr(0, colon), "the kind of --pauses", {"flat", "p-waves", "noise"});
  scoring::PauseMaking making;
  if (kind == "flat") {
    if (colon != std::string::npos) line.refuse("--pauses flat takes no level");
    return making;
  }
  if (colon == std::string::npos) line.refuse("--pauses " + kind + " needs its level in mV: " + kind + ":MV");
  making.content = kind == "p-waves" ? scoring::PauseContent::PWaves : scoring::PauseContent::Noise;
  making.mv = line.numberOf(text.substr(colon + 1), "the level of --pauses", 0.001, 5);
  return making;
}

Options parse(int argc, char** argv) {
  // Each option is listed with how many values it takes. --channels takes two, and at most one
  // positional argument is allowed.
  const tools::CommandLine line(argc, argv, {"ecg-score", scoring::kEcgScoreUsage},
                                {{"--channels", 2}, {"--pacemaker", 0}, {"--fusion", 0}, {"--weak-fusion", 1},
                                 {"--no-capture", 1}, {"--spike-shape", 1}, {"--pauses", 1}, {"--misses", 0}, {"--sve", 1}, {"--reference", 1},
                                 {"--beats", 1}, {"--marks", 1}, {"--write-channels", 1}, {"--require-qrs", 1},
                                 {"--require-veb", 1}},
                                0, 1);
  Options o;
  if (!line.arguments().empty()) o.record = line.arguments().front();
  if (const auto channels = line.values("--channels"); !channels.empty()) {
    o.channel1 = channels[0];
    o.channel2 = channels[1];
  }
  o.pacemaker = line.has("--pacemaker");
  o.fusion = line.has("--fusion");
  o.misses = line.has("--misses");
  // A missing option takes the given default. The other two numbers are the allowed range, so
  // --weak-fusion accepts any 32-bit unsigned seed.
  o.noCapture = static_cast<int>(line.integer("--no-capture", 0, 1, 255));
  o.weakFusion = line.integer("--weak-fusion", -1, 0, 4294967295L);
  if (line.has("--spike-shape")) {
    if (o.noCapture == 0) line.refuse("--spike-shape needs --no-capture");
    o.spikeShape = spikeShapeOf(line, line.text("--spike-shape"));
  }
  if (line.has("--pauses")) o.pauses = pauseMakingOf(line, line.text("--pauses"));
  o.sve = static_cast<int>(line.integer("--sve", o.sve, 1, 100));
  o.reference = line.text("--reference");
  o.beatsFile = line.text("--beats");
  o.marksFile = line.text("--marks");
  o.writeChannels = line.text("--write-channels");
  o.requireQrs = line.number("--require-qrs", o.requireQrs, 0, 100);
  o.requireVeb = line.number("--require-veb", o.requireVeb, 0, 100);
  // Exactly one source is required: the positional argument or --channels, never both or neither.
  if (o.record.empty() == o.channel1.empty()) line.refuse("give either a record, a folder or --channels");
  // A positional argument that is a folder becomes a channel pair. Its reference.txt path, empty
  // when the file is absent, replaces any --reference. The record is cleared so that later code
  // reads it as channel files.
  if (const auto folder = scoring::ChannelFolderOf(o.record)) {
    if (!o.writeChannels.empty()) line.refuse("--write-channels needs a record, not a folder");
    o.channel1 = folder->channel1;
    o.channel2 = folder->channel2;
    o.reference = folder->reference;
    o.record.clear();
  }
  // A record brings its reference beats, a folder its reference.txt.
  const int changes = o.fusion + (o.noCapture > 0) + (o.weakFusion >= 0) + o.pauses.has_value();
  if (changes > 1) line.refuse("give one of --fusion, --weak-fusion, --no-capture and --pauses");
  // Only used in the message. When exactly one change is given, this names that change.
  const char* change = o.fusion              ? "--fusion"
                       : o.weakFusion >= 0   ? "--weak-fusion"
                       : o.pauses.has_value() ? "--pauses"
                                              : "--no-capture";
  // A record always brings its reference beats, so only a channel pair without a reference is
  // refused here.
  if (changes > 0 && o.record.empty() && o.reference.empty())
    line.refuse(std::string(change) +
                " needs the reference beats: a record, a folder with reference.txt, or --reference");
  return o;
}

// A file that cannot be read ends the program with status 1.
std::vector<std::uint8_t> readBytes(const std::string& path) {
  try {
    return mitbih::readFileBytes(path);
  } catch (const mitbih::MitBihError& e) {
    std::fprintf(stderr, "ecg-score: %s\n", e.what());
    std::exit(1);
  }
}

std::vector<mitbih::ReferenceBeat> readReference(const std::string& path) {
  try {
    return mitbih::readReferenceBeats(path);
  } catch (const mitbih::MitBihError& e) {
    std::fprintf(stderr, "ecg-score: %s\n", e.what());
    std::exit(1);
  }
}

// Counts the QRS direction of normal beats on channel 2 from the engine's samples and marks. It
// prints only when most of them point up.
void warnOfUprightChannel2(const ecganalysis::AnalysisEngineState& state) {
  const auto polarity = scoring::CountQrsPolarity(state.ChannelSamples(2), state.MarkStream);
  if (!polarity.mostlyUpright()) return;
  std::fprintf(stderr,
               "ecg-score: warning: channel 2's QRS is upright in %ld of %ld normal beats; the VES detection "
               "expects channel 2 with a negative QRS (such as V1) and may take normal beats for VES\n",
               polarity.upright, polarity.upright + polarity.negative);
}

void writeReference(const std::string& path, const std::vector<mitbih::ReferenceBeat>& beats) {
  std::string text;
  // One line per beat: the sample position and the reference symbol.
  for (const auto& b : beats) text += std::to_string(b.position) + " " + b.symbol + "\n";
  mitbih::writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The reference beats at `indexes` (ascending) taken out of `reference`; returns their positions.
std::vector<std::int64_t> takeOut(std::vector<mitbih::ReferenceBeat>& reference,
                                  const std::vector<std::size_t>& indexes) {
  // Positions are taken before erasing. Erasing runs backwards so that the earlier indexes still
  // point at the right beats; {2, 5} erases 5 first, then 2.
  std::vector<std::int64_t> positions;
  for (const std::size_t k : indexes) positions.push_back(reference[k].position);
  for (auto k = indexes.rbegin(); k != indexes.rend(); ++k)
    reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(*k));
  return positions;
}

// How many of `positions` have a detected beat within the scoring window (150 ms).
long countedAsBeats(const std::vector<scoring::ScoredBeat>& detected, const std::vector<std::int64_t>& positions) {
  long counted = 0;
  for (const std::int64_t p : positions) {
    const double at = mitbih::positionSeconds(p);
    counted += std::any_of(detected.begin(), detected.end(),
                           [at](const scoring::ScoredBeat& d) { return std::fabs(d.seconds - at) <= 0.150; });
  }
  return counted;
}

// How many of the reference beats `indexes` the scoring matched with a pacemaker beat.
long foundAsPacemakerBeats(const scoring::Score& score, const std::vector<scoring::ScoredBeat>& detected,
                           const std::vector<std::size_t>& indexes) {
  long found = 0;
  for (const std::size_t k : indexes) {
    const int d = score.matches[k].detected;
    found += d >= 0 && detected[static_cast<std::size_t>(d)].type == scoring::BeatClass::Q;
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  // The --rpeak mode is handled before the usual parsing runs.
  if (scoring::WantsRPeakMode(argc, argv)) return scoring::RunRPeakMode(argc, argv);
  const Options o = parse(argc, argv);
  std::vector<std::uint8_t> ch1, ch2;
  std::vector<mitbih::ReferenceBeat> reference;
  bool haveReference = false;
  try {
    if (!o.record.empty()) {
      mitbih::ConversionOptions conversion;
      conversion.pacemaker = o.pacemaker;
      auto converted = mitbih::convertToRecorder(mitbih::readRecord(o.record), conversion);
      ch1 = std::move(converted.channel1);
      ch2 = std::move(converted.channel2);
      reference = std::move(converted.beats);
      haveReference = true;
      if (!o.writeChannels.empty()) {
        // Writes the converted channels and reference in the folder form that ChannelFolderOf
        // reads back.
        mitbih::writeFileAtomically(o.writeChannels + "/" + scoring::kChannel1File, ch1);
        mitbih::writeFileAtomically(o.writeChannels + "/" + scoring::kChannel2File, ch2);
        writeReference(o.writeChannels + "/" + scoring::kReferenceFile, reference);
      }
    } else {
      ch1 = readBytes(o.channel1);
      ch2 = readBytes(o.channel2);
      if (!o.reference.empty()) {
        reference = readReference(o.reference);
        haveReference = true;
      }
    }
  } catch (const mitbih::MitBihError& e) {
    std::fprintf(stderr, "ecg-score: %s\n", e.what());
    return 1;
  }

  // The options allow at most one of the changes below, so the reference is altered at most once.
  const std::vector<std::size_t> fused =
      o.fusion ? scoring::MakeFusionBeats(ch1, reference) : std::vector<std::size_t>{};
  if (o.weakFusion >= 0) scoring::MakeWeakFusionBeats(ch1, ch2, reference, static_cast<unsigned>(o.weakFusion));
  // Spikes that captured nothing: their beats leave the reference.
  const std::vector<std::int64_t> uncaptured =
      o.noCapture > 0
          ? takeOut(reference, scoring::MakeSpikesWithoutCapture(ch1, ch2, reference, o.noCapture, o.spikeShape))
          : std::vector<std::int64_t>{};
  // Pauses made: their beats leave the reference; the beats on either side are kept by position.
  std::vector<std::pair<std::int64_t, std::int64_t>> pauses;
  if (o.pauses) {
    const auto made = scoring::MakePauses(ch1, ch2, reference, {*o.pauses});
    // The positions on either side are saved before takeOut shifts the indexes that MakePauses
    // returned.
    for (const auto& p : made) pauses.push_back({reference[p.before].position, reference[p.after].position});
    takeOut(reference, scoring::PausedBeats(made));
  }

  ecganalysis::AnalysisEngineState state;
  ecganalysis::BiquadFilter filter;
  ecganalysis::AnalysisEngine engine(state, filter);
  ecganalysis::RecordOptions options;
  options.pacemakerPatient = o.pacemaker;
  options.sveLimit = o.sve;
  // The channels are moved into the engine and are not used after this.
  const auto opened = engine.OpenFromBuffers(std::move(ch1), std::move(ch2), options);
  if (!opened.ok) {
    std::fprintf(stderr, "ecg-score: %s\n", opened.message.c_str());
    return 1;
  }
  // The time measured covers only the analysis.
  const auto started = std::chrono::steady_clock::now();
  engine.RunAnalysis();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  warnOfUprightChannel2(state);

  const auto& marks = state.MarkStream;
  std::vector<scoring::ScoredBeat> detected;
  std::string beatList;
  const std::int64_t n = state.N;
  // NextHit jumps from one sample that carries a beat code to the next. The sample index becomes
  // both the position and, through positionSeconds, the time.
  for (std::int64_t i = ecganalysis::NextHit(marks.data(), 0, n, ecganalysis::BeatCodeLanes); i < n;
       i = ecganalysis::NextHit(marks.data(), i + 1, n, ecganalysis::BeatCodeLanes)) {
    const auto m = marks[i];
    const auto type = scoring::DetectedClass(m);
    // The detection's label is the letter of its class, which the false-beat lines below print.
    detected.push_back({mitbih::positionSeconds(i), type, i, static_cast<char>(type)});
    if (!o.beatsFile.empty()) beatList += std::to_string(i) + " " + std::to_string(m) + "\n";
  }
  try {
    if (!o.marksFile.empty()) mitbih::writeFileAtomically(o.marksFile, marks);
    // A --beats value of "-" sends the list to stdout instead of a file.
    if (o.beatsFile == "-") std::fputs(beatList.c_str(), stdout);
    else if (!o.beatsFile.empty())
      mitbih::writeFileAtomically(o.beatsFile, std::vector<std::uint8_t>(beatList.begin(), beatList.end()));
  } catch (const mitbih::MitBihError& e) {
    std::fprintf(stderr, "ecg-score: %s\n", e.what());
    return 1;
  }

  // Without reference beats only the count and the time can be reported.
  if (!haveReference) {
    std::printf("beats=%zu seconds=%.3f\n", detected.size(), seconds);
    return 0;
  }
  std::vector<scoring::ScoredBeat> ref;
  for (const auto& b : reference)
    ref.push_back({mitbih::positionSeconds(b.position), scoring::ReferenceClass(b.symbol), b.position, b.symbol});
  const auto score = scoring::ScoreBeats(ref, detected);
  // The interval limit of 1500 ms and the pause limit of 1.5 s are the same, given in different
  // units.
  const auto intervals = scoring::MeasureIntervals(detected, ecganalysis::kMsPerSample, 1500);
  const auto referencePauses = scoring::MeasurePauses(ref, detected, 1.5);
  std::printf("%s rr_max_ms=%.1f rr_over_1500ms=%ld ref_over_1500ms=%ld ref_over_1500ms_hidden=%ld seconds=%.3f\n",
              scoring::FormatScore(score).c_str(), intervals.longestMs, intervals.over, referencePauses.total,
              referencePauses.hidden, seconds);
  if (o.noCapture > 0)
    std::printf("no_capture=%zu as_beats=%ld\n", uncaptured.size(), countedAsBeats(detected, uncaptured));
  if (o.fusion) std::printf("fusion=%zu as_pm=%ld\n", fused.size(), foundAsPacemakerBeats(score, detected, fused));
  if (o.pauses) {
    long kept = 0, inside = 0;
    // A made pause is kept when no detection falls inside it. `inside` counts all the beats that
    // fell inside.
    for (const auto& [from, to] : pauses) {
      const long beats = scoring::BeatsInside(detected, mitbih::positionSeconds(from), mitbih::positionSeconds(to));
      kept += beats == 0;
      inside += beats;
    }
    std::printf("pauses=%zu kept=%ld beats_inside=%ld\n", pauses.size(), kept, inside);
  }
  if (o.misses) {
    for (const auto& m : score.matches) {
      if (m.detected < 0)
        std::printf("miss %.3f s position %lld reference %c\n", ref[m.reference].seconds,
                    static_cast<long long>(ref[m.reference].position), ref[m.reference].label);
      else if (m.reference < 0)
        std::printf("false %.3f s position %lld code %c\n", detected[m.detected].seconds,
                    static_cast<long long>(detected[m.detected].position), detected[m.detected].label);
    }
  }
  // An n/a share is -1, so it fails any requirement. A record with no reference beats fails
  // --require-qrs.
  if (o.requireQrs >= 0 && (score.qrsSe < o.requireQrs || score.qrsPpv < o.requireQrs)) {
    std::fprintf(stderr, "ecg-score: QRS Se or +P below %.2f %%\n", o.requireQrs);
    return 1;
  }
  // n/a (no ventricular beat on either side) counts as below: the demand was for VEB found.
  if (o.requireVeb >= 0 && (score.vebSe < o.requireVeb || score.vebPpv < o.requireVeb)) {
    std::fprintf(stderr, "ecg-score: VEB Se or +P below %.2f %%\n", o.requireVeb);
    return 1;
  }
  return 0;
}

#pragma once
// The ECG analysis engine: opens a two-channel record and runs the analysis phases (pacemaker and
// QRS detection, dominant templates, SVES classification, VES detection) into the mark stream.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/engine/AnalysisFilter.h"
#include "recorder/formats/ChannelHeader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeph::ecganalysis {

// Receives the progress of a run: the bar's maximum, its steps and the status texts.
class AnalysisProgress {
 public:
  virtual ~AnalysisProgress() = default;
  virtual void Start(int maximum) { (void)maximum; }
  virtual void Step() {}
  virtual void Status(const std::string& text) { (void)text; }
  virtual void Finish() {}
};

struct RecordOptions {
  bool pacemakerPatient = false;
  int sveLimit = 65;          // percent
  int tachycardiaLimit = 120;  // bpm
  int bradycardiaLimit = 50;   // bpm
  std::int32_t pauseThreshold = 20000;  // the pause limit in tenths of a millisecond
  int rowWidth = 1000;        // overview columns shown (the first overview row's width in pixels)
  int densityColumns = 3000;  // columns kept per overview row (the screen width)
};

struct OpenResult {
  bool ok = false;
  std::string message;  // why the record cannot be analysed; empty when ok
};

// The VES candidate rule: five or more of the six criteria flags, or exactly four when the shape
// fits the band (flag 0x01 clear) and the beat is more than twice as wide as the template.
bool IsVesCandidate(unsigned flags, int width, int templateWidth);

// The shortest record the engine opens: the channel header, whose clock bytes the open reads. Every
// pass keeps inside the record's buffers from there on, so no further length is asked for.
constexpr std::int32_t kMinimumRecordSamples = zeph::recorder::kEcgChannelHeaderSize;

// What scoring a channel's beats against its sinus template found: the VES candidates (their beat
// samples, in order) and the last beat scored, from which a following call measures prematurity.
struct VesScoring {
  std::vector<std::int32_t> candidates;
  std::int32_t lastScored = 0;
};

class AnalysisEngine {
 public:
  // `filter` is the program-wide two-section filter; each run starts it from zero.
  AnalysisEngine(AnalysisEngineState& state, BiquadFilter& filter) : s_(state), filter_(filter) {}

  // Reads "ECG11.dat" and "ECG21.dat" of the folder; the result says whether a record is loaded.
  OpenResult OpenFromFolder(const std::string& watchFolder, const RecordOptions& options);
  // The same from two whole channel-file images (headers included).
  OpenResult OpenFromBuffers(std::vector<std::uint8_t> channel1, std::vector<std::uint8_t> channel2,
                             const RecordOptions& options);

  // The whole analysis of the loaded record; does nothing without a record.
  void RunAnalysis(AnalysisProgress* progress = nullptr);

  // The phases, in the order of a run. DetectPmBeats returns the delays the filter holds after it,
  // from which DetectQrs's filterings start for a pacemaker patient; otherwise they start from a
  // settled filter (zero delays).
  BiquadState DetectPmBeats();
  void DetectQrs(const BiquadState& filterStart = {});
  void ClassifySves(std::int32_t from, std::int32_t to);
  void BuildDominantTemplate(int channel, int kind);  // kind 0 sinus, 1 VES candidates
  // Both channels' templates of the kind, counted side by side and taken as channel 1's, then 2's.
  void BuildDominantTemplates(int kind);
  void FindVesCandidates();
  void ScoreVesCandidates(int channel);
  // Both channels, as ScoreVesCandidates(1) and then (2), scored side by side, each in `piecesEach`
  // stretches of the record at once.
  void ScoreVesCandidatesOfBothChannels(int piecesEach);
  void MatchVesTemplate(int channel);
  void MarkVes();

  // Parts of the phases, open for tests.
  std::uint8_t DetectionThreshold(int channel, std::int32_t end, std::int32_t start, bool reverse);
  void BeatSearch(int channel);
  void SecondaryPass();
  // For a pacemaker patient: a pacemaker beat starts a complex when channel 1's QRS energy (its spike
  // taken out, JudgeSpike) from 4 to W samples after the spike reaches the QRS threshold, or, for a
  // smaller complex such as a fusion beat's, a ninth of the record's usual complex energy (a third of
  // its slope) and more than anything in the band of the 170 ms before the spike; and when that complex
  // looks like the record's clear complexes (those at the threshold) around it (LooksLikeOwnComplexes).
  // A beat without one (no capture, noise, a spike on a T wave, one in a refractory period, a complex
  // of another shape) goes, into SpikesWithoutComplex, and the QRS search may find a beat there. A spike
  // the spike search set aside in the complex of a mark that goes is judged in its turn where its beat
  // stands on it, 2 x W from every pacemaker beat kept.
  void DropPmBeatsWithoutComplex();
  // For a pacemaker patient, after the QRS search of both channels: a beat whose complex is only a
  // spike dropped above is no beat. A QRS beat placed on such a spike or within 125 ms after it goes,
  // and the spike leaves channel 1's slope energy (the search of long intervals reads it), where with
  // the spike taken out channel 1's slope stays under the QRS threshold and the complex does not look
  // like the record's own (OnlyTheSpike). A narrow QRS whose peak the spike search took for a spike
  // keeps its beat: channel 2 still shows it whole.
  void DropSpikeOnlyBeats();
  // For a pacemaker patient, after the QRS search: a dropped spike whose complex reaches the floor but
  // failed the tests above, and which the QRS search then found as the one beat from W before the
  // spike to 2 x W after it, placed on the spike or within 125 ms after it, is that complex's pacemaker
  // beat: the beat moves onto the spike.
  void ConfirmDroppedSpikes();
  // For a pacemaker patient, after the QRS search: one complex is one beat. A beat that follows the beat
  // before it within 2 x W (390 ms, the span the analysis gives a paced complex's QRS and T wave), is no
  // steeper than it in either channel's QRS band and does not repeat its complex in channel 1 is that
  // beat's own end, the second half of a wide complex or its T wave: it goes (EndOfComplex).
  void MergeComplexEnds();
  // For a pacemaker patient, after the QRS search: a beat missed in a steady rhythm leaves an interval
  // that reads as a pause. An interval over one and a half times the rhythm's (the median of the 8
  // intervals before it, at first the record's) is searched again, from half the rhythm's interval (at
  // least 2 x W) after its first beat to as much before its last, and a beat is added there only where
  // a complex looks like the record's own beats around the interval on both channels. A spike of a
  // dropped pacemaker beat there whose complex, from kLateComplexFrom after it, reaches half the floor
  // and looks like them in shape (the spike taken out) becomes a pacemaker beat, the largest such
  // complex first. Else channel 1's steepest complex within W of where the rhythm expects the beat
  // becomes a QRS beat when it reaches the floor and looks like them in shape and size (no spike
  // before it tells a paced complex; a P wave or a T wave may have a complex's shape, not its size).
  // Where neither is found, the interval stands: a spike without a complex after it is a loss of
  // capture. A beat found splits the interval, and the rest is searched again.
  void SearchLongIntervals();
  // For a pacemaker patient: the PM beats from W to CountEnd() counted into their overview row.
  void CountPmBeats();
  void FilterChannel(const std::vector<std::uint8_t>& in, int set);  // into FilterScratch

  AnalysisFilter& filter() { return filter_; }
  AnalysisEngineState& state() { return s_; }

 private:
  void Step(const std::string& status);
  void StepOnly();
  // Where the passes over the record end (exclusive bounds), each where what it reads or fills ends:
  // - End(), N - 2 x W: the QRS scans and the slope energy they read (DropPmBeatsWithoutComplex reads
  //   a spike's complex up to there too; a spike after it has none to show and goes). A beat stands
  //   up to W after the burst that finds it and owns W samples more, so its window stays in the record.
  // - PmMarkEnd(), N - W - 1: the pacemaker beats. The marking fills a beat's window R - W ..
  //   R + W - 1 only where it ends before N - 2, the last sample the spike scan clears and reads (its
  //   one-sample fall looks one ahead): up to R = N - W - 2. A spike beyond would stand without its
  //   fill and is no beat.
  // - CountEnd(), N - W: the beats counted, in the window's row as on the report (ReportStatistics
  //   reads W .. N - W), so every count of paced beats agrees; the analysis file holds them there.
  std::int32_t End() const { return s_.N - 2 * s_.W(); }
  std::int32_t PmMarkEnd() const { return s_.N - s_.W() - 1; }
  std::int32_t CountEnd() const { return s_.N - s_.W(); }
  // For a pacemaker patient: r lies in a paced complex, from W before a pacemaker beat to 2 x W after
  // it, where no other beat stands.
  bool InPacedComplex(std::int32_t r) const;
  // The slope energy a pacemaker beat's complex under the QRS threshold reaches at least.
  int FusionFloor() const;
  // The spike of the pacemaker beat at p, where the spike search found it: a pacemaker pulse lasts
  // under a millisecond, and the recorder's filter spreads it over one to three samples, pointing up or
  // down with the lead. It is the run of one to three samples that stands furthest beyond both its
  // neighbours, up or down, and level on itself, starting where the pacemaker band fell furthest or up
  // to 4 samples before, however far that lies from the beat (a spike pointing down has its beat on the
  // largest sample around it, up to W away), and ending kSlopeLag samples before the record's end at
  // the latest. None (height 0) where no run stands out.
  struct Spike {
    std::int64_t first, last;  // its samples, [first, last]
    int height;                // in units, beyond the nearer of its neighbours
  };
  Spike SpikeOf(std::int64_t p) const;
  // The run of one to three samples, starting from `from` to before `to`, that stands furthest beyond
  // both its neighbours, level on itself; none (height 0) where no run stands out.
  Spike TallestSpikeIn(std::int64_t from, std::int64_t to) const;
  // The spike's samples in x, channel 1's samples from `start` on, held within its neighbours; x stays
  // as it is where the spike has no height or its neighbours lie outside x.
  static void TakeSpikeOut(std::vector<std::uint8_t>& x, std::int64_t start, const Spike& spike);
  // For a pacemaker patient: what channel 1's QRS band tells of a spike, judged from its last sample
  // where the beat p stands on it (from p otherwise) with the spike taken out of the signal (its samples
  // on the straight line between its neighbours) and the band filtered anew over the stretch read and
  // 64 samples before it. The slope energy at i is the band's rise from i to i + 4: from kComplexFrom
  // after the spike on, the band has let go of the rise that led up to it; from kLateComplexFrom on,
  // also of the onset of a complex that never came and of the spike's own after-potential.
  static constexpr int kComplexFrom = 4;
  static constexpr int kLateComplexFrom = 8;
  struct SpikeComplex {
    int complex;      // the largest slope energy from kComplexFrom to W after the spike; -1 past End()
    int lateComplex;  // the same from kLateComplexFrom
    int before;       // the largest from 3/4 W + 4 samples before the beat to 4 before it
  };
  // The stretch of channel 1 a spike is judged on (its buffers reused from one judgement to the next):
  // taken with its spike taken out, then filtered into `band`, then read.
  struct SpikeStretch {
    std::int64_t at = 0, start = 0, quietFrom = 0, to = 0;
    std::vector<std::uint8_t> samples, band;  // from `start` on
  };
  SpikeComplex JudgeSpike(std::int64_t p, const Spike& spike, SpikeStretch& stretch) const;
  void TakeStretch(std::int64_t p, const Spike& spike, SpikeStretch& stretch) const;
  SpikeComplex ComplexOf(const SpikeStretch& stretch) const;  // of the stretch filtered
  // JudgeSpike(p, SpikeOf(p)) of each pacemaker beat p.
  std::vector<SpikeComplex> JudgeSpikes(const std::vector<std::int32_t>& beats) const;
  // The beat sample of a QRS whose burst has its largest sample at peakPos: the sample within W of it
  // that stands furthest from the channel's baseline.
  std::int32_t QrsBeatAt(int channel, std::int32_t peakPos) const;
  // A pacemaker beat at p: its code, and its window p - W .. p + W - 1 filled.
  void MarkPmBeat(std::int64_t p);
  // Whether the complex at c looks like the record's own complexes `own` (ComplexShapes.cpp): alike in
  // shape on both channels to at least two of them, and, for Likeness::ShapeAndSize, at least a third
  // as large as each of those on both channels (Likeness::ShapeAndSizeOnOne: on one of them at least).
  // A spike given (height above 0) is taken out of c's channel 1 first, the complex it starts compared,
  // not the spike; and then one of `own` alike is enough where it is a pacemaker beat.
  enum class Likeness { Shape, ShapeAndSize, ShapeAndSizeOnOne };
  bool LooksLikeOwnComplexes(std::int32_t c, const std::vector<std::int32_t>& own, Likeness likeness,
                             const Spike& spike = Spike{}) const;
  // The record's own complexes around beats[k] (beats in order): the 8 beats before it and 8 from it on.
  static std::vector<std::int32_t> NeighboursOf(const std::vector<std::int32_t>& beats, std::size_t k);
  // The correlation of a channel's samples from `from` to `to` (exclusive) around p with the same
  // around q; 0 where either is flat.
  double Correlation(int channel, std::int64_t p, std::int64_t q, int from, int to) const;
  // Whether the complex of a dropped spike, with the QRS beat placed on it (-1: none) and its stretch
  // judged (JudgeSpike from its first sample), is only the spike: from W/3 before the complex to W
  // after the spike, channel 1's slope energy with the spike taken out stays under the QRS threshold,
  // and the complex, the spike taken out, does not look like the record's own complexes around it
  // (`beats`) in shape on both channels and in size on one at least.
  bool OnlyTheSpike(const Spike& spike, std::int64_t beat, const SpikeStretch& stretch,
                    const std::vector<std::int32_t>& beats) const;
  // Whether the beat at b is the end of the complex of the beat at a before it (MergeComplexEnds).
  bool EndOfComplex(std::int32_t a, std::int32_t b) const;
  // The beat that SearchLongIntervals finds between the beats at a and b, in a rhythm of `rhythm`
  // samples, marked; none when there is none.
  std::optional<std::int32_t> FindMissedBeat(std::int32_t a, std::int32_t b, std::int32_t rhythm,
                                             const std::vector<std::int32_t>& own);
  struct Span {
    std::int32_t from, to;  // [from, to)
  };
  // Its pacemaker beat on a spike the spike search did not mark: the tallest spike in `span` whose
  // complex after it reaches `floor` and looks like the record's own (`own`) with the spike taken out.
  std::optional<std::int32_t> FindUnmarkedSpike(Span span, int floor, const std::vector<std::int32_t>& own);
  // Its QRS beat: the steepest complex of channel 1's QRS band in `span`, at `floor` or above.
  std::optional<std::int32_t> FindMissedQrs(std::int32_t a, std::int32_t b, Span span, int floor,
                                            const std::vector<std::int32_t>& own);

  // The beats of a kind in a channel overlaid: counts per lag and amplitude, in padded rows.
  std::vector<std::int32_t> CountTemplateBeats(int channel, int kind) const;
  // The template, density image and support of those counts.
  void TakeTemplate(int channel, int kind, const std::vector<std::int32_t>& counts);

  // The channel's beats scored in `pieces` stretches of the record at once.
  VesScoring ScoreChannel(int channel, int pieces) const;
  void MarkCandidates(int channel, const VesScoring& scoring);

  AnalysisEngineState& s_;
  AnalysisFilter filter_;
  AnalysisProgress* progress_ = nullptr;
};

// Status texts of the run, in Bulgarian as the window shows them.
namespace status {
inline constexpr const char* kPm1 = "Обработка : Търсене на PM комплекси в канал 1";
inline constexpr const char* kPm2 = "Обработка : Търсене на PM комплекси в канал 2";
inline constexpr const char* kPmMark = "Обработка : Маркиране на PM комплекси";
inline constexpr const char* kQrs1 = "Обработка : Търсене на QRS комплекси в канал-1";
inline constexpr const char* kQrs2 = "Обработка : Търсене на QRS комплекси в канал 2";
inline constexpr const char* kSecondary = "Обработка : Вторичен анализ на канали 1 и 2";
inline constexpr const char* kTemplates = "Обработка: Определяне на DQRS за канал 1 и 2";
inline constexpr const char* kCandidates = "Обработка: Търсене на кандидати за VES в канал 1 и 2";
inline constexpr const char* kVesMark = "Обработка : Маркиране на VES в канал 1 и 2";
inline constexpr const char* kVes1 = "Обработка : Маркиране на VES комплекси в канал 1";
inline constexpr const char* kVes2 = "Обработка : Маркиране на VES комплекси в канал 2";
inline constexpr const char* kSves = "Обработка: Определяне на SVES за канал 1 и 2";
inline constexpr const char* kDone = "Обработка : Край на анализа !";
}  // namespace status

}  // namespace zeph::ecganalysis

/*
 * Rebuilds the rhythm marks of the mark stream after beat classification. DetectPausesAndRr and
 * AnalyseHeartRate jump with NextHit between beats and their own marker bytes, erase the stale
 * ones on the way, measure each interval in samples from beat to beat, and place new extreme
 * markers a fixed distance before their beats once the scan ends. AnalyseHeartRate runs the pause
 * pass first and counts its episode rows only after its records are written.
 */
#include "ecganalysis/engine/RhythmPasses.h"

#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/engine/HeartRateEpisodes.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/engine/TrendMeans.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

// A VES or paced beat breaks a sinus run: it stops sinus RR tracking and ends any heart-rate
// episode.
bool IsEctopicOrPaced(std::uint8_t b) { return b == kCodeVes || b == kCodePm; }

struct Extreme {
  std::int64_t value;
  std::int64_t position = 0;  // the beat that begins the interval or window; 0 while none
};

void UpdateMin(Extreme& e, std::int64_t value, std::int64_t position) {
  if (value < e.value) e = {value, position};
}
void UpdateMax(Extreme& e, std::int64_t value, std::int64_t position) {
  if (value > e.value) e = {value, position};
}

// Replaces a stale marker byte with the class fill lying as far again before it.
void RemoveMarker(MarkSpan marks, std::int64_t q, int distance) {
  marks[q] = Inside(marks, q - distance) ? ClassBits(marks[q - distance]) : 0;
}

// Removes a record written `offset` samples after its beat.
void RemoveBeatRecord(MarkSpan marks, std::int64_t q, int offset) {
  RemoveMarkRecord(marks, q, BeatFill(marks, q - offset));
}

// Position 0 (no extreme found) and positions within `distance` of the stream's start write no
// marker, so the index written is at least 1.
void PlaceMarker(AnalysisEngineState& s, const Extreme& extreme, std::uint8_t code, int distance) {
  MarkSpan marks = s.MarkStream;
  if (extreme.position > distance && Inside(marks, extreme.position - distance))
    marks[extreme.position - distance] = code;
  AddToColumn(s, kRowRr, s.ColumnOf(extreme.position));
}

// The trend column of a sample, kept inside the trend.
std::size_t TrendColumn(const AnalysisEngineState& s, std::int64_t q) {
  // A zero SamplesPerRowPixel counts as 1, and samples past the trend's last entry land in that
  // entry; e.g. sample 1000 at 128 samples a pixel is column 7.
  const std::int64_t column = std::max<std::int64_t>(q, 0) / std::max<std::uint32_t>(s.SamplesPerRowPixel, 1);
  return static_cast<std::size_t>(std::min<std::int64_t>(column, static_cast<std::int64_t>(s.Rhythm.HrColumnMax.size()) - 1));
}

// Rows 3 and 4 from the episodes in the marks, in the column of each one's first sample: the same list
// the report counts, so the window's rows and the printed figures agree.
void CountHeartRateEpisodes(AnalysisEngineState& s) {
  for (const HeartRateEpisode& e : HeartRateEpisodesOf(s.MarkStream, s.W()))
    s.CountInRow(e.tachycardia ? kRowTachycardia : kRowBradycardia, e.first);
}

}  // namespace

void DetectPausesAndRr(AnalysisEngineState& s) {
  if (!s.RecordLoaded) return;
  MarkSpan marks = s.MarkStream;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const int w = s.W();
  RhythmState& rhythm = s.Rhythm;
  rhythm.RrHistogram.fill(0);
  s.ClearRow(kRowPause);
  for (int row : {kRowRr, kRowBradycardia, kRowTachycardia})
    for (auto& cell : s.RowDensity[row]) cell = 0;

  // The gap is counted in 32 bits: a gap of minutes must not read as a short one.
  std::int64_t gap = 0;
  bool started = false, sinus = false;
  Extreme minRr{65535}, maxRr{0}, minSinusRr{65535}, maxSinusRr{0};

  // Stops on beat codes and on the five bytes this pass writes, so stale markers and pause records
  // are removed as the scan passes them.
  const auto stops = [](Bytes16 v) {
    return BeatCodeLanes(v) | (v == Splat(kMinRr)) | (v == Splat(kMaxRr)) | (v == Splat(kMinSinusRr)) |
           (v == Splat(kMaxSinusRr)) | (v == Splat(kPause));
  };
  for (std::int64_t q = w + 50; q < n - 50; ++q) {
    // Between the bytes that stop it the pass only counts the gap.
    const std::int64_t stop = NextHit(marks.data(), q, n - 50, stops);
    // Skipped samples add to the interval, but only once the first beat has been seen.
    if (started) gap += stop - q;
    q = stop;
    if (q >= n - 50) break;
    // Erasing may overwrite marks[q], so the beat is read only afterwards.
    switch (marks[q]) {
      case kMinRr: RemoveMarker(marks, q, 1); break;
      case kMaxRr: RemoveMarker(marks, q, 2); break;
      case kMinSinusRr: RemoveMarker(marks, q, 3); break;
      case kMaxSinusRr: RemoveMarker(marks, q, 4); break;
      case kPause: RemoveBeatRecord(marks, q, kPauseOffset); break;
      default: break;
    }
    // Counts the stop sample itself, so at a beat g is the full distance from the previous beat.
    if (started) ++gap;
    const std::uint8_t beat = marks[q];
    if (!IsBeatCode(beat)) continue;

    // An artefact zone recorded after the beat is jumped over whole and the RR chain restarts, so
    // no interval, pause or sinus pair spans it.
    if (Inside(marks, q + kBradycardiaOffset) && marks[q + kBradycardiaOffset] == kArtefactZone) {
      q += ZoneSamples(ReadMarkRecord(marks, q + kBradycardiaOffset).value);
      gap = 0;
      started = sinus = false;
      continue;
    }
    if (!started) {
      started = true;
      // The first beat counts the w samples jumped over, so the next g is its distance from this
      // beat.
      gap = w;
      q += w;
      continue;
    }
    const std::int64_t g = gap;
    const std::int64_t previous = q - g;
    // g × 78 is the interval in tenths of a millisecond at 7.8 ms a sample; with a 2 s limit
    // (20000), g = 257 gives 20046, a pause recorded as 2 whole seconds.
    if (g * 78 > rhythm.PauseThreshold) {
      std::int64_t at = previous + kPauseOffset;
      // The record follows the first beat code found from w before to w after the previous beat,
      // or the previous beat's own offset when the search finds none.
      for (std::int64_t p = std::max<std::int64_t>(previous - w, 0); p < previous + w && p < n; ++p) {
        if (IsBeatCode(marks[p])) {
          at = p + kPauseOffset;
          break;
        }
      }
      WriteMarkRecord(marks, at, kPause, SaturatedValue(g * 78 / 10000));
      s.CountInRow(kRowPause, std::max<std::int64_t>(previous, 0));
    }
    UpdateMin(minRr, g, previous);
    UpdateMax(maxRr, g, previous);
    // Sinus extremes take only intervals between two consecutive beats that are neither VES nor
    // paced: sinus is true only when the beat before was such a beat.
    if (IsEctopicOrPaced(beat)) {
      sinus = false;
    } else {
      if (sinus) {
        UpdateMin(minSinusRr, g, previous);
        UpdateMax(maxSinusRr, g, previous);
      }
      sinus = true;
    }
    // At 7.8 ms a sample, g = 100 goes to bin 780; intervals of 2000 ms or more stay out of the
    // histogram.
    const auto bin = static_cast<std::int64_t>(g * kMsPerSample);
    if (bin < 2000) ++rhythm.RrHistogram[bin];
    gap = 0;
  }

  // Each marker goes 1 to 4 samples before the beat that opens its extreme interval, where
  // RhythmEventsOf looks for it.
  PlaceMarker(s, minRr, kMinRr, 1);
  PlaceMarker(s, maxRr, kMaxRr, 2);
  PlaceMarker(s, minSinusRr, kMinSinusRr, 3);
  PlaceMarker(s, maxSinusRr, kMaxSinusRr, 4);
}

void AnalyseHeartRate(AnalysisEngineState& s) {
  if (!s.RecordLoaded) return;
  MarkSpan marks = s.MarkStream;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const int w = s.W();
  RhythmState& results = s.Rhythm;

  results.HrPassMax = 0;
  results.HrPassMin = 500;
  results.HrPassSinusMax = 0;
  results.HrPassSinusMin = 500;
  for (int row : {kRowRr, kRowPause, kRowBradycardia, kRowTachycardia}) s.EventRowCount[row] = 0;
  // The trend is sized from the stream only when it has no size yet; otherwise only its values are
  // reset.
  if (results.HrColumnMax.empty()) results.SizeTrend(static_cast<int>(n / std::max<std::uint32_t>(s.SamplesPerRowPixel, 1)));
  std::fill(results.HrColumnMax.begin(), results.HrColumnMax.end(), 0);
  std::fill(results.HrColumnMin.begin(), results.HrColumnMin.end(), 255);
  std::fill(results.HrColumnMean.begin(), results.HrColumnMean.end(), 0);
  // Runs first, clearing the RR, bradycardia and tachycardia row densities and redoing pauses and
  // RR extremes before the rate scan.
  DetectPausesAndRr(s);
  // The rates of each trend column, summed and counted: its mean is taken once the scan is done.
  TrendMeans means(results.HrColumnMean.size());

  // Intervals are kept in 32 bits so that a gap of minutes is not read as a short interval.
  std::array<std::int64_t, 10> window{};
  std::int64_t counter = 0;
  bool started = false;
  // Beats left before episodes and sinus extremes are judged; it restarts at 10 after an artefact
  // zone or a VES or paced beat.
  int countdown = 10;
  bool tachycardia = false, bradycardia = false;
  std::int64_t tachycardiaStart = 0, bradycardiaStart = 0;
  std::int64_t maxAt = 0, minAt = 0, sinusMaxAt = 0, sinusMinAt = 0;

  // The rows count the episodes once the scan is done, from the records as they stand (CountHeartRateEpisodes).
  auto endEpisode = [&](std::int64_t first, std::int64_t q, std::uint8_t code, int offset) {
    // The record sits `offset` after the episode's first sample and holds its length in samples,
    // saturated.
    WriteMarkRecord(marks, first + offset, code, SaturatedValue(q - first));
  };

  const auto stops = [](Bytes16 v) {
    return BeatCodeLanes(v) | (v == Splat(kMinSinusHr)) | (v == Splat(kMaxSinusHr)) | (v == Splat(kMinHr)) |
           (v == Splat(kMaxHr)) | (v == Splat(kTachycardia)) | (v == Splat(kBradycardia));
  };
  for (std::int64_t q = w; q < n - w; ++q) {
    // Between the bytes that stop it the pass only counts the interval.
    const std::int64_t stop = NextHit(marks.data(), q, n - w, stops);
    if (started) counter += stop - q;
    q = stop;
    if (q >= n - w) break;
    switch (marks[q]) {
      case kMinSinusHr: RemoveMarker(marks, q, 7); break;
      case kMaxSinusHr: RemoveMarker(marks, q, 8); break;
      case kMinHr: RemoveMarker(marks, q, 5); break;
      case kMaxHr: RemoveMarker(marks, q, 6); break;
      case kTachycardia: RemoveBeatRecord(marks, q, kPauseOffset); break;
      case kBradycardia: RemoveBeatRecord(marks, q, kBradycardiaOffset); break;
      default: break;
    }
    if (started) ++counter;
    const std::uint8_t beat = marks[q];
    if (!IsBeatCode(beat)) continue;

    // Unlike the pause pass, started stays set: the window empties, and the next beat's interval
    // counts from the zone's end.
    if (Inside(marks, q + kBradycardiaOffset) && marks[q + kBradycardiaOffset] == kArtefactZone) {
      const std::int64_t zone = ZoneSamples(ReadMarkRecord(marks, q + kBradycardiaOffset).value);
      counter = 0;
      countdown = 10;
      window.fill(0);
      q += zone;
      continue;
    }
    if (!started) {
      started = true;
      counter = w;
      q += w;
      continue;
    }
    if (countdown > 0) --countdown;
    // Episodes end at the VES or paced beat; the countdown then holds judgement until ten more
    // intervals, all ending after it, have entered the window.
    if (IsEctopicOrPaced(beat)) {
      if (tachycardia) endEpisode(tachycardiaStart, q, kTachycardia, kPauseOffset);
      if (bradycardia) endEpisode(bradycardiaStart, q, kBradycardia, kBradycardiaOffset);
      countdown = 10;
      tachycardia = bradycardia = false;
    }
    std::rotate(window.begin(), window.begin() + 1, window.end());
    window.back() = counter;

    // The front is nonzero only once ten intervals have entered since the start or the last zone.
    if (window.front() != 0) {
      std::int64_t sum = 0;
      for (std::int64_t interval : window) sum += interval;
      const std::int64_t windowStart = q - sum;
      // Ten intervals over sum × 7.8 ms: ten intervals of 100 samples give 6000000 / 78000 = 76
      // bpm, truncated.
      const std::int64_t hr = 6000000 / (sum * 78);
      const auto trendHr = static_cast<std::uint8_t>(std::min<std::int64_t>(hr, 255));
      const std::size_t c = TrendColumn(s, q);
      means.Add(c, trendHr);
      results.HrColumnMax[c] = std::max(results.HrColumnMax[c], trendHr);
      results.HrColumnMin[c] = std::min(results.HrColumnMin[c], trendHr);
      const auto hr16 = static_cast<std::uint16_t>(std::min<std::int64_t>(hr, 65535));
      if (hr16 > results.HrPassMax) {
        results.HrPassMax = hr16;
        maxAt = windowStart;
      }
      if (hr16 < results.HrPassMin) {
        results.HrPassMin = hr16;
        minAt = windowStart;
      }
      if (countdown == 0) {
        const bool wasTachycardia = tachycardia;
        // Tachycardia at or above its limit, bradycardia strictly below its limit; each opens at
        // the window's first beat and closes at the current beat.
        tachycardia = hr >= results.TachycardiaLimit;
        if (tachycardia && !wasTachycardia) tachycardiaStart = windowStart;
        if (wasTachycardia && !tachycardia) endEpisode(tachycardiaStart, q, kTachycardia, kPauseOffset);

        const bool wasBradycardia = bradycardia;
        bradycardia = hr < results.BradycardiaLimit;
        if (bradycardia && !wasBradycardia) bradycardiaStart = windowStart;
        if (wasBradycardia && !bradycardia)
          endEpisode(bradycardiaStart, q, kBradycardia, kBradycardiaOffset);

        if (hr16 > results.HrPassSinusMax) {
          results.HrPassSinusMax = hr16;
          sinusMaxAt = windowStart;
        }
        if (hr16 < results.HrPassSinusMin) {
          results.HrPassSinusMin = hr16;
          sinusMinAt = windowStart;
        }
      }
    }
    counter = 0;
  }
  means.WriteTo(results.HrColumnMean);
  CountHeartRateEpisodes(s);

  // Markers go 5 to 8 samples before each extreme window's opening beat; an extreme never found
  // keeps position 0 and places none.
  PlaceMarker(s, {results.HrPassMin, minAt}, kMinHr, 5);
  PlaceMarker(s, {results.HrPassMax, maxAt}, kMaxHr, 6);
  PlaceMarker(s, {results.HrPassSinusMin, sinusMinAt}, kMinSinusHr, 7);
  PlaceMarker(s, {results.HrPassSinusMax, sinusMaxAt}, kMaxSinusHr, 8);
  s.EventRowCount[kRowRr] = 4;

  if (results.AutoPrintMarks) {
    TrimToManualPrintReasons(marks, w);
    SetAutoPrintMarks(s, results.SelectedRow);
  }
}

void CountArtefactZones(AnalysisEngineState& s) {
  s.ClearRow(kRowArtefact, true);
  const MarkSpan marks = s.MarkStream;
  // Stops kBradycardiaOffset before the end so the zone byte after q is always in range.
  const std::int64_t end = static_cast<std::int64_t>(marks.size()) - kBradycardiaOffset;
  const auto opensZone = [&](std::int64_t q) { return marks[q + kBradycardiaOffset] == kArtefactZone; };
  const auto beat = [](Bytes16 v) { return BeatCodeLanes(v) | (v == Splat(kCodePicked)); };
  // A zone with no beat before it starts at its own first sample, below W.
  for (std::int64_t q = 0; q < std::min<std::int64_t>(s.W(), end); ++q)
    if (!IsBeatCode(marks[q]) && marks[q] != kCodePicked && opensZone(q)) s.CountInRow(kRowArtefact, q);
  // Every beat code or picked beat is tested, below W too; the loop above takes only samples that
  // are neither, so no zone is counted twice.
  for (std::int64_t q = NextHit(marks.data(), 0, end, beat); q < end; q = NextHit(marks.data(), q + 1, end, beat))
    if (opensZone(q)) s.CountInRow(kRowArtefact, q);
}

void RecountEvents(AnalysisEngine& engine, std::int32_t from, std::int32_t to, int mode) {
  AnalysisEngineState& s = engine.state();
  if (!s.RecordLoaded) return;
  if (mode == 0) engine.ClassifySves(from, to);
  else if (mode == 1) DetectSvesSeries(s);
  else return;
  CountArtefactZones(s);
  DetectVesSeries(s);
  engine.CountPmBeats();
  AnalyseHeartRate(s);
  s.Rhythm.RecountCountdown = 20;
}

}  // namespace zeph::ecganalysis

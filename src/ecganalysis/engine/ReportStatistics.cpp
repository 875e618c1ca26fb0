#include "ecganalysis/engine/ReportStatistics.h"

#include "ecganalysis/engine/HeartRateEpisodes.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/SeriesPasses.h"

#include <algorithm>
#include <vector>

namespace zeph::ecganalysis {
namespace {

// The episodes of one kind counted per clock hour of the record.
class HourlyCounts {
 public:
  void Add(std::int64_t hour) {
    if (hour < 0) return;
    const auto h = static_cast<std::size_t>(hour);
    if (h >= counts_.size()) counts_.resize(h + 1, 0);
    ++counts_[h];
  }
  // The first clock hour with the largest count into MaxPerHour and MaxPerHourClockHour.
  void WriteMaximum(EpisodeStatistics& e, RecordStart start) const {
    for (std::size_t h = 0; h < counts_.size(); ++h) {
      if (counts_[h] <= e.MaxPerHour) continue;
      e.MaxPerHour = static_cast<std::int16_t>(std::min(counts_[h], 32767));
      e.MaxPerHourClockHour = static_cast<int>((start.Hour + static_cast<std::int64_t>(h)) % 24);
    }
  }

 private:
  std::vector<int> counts_;
};

// The intervals between consecutive beats, for the record's mean heart rate. The interval from the
// beat that opens an artefact zone to the first beat after it is no RR interval: it is left out.
class BeatIntervals {
 public:
  void Beat(std::int64_t r, bool opensArtefactZone) {
    if (previous_ >= 0 && !previousOpensZone_) {
      samples_ += r - previous_;
      ++count_;
    }
    previous_ = r;
    previousOpensZone_ = opensArtefactZone;
  }
  std::int32_t MeanHr() const { return MeanHeartRate(count_, samples_); }

 private:
  std::int64_t previous_ = -1;
  bool previousOpensZone_ = false;
  std::int64_t samples_ = 0, count_ = 0;
};

// An extreme value at the beat R, with R's clock time: its strip and the event navigator show that
// beat, so each page gives the event one time.
void SetExtreme(ExtremeValue& extreme, std::int64_t r, std::int32_t value, RecordStart start) {
  extreme.Position = static_cast<std::int32_t>(r);
  extreme.Value = value;
  extreme.Time = RecordClockText(r, start);
}

// The interval from R + 1 up to the next beat that `stops` (or the end), plus one sample, in
// milliseconds; its time is R's, not that of the beat that ends it.
template <typename Stops>
void MeasureInterval(ExtremeValue& extreme, MarkSpan marks, std::int64_t r, RecordStart start, Stops stops) {
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  std::int64_t p = r + 1;
  std::int64_t count = 0;
  while (p < n && !stops(marks[p])) {
    ++count;
    ++p;
  }
  SetExtreme(extreme, r, static_cast<std::int32_t>((count + 1) * kMsPerSample), start);
}

}  // namespace

std::array<EpisodeStatistics*, 12> ReportStatistics::Episodes() {
  return {&Bradycardia, &Tachycardia, &Pause,      &Ves,           &VTachycardia, &VCouplet,
          &VTriplet,    &VBigeminy,   &VTrigeminy, &VQuadrigeminy, &Sves,         &STachycardia};
}

void ResetReportStatistics(ReportStatistics& stats) {
  stats = ReportStatistics{};
  const QString dash = QStringLiteral("-");
  for (ExtremeValue* e : {&stats.MaxSinusHr, &stats.MinSinusHr, &stats.MinSinusRr, &stats.MaxSinusRr, &stats.MaxHr,
                          &stats.MinHr, &stats.MinRr, &stats.MaxRr})
    e->Time = dash;
  for (EpisodeStatistics* e : stats.Episodes()) {
    e->LongestTime = e->ExtremeTime = e->ExtremeSeconds = dash;
  }
}

std::int32_t MeanHrOfSpan(MarkSpan marks, std::int64_t start, std::uint16_t length, SpanEnd spanEnd) {
  // The beats after the first sample, up to the span's end: the beat that closes a span stands at
  // start + length, one sample past its last; a span cut to 65535 samples, or one whose rate ends
  // before that beat, closes on its last beat.
  std::int64_t beats = 0, last = -1;
  for (std::int64_t p = start + 1; p < start + length; ++p) {
    if (!Inside(marks, p) || !IsBeatCode(marks[p])) continue;
    ++beats;
    last = p;
  }
  const bool opensOnBeat = Inside(marks, start) && IsBeatCode(marks[start]);
  if (!opensOnBeat && beats == 0) return 0;
  std::int64_t end = start + length, intervals = beats + 1;
  if (length == 65535 || spanEnd == SpanEnd::LastBeatBefore) {
    if (beats == 0) return 0;
    end = last;
    intervals = beats;
  }
  if (end <= start) return 0;
  // 60000 ms over the mean interval of (end - start) / intervals samples at 7.8 ms, truncated: the
  // heart-rate pass's own reckoning of its ten intervals.
  return static_cast<std::int32_t>(600000 * intervals / ((end - start) * 78));
}

std::int32_t MeanHeartRate(std::int64_t intervals, std::int64_t samples) {
  if (intervals <= 0 || samples <= 0) return 0;
  // 60000 ms / (samples / intervals x 7.8 ms), to the nearest
  return static_cast<std::int32_t>((2 * 600000 * intervals + 78 * samples) / (2 * 78 * samples));
}

std::int64_t ClockHourOf(std::int64_t sample, RecordStart start) {
  return (std::max<std::int64_t>(sample, 0) + ClockSampleOf(start.Minute * 60LL)) / ClockSampleOf(3600);
}

std::int64_t PerHourAverage(std::int64_t count, std::int64_t samples) {
  if (samples <= 0) return 0;
  const std::int64_t hour = ClockSampleOf(3600);
  return (2 * count * hour + samples) / (2 * samples);  // count / (samples / hour), to the nearest
}

QString ClockText(std::int64_t sample, int mode, RecordStart start) {
  return mode == 1 ? RecordClockText(sample, start) : RecordSpanText(sample);
}

void CollectReportStatistics(ReportStatistics& stats, MarkSpan marks, int w, RecordStart start,
                             HeartRateExtremes heartRates) {
  ResetReportStatistics(stats);
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  std::array<HourlyCounts, 12> hourly;
  auto episodes = stats.Episodes();
  auto indexOf = [&](EpisodeStatistics& e) {
    return static_cast<std::size_t>(std::find(episodes.begin(), episodes.end(), &e) - episodes.begin());
  };
  auto countEpisode = [&](EpisodeStatistics& e, std::int64_t r) {
    ++e.Count;
    hourly[indexOf(e)].Add(ClockHourOf(r, start));
  };
  BeatIntervals intervals;
  bool firstBradycardia = true;
  // The longest episode of each kind in samples: one a fraction of a second shorter than it, in the
  // same whole second, does not take its place.
  std::array<std::int64_t, 12> longestSamples{};
  auto feedLongest = [&](EpisodeStatistics& e, std::int64_t r, std::int64_t v, SpanEnd end, bool lowestIsExtreme) {
    const double seconds = v * kMsPerSample * 0.001;
    const auto length = SaturatedValue(v);
    if (std::int64_t& longest = longestSamples[indexOf(e)]; v > longest) {
      longest = v;
      e.LongestSeconds = static_cast<std::int32_t>(seconds);
      e.LongestHr = MeanHrOfSpan(marks, r, length, end);
      e.LongestTime = RecordClockText(r, start);
    }
    const std::int32_t hr = MeanHrOfSpan(marks, r, length, end);
    const bool replaces = lowestIsExtreme ? (hr < e.ExtremeHr || firstBradycardia) : hr > e.ExtremeHr;
    if (lowestIsExtreme) firstBradycardia = false;
    if (replaces) {
      e.ExtremeHr = hr;
      e.ExtremeTime = RecordClockText(r, start);
      e.ExtremeSeconds = QString::number(static_cast<std::int32_t>(seconds));
    }
  };
  auto countPause = [&](std::int64_t r) {
    if (Inside(marks, r + kPauseOffset) && marks[r + kPauseOffset] == kPause) countEpisode(stats.Pause, r);
  };
  auto isSinus = [](std::uint8_t b) { return b == kCodeNn || b == kCodeSves; };

  bool paced = false;
  std::int64_t pacedCounter = 0;
  for (std::int64_t q = w; q < n - w; ++q) {
    if (paced) ++pacedCounter;
    const std::uint8_t beat = marks[q];
    if (!IsBeatCode(beat)) continue;
    intervals.Beat(q, Inside(marks, q + kBradycardiaOffset) && marks[q + kBradycardiaOffset] == kArtefactZone);

    if (beat == kCodePm) {
      paced = true;
    } else {
      paced = false;
      pacedCounter = 0;
    }
    auto markerAt = [&](int distance, std::uint8_t code) { return Inside(marks, q - distance) && marks[q - distance] == code; };
    if (markerAt(4, kMaxSinusRr)) MeasureInterval(stats.MaxSinusRr, marks, q, start, isSinus);
    if (markerAt(3, kMinSinusRr)) MeasureInterval(stats.MinSinusRr, marks, q, start, isSinus);
    if (markerAt(2, kMaxRr)) MeasureInterval(stats.MaxRr, marks, q, start, IsBeatCode);
    if (markerAt(1, kMinRr)) MeasureInterval(stats.MinRr, marks, q, start, IsBeatCode);
    if (markerAt(6, kMaxHr)) SetExtreme(stats.MaxHr, q, heartRates.Max, start);
    if (markerAt(5, kMinHr)) SetExtreme(stats.MinHr, q, heartRates.Min, start);
    if (markerAt(8, kMaxSinusHr)) SetExtreme(stats.MaxSinusHr, q, heartRates.SinusMax, start);
    if (markerAt(7, kMinSinusHr)) SetExtreme(stats.MinSinusHr, q, heartRates.SinusMin, start);

    const std::uint8_t afterBeat = Inside(marks, q + kSeriesOffset) ? marks[q + kSeriesOffset] : 0;
    switch (beat) {
      case kCodeNn:
        ++stats.NnCount;
        countPause(q);
        break;
      case kCodeVes: {
        countEpisode(stats.Ves, q);
        countPause(q);
        EpisodeStatistics* timed = afterBeat == kVBigeminy      ? &stats.VBigeminy
                                   : afterBeat == kVTrigeminy    ? &stats.VTrigeminy
                                   : afterBeat == kVQuadrigeminy ? &stats.VQuadrigeminy
                                   : afterBeat == kVTachycardia  ? &stats.VTachycardia
                                                                 : nullptr;
        if (timed) {
          countEpisode(*timed, q);
          feedLongest(*timed, q, SeriesSpan(marks, q), SpanEnd::ClosingBeat, false);
        }
        if (afterBeat == kVCouplet) countEpisode(stats.VCouplet, q);
        if (afterBeat == kVTriplet) countEpisode(stats.VTriplet, q);
        break;
      }
      case kCodeSves:
        countEpisode(stats.Sves, q);
        countPause(q);
        if (afterBeat == kSTachycardia) {
          countEpisode(stats.STachycardia, q);
          feedLongest(stats.STachycardia, q, SeriesSpan(marks, q), SpanEnd::ClosingBeat, false);
        }
        break;
      case kCodePm:
        ++stats.PmCount;
        stats.PacedSamples += static_cast<std::int32_t>(pacedCounter);
        pacedCounter = 0;
        countPause(q);
        break;
      default: break;
    }
  }
  // Every episode the heart-rate pass wrote, whatever its window began on: an NN, SVES, VES or PM beat,
  // or the end of an artefact zone. The window's rows count the same list. Its length runs to the beat
  // that ended it; its rate is that of its own intervals, up to the beat before.
  for (const HeartRateEpisode& e : HeartRateEpisodesOf(marks, w)) {
    EpisodeStatistics& kind = e.tachycardia ? stats.Tachycardia : stats.Bradycardia;
    countEpisode(kind, e.first);
    feedLongest(kind, e.first, e.length, SpanEnd::LastBeatBefore, !e.tachycardia);
  }
  for (std::size_t k = 0; k < episodes.size(); ++k) {
    episodes[k]->PerHour = PerHourAverage(episodes[k]->Count, n);
    hourly[k].WriteMaximum(*episodes[k], start);
  }
  stats.MeanHr = intervals.MeanHr();
  stats.StartTime = RecordClockText(0, start);
  stats.Duration = ClockText(n, 0, start);
  stats.EndTime = RecordClockText(n, start);
  stats.PacedTime = ClockText(stats.PacedSamples, 0, start);
}

}  // namespace zeph::ecganalysis

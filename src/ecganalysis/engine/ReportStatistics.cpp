#include "ecganalysis/engine/ReportStatistics.h"

#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/SeriesPasses.h"

#include <QLocale>

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

// The hour of the record a sample lies in, on the record's clock.
std::int64_t RecordHour(std::int64_t sample) { return sample / ClockSampleOf(3600); }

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
    e->LongestTime = e->ExtremeTime = e->ExtremeSeconds = e->PerHourText = e->MaxPerHourText = dash;
  }
}

std::int32_t MeanHrOfSpan(MarkSpan marks, std::int64_t start, std::uint16_t length) {
  std::int64_t counter = 0, sum = 0, beats = 0;
  for (std::int64_t p = start; p < start + length; ++p) {
    ++counter;
    if (!Inside(marks, p) || !IsBeatCode(marks[p])) continue;
    sum += counter;
    ++beats;
    counter = 0;
  }
  if (beats == 0) return 0;
  const std::int64_t mean = sum / beats;
  return static_cast<std::int32_t>(60000 / (mean * kMsPerSample));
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
  std::array<int, 12> hourCounts{};
  auto episodes = stats.Episodes();
  auto indexOf = [&](EpisodeStatistics& e) {
    return static_cast<std::size_t>(std::find(episodes.begin(), episodes.end(), &e) - episodes.begin());
  };
  auto countEpisode = [&](EpisodeStatistics& e) {
    ++e.Count;
    ++hourCounts[indexOf(e)];
  };
  bool firstBradycardia = true;
  auto feedLongest = [&](EpisodeStatistics& e, std::int64_t r, std::int64_t v, bool lowestIsExtreme) {
    const double seconds = v * kMsPerSample * 0.001;
    const auto length = SaturatedValue(v);
    if (seconds > e.LongestSeconds) {
      e.LongestSeconds = static_cast<std::int32_t>(seconds);
      e.LongestHr = MeanHrOfSpan(marks, r, length);
      e.LongestTime = RecordClockText(r, start);
    }
    const std::int32_t hr = MeanHrOfSpan(marks, r, length);
    const bool replaces = lowestIsExtreme ? (hr < e.ExtremeHr || firstBradycardia) : hr > e.ExtremeHr;
    if (lowestIsExtreme) firstBradycardia = false;
    if (replaces) {
      e.ExtremeHr = hr;
      e.ExtremeTime = RecordClockText(r, start);
      e.ExtremeSeconds = QLocale().toString(seconds, 'g', 15);
    }
  };
  auto countPause = [&](std::int64_t r) {
    if (Inside(marks, r + kPauseOffset) && marks[r + kPauseOffset] == kPause) countEpisode(stats.Pause);
  };
  auto isSinus = [](std::uint8_t b) { return b == kCodeNn || b == kCodeSves; };

  bool paced = false;
  std::int64_t pacedCounter = 0;
  std::int64_t previousHour = 0;
  for (std::int64_t q = w; q < n - w; ++q) {
    const std::int64_t hour = RecordHour(q);
    if (hour != previousHour) {
      const int clockHour = static_cast<int>((previousHour + start.Hour) % 24);
      for (std::size_t k = 0; k < episodes.size(); ++k) {
        if (hourCounts[k] > episodes[k]->MaxPerHour) {
          episodes[k]->MaxPerHour = static_cast<std::int16_t>(std::min(hourCounts[k], 32767));
          episodes[k]->MaxPerHourText =
              QString::number(episodes[k]->MaxPerHour) + "/" + QString::number(clockHour) + QStringLiteral("ч");
        }
      }
      hourCounts.fill(0);
      previousHour = hour;
    }
    if (paced) ++pacedCounter;
    const std::uint8_t beat = marks[q];
    if (!IsBeatCode(beat)) continue;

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
        if (Inside(marks, q + kPauseOffset) && marks[q + kPauseOffset] == kTachycardia) {
          countEpisode(stats.Tachycardia);
          feedLongest(stats.Tachycardia, q, ReadMarkRecord(marks, q + kPauseOffset).value, false);
        }
        if (Inside(marks, q + kBradycardiaOffset) && marks[q + kBradycardiaOffset] == kBradycardia) {
          countEpisode(stats.Bradycardia);
          feedLongest(stats.Bradycardia, q, ReadMarkRecord(marks, q + kBradycardiaOffset).value, true);
        }
        break;
      case kCodeVes: {
        countEpisode(stats.Ves);
        countPause(q);
        EpisodeStatistics* timed = afterBeat == kVBigeminy      ? &stats.VBigeminy
                                   : afterBeat == kVTrigeminy    ? &stats.VTrigeminy
                                   : afterBeat == kVQuadrigeminy ? &stats.VQuadrigeminy
                                   : afterBeat == kVTachycardia  ? &stats.VTachycardia
                                                                 : nullptr;
        if (timed) {
          countEpisode(*timed);
          feedLongest(*timed, q, SeriesSpan(marks, q), false);
        }
        if (afterBeat == kVCouplet) countEpisode(stats.VCouplet);
        if (afterBeat == kVTriplet) countEpisode(stats.VTriplet);
        break;
      }
      case kCodeSves:
        countEpisode(stats.Sves);
        countPause(q);
        if (afterBeat == kSTachycardia) {
          countEpisode(stats.STachycardia);
          feedLongest(stats.STachycardia, q, SeriesSpan(marks, q), false);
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
  for (EpisodeStatistics* e : episodes)
    e->PerHourText = QStringLiteral("ср.") + QString::number(PerHourAverage(e->Count, n)) + QStringLiteral("/ч");
  stats.StartTime = RecordClockText(0, start);
  stats.Duration = ClockText(n, 0, start);
  stats.EndTime = RecordClockText(n, start);
  stats.PacedTime = ClockText(stats.PacedSamples, 0, start);
}

}  // namespace zeph::ecganalysis

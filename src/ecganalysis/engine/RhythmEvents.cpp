/*
 * Lists the rhythm events of a mark stream by reading, at each beat, the markers and records the
 * rhythm passes left at fixed distances around it, then adds the heart-rate episodes. SeriesKind
 * turns a series code into its event kind, and the marker table gives each extreme marker's
 * distance before the beat.
 */
#include "ecganalysis/engine/RhythmEvents.h"

#include "ecganalysis/engine/HeartRateEpisodes.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zeph::ecganalysis {
namespace {

using Kind = RhythmEventKind;

// Only the six ventricular series codes give a kind; any other byte gives no series event.
std::optional<Kind> SeriesKind(std::uint8_t code) {
  switch (code) {
    case kVBigeminy: return Kind::VBigeminy;
    case kVTrigeminy: return Kind::VTrigeminy;
    case kVQuadrigeminy: return Kind::VQuadrigeminy;
    case kVTachycardia: return Kind::VTachycardia;
    case kVCouplet: return Kind::VCouplet;
    case kVTriplet: return Kind::VTriplet;
    default: return std::nullopt;
  }
}

// The extreme markers by their distance before the beat.
constexpr std::pair<int, std::pair<std::uint8_t, Kind>> kExtremeMarkers[] = {
    {1, {kMinRr, Kind::MinRr}},           {2, {kMaxRr, Kind::MaxRr}},         {3, {kMinSinusRr, Kind::MinSinusRr}},
    {4, {kMaxSinusRr, Kind::MaxSinusRr}}, {5, {kMinHr, Kind::MinHr}},         {6, {kMaxHr, Kind::MaxHr}},
    {7, {kMinSinusHr, Kind::MinSinusHr}}, {8, {kMaxSinusHr, Kind::MaxSinusHr}},
};

}  // namespace

std::vector<RhythmEvent> RhythmEventsOf(std::span<const std::uint8_t> marks, int w) {
  std::vector<RhythmEvent> events;
  const auto n = static_cast<std::int64_t>(marks.size());
  // Reads outside the stream as 0, so the lookups up to eight samples before a beat and the
  // records after it stay in range near both ends.
  const auto at = [&](std::int64_t p) -> std::uint8_t { return p >= 0 && p < n ? marks[static_cast<std::size_t>(p)] : 0; };
  for (std::int64_t r = w; r < n - w; ++r) {
    const std::uint8_t beat = marks[static_cast<std::size_t>(r)];
    if (!IsBeatCode(beat)) continue;
    // At one beat the extreme events are pushed in table order, distance 1 first, before any
    // series or pause event.
    for (const auto& [back, marker] : kExtremeMarkers)
      if (at(r - back) == marker.first) events.push_back({r, marker.second});
    // Series codes are only looked for after a VES beat.
    if (beat == kCodeVes)
      if (const auto series = SeriesKind(at(r + kSeriesOffset))) events.push_back({r, *series});
    if (at(r + kPauseOffset) == kPause) events.push_back({r, Kind::Pause});
  }
  // The episodes stand at the sample they began on, after the other events of a beat there; the sort
  // keeps the order of events at one sample.
  for (const HeartRateEpisode& e : HeartRateEpisodesOf(marks, w))
    events.push_back({e.first, e.tachycardia ? Kind::Tachycardia : Kind::Bradycardia});
  std::stable_sort(events.begin(), events.end(),
                   [](const RhythmEvent& a, const RhythmEvent& b) { return a.sample < b.sample; });
  return events;
}

}  // namespace zeph::ecganalysis

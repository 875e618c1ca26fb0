#pragma once
// A record whose heart-rate pass finds a tachycardia or bradycardia episode beginning at the end of an
// artefact zone, where no beat stands: for the readers of the episodes that look for them by sample.
#include "MarkStreamBuilder.h"
#include "ecganalysis/engine/MarkRecords.h"
#include "ecganalysis/engine/RhythmPasses.h"

#include <string>

namespace zeph::test {

// The zone of 2 s opened at 1300 ends 256 samples later.
inline constexpr std::int64_t kEpisodeZoneEnd = 1300 + 256;

// The RR interval of the episode: 76 samples (101 bpm, over the limit of 100) or 154 (49.9 bpm, under 50).
inline std::int64_t EpisodeInterval(bool tachycardia) { return tachycardia ? 76 : 154; }

// Twelve beats 100 samples apart (200 .. 1300), the zone, then fourteen episode intervals from the
// zone's end and beats 100 apart again; the heart-rate pass run over them. The builder needs 6000
// samples.
inline void LayEpisodeAfterZone(MarkStreamBuilder& b, bool tachycardia) {
  using namespace zeph::ecganalysis;
  b.state.Rhythm.TachycardiaLimit = 100;
  b.state.Rhythm.BradycardiaLimit = 50;
  b.pattern(std::string(12, 'N'), 200, 100);
  WriteMarkRecord(b.span(), 1300 + kBradycardiaOffset, kArtefactZone, 2);
  const std::int64_t interval = EpisodeInterval(tachycardia);
  b.pattern(std::string(14, 'N'), kEpisodeZoneEnd + interval, interval);
  b.pattern(std::string(15, 'N'), kEpisodeZoneEnd + 14 * interval + 100, 100);
  AnalyseHeartRate(b.state);
}

}  // namespace zeph::test

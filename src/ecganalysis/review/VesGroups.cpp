/*
 * Sorts the record's VES into shape groups by comparing squared slope profiles of channel 2, and
 * stores each VES's group as a mark record at R + kPauseOffset. GroupVes first strips old group
 * records and gathers the VES and the eligible candidates. It then repeatedly takes the next
 * ungrouped VES after the previous seed, builds a tolerance band from its template and scans later
 * candidates against it. Groups below the minimum size are marked dissolved and at the end are
 * gathered into a rest group. VesGroupOf reads the records back, and StepVesGroup and
 * ReclassifyVesGroup walk and edit members by group number.
 */
#include "ecganalysis/review/VesGroups.h"

#include "ecganalysis/engine/MarkRecords.h"
#include "viewer/core/EventRecord.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace zeph::ecganalysis {
namespace {

constexpr int kSeedEnd = 160;        // a seed lies more than 160 + 160 samples before the record's end
constexpr int kBandFirst = 30, kBandLast = 129;
constexpr int kSlopeDistance = 4;
constexpr int kCandidateBefore = 80;  // a candidate's profile runs over R - 80 .. R + 79

using Profile = std::array<std::int64_t, kSlopeLags>;

// The seed's band: its squared slope profile plus once to three times its peak.
struct SeedBand {
  Profile lower{}, upper{};
  std::int64_t peak = 0;
  int peakIndex = kBandFirst;
  std::int64_t tolerance = 0;
};

SeedBand BandOfSeed(const std::array<std::uint8_t, kTemplateLags>& channel2) {
  Profile d{};
  // The slope at lag k is the drop over the next 4 samples of the seed's channel 2 template. Only
  // lags 30 .. 129 are squared, and those are the only lags Joins reads.
  for (int k = 0; k < kSlopeLags; ++k) d[k] = static_cast<int>(channel2[k]) - channel2[k + kSlopeDistance];
  SeedBand band;
  // The peak starts at -1, so even an all-flat band records its first lag as the peak.
  band.peak = -1;
  for (int k = kBandFirst; k <= kBandLast; ++k) {
    d[k] *= d[k];
    if (d[k] > band.peak) band.peak = d[k], band.peakIndex = k;
  }
  // For example, a peak of 400 at 100 % gives tolerance 400, and the band at each lag runs from
  // slope² + 400 to slope² + 1200.
  band.tolerance = band.peak * kSeedTolerancePercent / 100;
  for (int k = 0; k < kSlopeLags; ++k) {
    band.lower[k] = d[k] + band.tolerance;
    band.upper[k] = d[k] + 3 * band.tolerance;
  }
  return band;
}

struct CandidateProfile {
  Profile c{};
  std::int64_t peak = 0;
  int peakIndex = 0;
};

// The squared slope profile of the VES at R on channel 2; none when its window leaves the record or
// the profile is flat.
std::optional<CandidateProfile> ProfileOfCandidate(const std::vector<std::uint8_t>& channel2, std::int64_t r) {
  const std::int64_t first = r - kCandidateBefore;
  // R needs 80 samples before it and 80 samples up to the record's end, otherwise there is no
  // profile.
  if (first < 0 || r + kCandidateBefore > static_cast<std::int64_t>(channel2.size())) return std::nullopt;
  CandidateProfile p;
  for (int k = 0; k < kSlopeLags; ++k) {
    const std::int64_t d = static_cast<int>(channel2[first + k]) - channel2[first + k + kSlopeDistance];
    p.c[k] = d * d;
    if (p.c[k] > p.peak) p.peak = p.c[k], p.peakIndex = k;
  }
  // A zero peak would make Joins divide by zero, so a flat VES is never a candidate.
  if (p.peak == 0) return std::nullopt;
  return p;
}

// The candidate's profile scaled to the seed's peak, raised by twice the tolerance and aligned on the
// seed's peak, must lie inside the seed's band over lags 30 .. 129.
bool Joins(const SeedBand& band, const CandidateProfile& candidate) {
  std::array<std::int64_t, kBandLast + 2> scaled{};
  // Scales the candidate's peak to the seed's. For example, a candidate peak of 200 against a seed
  // peak of 400 doubles every lag.
  const double scale = static_cast<double>(band.peak) / static_cast<double>(candidate.peak);
  // The loop includes lag 130 so that a shift toward lower lags has an edge value to hold.
  for (int k = kBandFirst; k <= kBandLast + 1; ++k)
    scaled[k] = static_cast<std::int64_t>(static_cast<double>(candidate.c[k]) * scale + 2.0 * band.tolerance);
  // Shifting by one place at a time repeats the edge value, so a shift of s reads s places away,
  // held at lag 30 (shift to higher lags) or lag 130 (to lower lags).
  const int shift = band.peakIndex - candidate.peakIndex;
  for (int m = kBandFirst; m <= kBandLast; ++m) {
    // Worked example with the seed peak at lag 60 and the candidate peak at 55, so shift is 5.
    // Band lag 40 reads scaled lag 35, and band lags 30 .. 35 all read lag 30.
    const int from = shift > 0 ? std::max(kBandFirst, m - shift) : std::min(kBandLast + 1, m - shift);
    if (scaled[from] < band.lower[m] || scaled[from] > band.upper[m]) return false;
  }
  return true;
}

bool HasGroupRecord(MarkSpan marks, std::int64_t r) {
  // A group record is recognised by its code byte alone.
  return Inside(marks, r + kPauseOffset) && marks[r + kPauseOffset] == kVesGroupCode;
}

void WriteGroup(MarkSpan marks, std::int64_t r, std::uint16_t number) {
  WriteMarkRecord(marks, r + kPauseOffset, kVesGroupCode, number);
}

void TakeTemplates(const AnalysisEngineState& s, VesPattern& pattern, std::int64_t r) {
  pattern.Channel1Template.fill(0);
  pattern.Channel2Template.fill(0);
  const int w = s.W();
  for (int k = 0; k < 2 * w && k < kTemplateLags; ++k) {
    pattern.Channel1Template[k] = s.Channel1[r - w + k];
    pattern.Channel2Template[k] = s.Channel2[r - w + k];
  }
}

// The picture of the rest group: a wave.
void WaveTemplates(VesPattern& pattern, int w) {
  for (int k = 0; k < kTemplateLags; ++k) {
    // One period spans W entries, since 6.28 is close to 2π, centred on 128 with a swing of ±64.
    // With W 50 the highs fall near entry 12 and the lows near entry 37.
    const auto v = static_cast<std::uint8_t>(128 + 64 * std::sin(k * 6.28 / w));
    pattern.Channel1Template[k] = v;
    pattern.Channel2Template[k] = v;
  }
}

template <typename F>
void Call(const F& f, auto&&... args) {
  // Empty std::function callbacks are skipped, so a default-constructed report shows nothing.
  if (f) f(std::forward<decltype(args)>(args)...);
}

}  // namespace

int VesGroups::GroupCount() const {
  int n = 0;
  while (n < kVesPatternSlots && VesPatterns[n].MemberCount != 0) ++n;
  return n;
}

void GroupVes(AnalysisEngineState& s, VesGroups& groups, const GroupingReport& report) {
  // Each call starts from an empty table. With no record loaded the table stays empty and the
  // marks are untouched.
  groups = VesGroups{};
  if (!s.RecordLoaded) return;
  MarkSpan marks = s.MarkStream;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const int w = s.W();

  // The VES in sample order, their old group records removed, and the candidates among them: a
  // flat profile or a window past the record's ends never joins a group.
  std::vector<std::int64_t> ves;
  std::set<std::int64_t> candidates;
  for (std::int64_t r = 0; r < n; ++r) {
    if (marks[r] != kCodeVes) continue;
    // The old record is replaced with kFillVes so a rerun regroups from scratch.
    if (HasGroupRecord(marks, r)) RemoveMarkRecord(marks, r + kPauseOffset, kFillVes);
    ves.push_back(r);
    // Excludes VES in the last W samples, and those whose profile window leaves the record or is
    // flat.
    if (r < n - w && ProfileOfCandidate(s.Channel2, r)) candidates.insert(r);
  }
  Call(report.start, s.EventRowCount[kRowVes]);
  Call(report.status, std::string(kGroupingStatus));

  int slot = 0;
  std::size_t seedCursor = 0;
  std::int64_t scan = kSeedEnd;
  std::vector<std::int64_t> members;
  for (;;) {
    VesPattern& pattern = groups.VesPatterns[slot];
    pattern.MemberCount = 0;
    while (seedCursor < ves.size() && (ves[seedCursor] <= scan || HasGroupRecord(marks, ves[seedCursor]))) ++seedCursor;
    // The search also ends near the record's end. With N 100000, a next seed at 99680 or later
    // stops it.
    if (seedCursor == ves.size() || ves[seedCursor] + kSeedEnd >= n - kSeedEnd) break;
    // The last slot is kept for the rest group, so reaching it ends the search.
    if (slot == kVesPatternSlots - 1) {
      groups.TooMany = true;
      Call(report.notice, std::string(kTooManyVesPatterns));
      break;
    }
    const std::uint16_t number = groups.NumberOfSlot(slot);
    const std::int64_t seed = ves[seedCursor];
    scan = seed;
    pattern.FirstMember = static_cast<std::int32_t>(seed);
    pattern.MemberCount = 1;
    // The seed gets its record first and leaves the candidate set, so the scan cannot count it
    // twice.
    WriteGroup(marks, seed, number);
    candidates.erase(seed);
    TakeTemplates(s, pattern, seed);
    members.assign(1, seed);

    const SeedBand band = BandOfSeed(pattern.Channel2Template);
    // The scan starts at the seed. After each candidate it jumps to the first candidate at least
    // 161 samples further on. Candidates passed over stay in the set for later seeds.
    for (auto it = candidates.lower_bound(scan); it != candidates.end() && *it < n - w;) {
      const std::int64_t r = *it;
      // Every candidate passed ProfileOfCandidate when it was collected, so the optional holds a
      // value.
      if (Joins(band, *ProfileOfCandidate(s.Channel2, r))) {
        WriteGroup(marks, r, number);
        ++pattern.MemberCount;
        members.push_back(r);
        candidates.erase(it);
        Call(report.step);
      }
      it = candidates.lower_bound(r + kCandidateSkip);
    }

    // A group below three members is rewritten as dissolved. Its slot is not advanced, so the next
    // seed reuses it, with MemberCount reset at the top of the loop.
    if (pattern.MemberCount < kMinimumGroupMembers) {
      for (std::int64_t r : members) WriteGroup(marks, r, kDissolvedGroup);
      groups.UngroupedVesCount += pattern.MemberCount;
    } else {
      ++slot;
    }
  }

  if (groups.VesPatterns[slot].MemberCount != 0 && slot < kVesPatternSlots - 1) ++slot;
  VesPattern& rest = groups.VesPatterns[slot];
  rest.MemberCount = groups.UngroupedVesCount;
  rest.FirstMember = 0;
  const std::uint16_t restNumber = groups.NumberOfSlot(slot);
  // Dissolved VES take the rest slot's number in sample order. FirstMember becomes the earliest of
  // them, with 0 meaning none has been found yet.
  for (std::int64_t r : ves) {
    if (VesGroupOf(s, r) != kDissolvedGroup) continue;
    if (rest.FirstMember == 0) rest.FirstMember = static_cast<std::int32_t>(r);
    WriteGroup(marks, r, restNumber);
  }
  WaveTemplates(rest, w);
  Call(report.status, std::string(kGroupingDone));
}

std::optional<std::uint16_t> VesGroupOf(const AnalysisEngineState& s, std::int64_t r) {
  const auto& marks = s.MarkStream;
  // The whole four-byte record after the code at R + kPauseOffset has to lie inside the stream.
  if (r < 0 || r + kPauseOffset + 3 >= static_cast<std::int64_t>(marks.size())) return std::nullopt;
  if (marks[r + kPauseOffset] != kVesGroupCode) return std::nullopt;
  return viewer::DecodeEventRecord(marks.data() + r + kPauseOffset).value;
}

std::optional<std::int32_t> StepVesGroup(const AnalysisEngineState& s, std::int32_t start, std::uint16_t number,
                                         bool forward) {
  const auto& marks = s.MarkStream;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const int w = s.W();
  // A member needs both the VES code at R and a record with this group's number.
  auto isMember = [&](std::int64_t r) { return marks[r] == kCodeVes && VesGroupOf(s, r) == number; };
  if (forward) {
    // Forward includes start itself and stops W before the record's end.
    for (std::int64_t r = std::max<std::int64_t>(start, 0); r < n - w; ++r)
      if (isMember(r)) return static_cast<std::int32_t>(r);
  } else {
    // Backward includes start, clamped to the last sample, and stops once R is down to W.
    for (std::int64_t r = std::min<std::int64_t>(start, n - 1); r > w; --r)
      if (isMember(r)) return static_cast<std::int32_t>(r);
  }
  return std::nullopt;
}

int ReclassifyVesGroup(AnalysisEngineState& s, std::int32_t from, std::uint16_t number, bool toNn) {
  const int w = s.W();
  if (from <= w) return 0;
  MarkSpan marks = s.MarkStream;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  int changed = 0;
  // The scan starts W before `from`. Delete fills each member's window with 0. NN fills it with
  // kFillNn and then sets the code at R to NN.
  for (std::int64_t r = from - w; r < n - w; ++r) {
    if (marks[r] != kCodeVes || VesGroupOf(s, r) != number) continue;
    FillBeatWindow(marks, r, w, toNn ? kFillNn : 0);
    if (toNn) marks[r] = kCodeNn;
    ++changed;
  }
  return changed;
}

}  // namespace zeph::ecganalysis

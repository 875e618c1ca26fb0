/*
 * Runs the similar-beat search. The pattern is turned into slopes with a tolerance, the channel's
 * slopes are cached, and a scan from SearchPosition tests each start q, jumping over artefact
 * zones. Stretches that pass and whose amplitude fits are marked as found and counted, and
 * SearchPosition is saved so that a later call continues from there. ReviewState's
 * SelectedBeatCode is both read as the search's mode and overwritten by hits.
 */
#include "ecganalysis/review/SimilarSearch.h"

#include "ecganalysis/engine/MarkRecords.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

int TolerancePercent(SearchMode mode) {
  switch (mode) {
    case SearchMode::Robust: return 70;
    case SearchMode::Normal: return 20;
    case SearchMode::Precise: return 10;
  }
  // An out-of-range mode gives -1, which leaves the previous tolerance in place.
  return -1;
}

struct Range {
  int smallest = 255, largest = 0;
  int smallestAt = 0, largestAt = 0;  // first of equals
  int span() const { return largest - smallest; }
};

template <typename Get>
Range RangeOf(int count, Get get) {
  Range r;
  for (int i = 0; i < count; ++i) {
    const int v = get(i);
    if (v < r.smallest) r.smallest = v, r.smallestAt = i;
    if (v > r.largest) r.largest = v, r.largestAt = i;
  }
  return r;
}

// The pattern and its tolerances, fixed for one search.
struct Pattern {
  int length = 0;  // L: compared samples
  int amplitude = 0;
  bool pointsDown = false;
};

Pattern PreparePattern(SimilarSearch& search, const std::array<std::uint8_t, kSearchPatternLength>& p) {
  // The pattern ends at its first 0 byte. An array without one counts as 54 bytes and is then
  // capped at 53.
  const int end = static_cast<int>(std::find(p.begin(), p.end(), 0) - p.begin());
  Pattern pattern;
  // Each slope needs the sample four ahead, so 20 pattern bytes give L = 16.
  pattern.length = std::min(end, kSearchPatternLength - 1) - 4;
  if (pattern.length <= 0) return pattern;
  // Only the first L slopes are compared, so none reads past the pattern.
  for (int i = 0; i < pattern.length; ++i)
    search.SearchSlopePattern[i] = static_cast<std::uint8_t>((p[i + 4] - p[i]) / 4 + 128);
  const Range slopes = RangeOf(pattern.length, [&](int i) { return search.SearchSlopePattern[i]; });
  const int percent = TolerancePercent(search.Mode);
  // Slopes from 118 to 138 (span 20) in Normal mode give a tolerance of 4.
  if (percent >= 0) search.SearchTolerance = slopes.span() * percent / 100;
  const Range samples = RangeOf(pattern.length, [&](int i) { return p[i]; });
  pattern.amplitude = samples.span();
  const int mid = (p[0] + p[pattern.length]) / 2;
  // The pattern points down when its lowest sample lies farther from the mean of p[0] and p[L]
  // than its highest sample does. A free hit then goes to the stretch's minimum.
  pattern.pointsDown = mid - samples.smallest > samples.largest - mid;
  return pattern;
}

void FillSlopes(SimilarSearch& search, const std::vector<std::uint8_t>& x, int channel) {
  const std::size_t n = x.size();
  // The cache is reused only when the channel and the sample count match the last fill.
  if (search.SlopeBufferChannel == channel && search.SlopeBuffer.size() == n) return;
  // The last four entries keep 128, a zero slope.
  search.SlopeBuffer.assign(n, 128);
  for (std::size_t i = 0; i + 4 < n; ++i)
    search.SlopeBuffer[i] = static_cast<std::int16_t>((x[i + 4] - x[i]) / 4 + 128);
  search.SlopeBufferChannel = static_cast<std::uint8_t>(channel);
}

// Where the search goes on behind an artefact zone whose record lies at `at`; always past q.
std::int64_t BehindZone(MarkSpan marks, std::int64_t q, std::int64_t at) {
  return q + std::max<std::int64_t>(1, ZoneSamples(ReadMarkRecord(marks, at).value));
}

bool IsZoneRecord(MarkSpan marks, std::int64_t at) { return Inside(marks, at) && marks[at] == kArtefactZoneCode; }

void MarkFound(AnalysisEngineState& s, std::int64_t h, std::int64_t q) {
  MarkSpan marks = s.MarkStream;
  const int w = s.W();
  // When h already carries a mark, the run of non-zero bytes on each side, within W, is cleared
  // first.
  if (marks[h] != 0) {
    for (std::int64_t i = h + 1; i <= h + w && Inside(marks, i) && marks[i] != 0; ++i) marks[i] = 0;
    for (std::int64_t i = h - 1; i >= h - w && Inside(marks, i) && marks[i] != 0; --i) marks[i] = 0;
  }
  // The samples from h - W up to h + W - 1 get the found fill. The caller guarantees that h - W >=
  // 0 and h + W < n.
  std::fill(marks.begin() + (h - w), marks.begin() + (h + w), kFillFound);
  marks[h] = kCodeFound;
  // The density is counted at the column of the stretch's start q, not at the hit.
  AddToColumn(s, kRowFound, s.ColumnOf(q));
}

}  // namespace

SearchOutcome SearchSimilarBeats(AnalysisEngineState& s, ReviewState& r, SimilarSearch& search, int channel) {
  SearchOutcome outcome;
  search.FoundCount = 0;
  if (!s.RecordLoaded || (channel != 1 && channel != 2)) return outcome;
  std::uint8_t& selectedBeatCode = r.SelectedBeatCode;
  const Pattern pattern = PreparePattern(search, r.SearchPattern);
  search.TemplateLength = std::max(pattern.length, 0);
  const auto& x = s.ChannelSamples(channel);
  FillSlopes(search, x, channel);
  MarkSpan marks = s.MarkStream;
  const std::int64_t n = static_cast<std::int64_t>(marks.size());
  const int w = s.W();
  const int tolerance = search.SearchTolerance;
  const int length = pattern.length;

  std::int64_t q = search.SearchPosition;
  if (q >= n - 4) outcome.endOfFile = true;  // nothing is left to search
  while (length > 0 && q < n - 4) {
    // A zone record nine samples ahead makes the scan jump behind the zone.
    if (IsZoneRecord(marks, q + 9)) {
      q = BehindZone(marks, q, q + 9);
      continue;
    }
    // Without a picked beat code, only starts on unmarked samples are tried.
    if (selectedBeatCode == 0 && marks[q] != 0) {
      ++q;
      continue;
    }
    // The slope test over q .. q + L - 1.
    bool passed = true;
    // next stays q + 1 unless a zone inside the stretch moves it behind that zone.
    std::int64_t next = q + 1;
    for (int l = 0; l < length; ++l) {
      const std::int64_t m = q + l;
      if (m >= n - 4 || (selectedBeatCode == 0 && marks[m] != 0)) {
        passed = false;
        break;
      }
      if (IsZoneRecord(marks, m + 9)) {
        passed = false;
        next = BehindZone(marks, q, m + 9);
        break;
      }
      // The difference wraps to a signed 8-bit value. With tolerance 4, only differences from -3
      // to 3 pass.
      const auto d = static_cast<std::int8_t>(static_cast<std::uint8_t>(search.SlopeBuffer[m] & 0xFF) -
                                              search.SearchSlopePattern[l]);
      if (d <= -tolerance || d >= tolerance) {
        passed = false;
        break;
      }
    }
    if (!passed) {
      q = next;
      continue;
    }
    // A stretch that reaches SearchEndSample passes but is not marked; the scan still skips it by
    // L + 1.
    if (q + length < s.SearchEndSample) {
      const Range span = RangeOf(length, [&](int i) { return x[q + i]; });
      const int a = span.span();
      // The amplitude must lie strictly between 80 and 120 % of the pattern's. A pattern amplitude
      // of 50 accepts 41 to 59.
      const bool fits = pattern.amplitude * 80 / 100 < a && a < pattern.amplitude * 120 / 100;
      std::int64_t hit = 0;
      bool rejected = false;
      // The last beat code in the stretch becomes the hit and the picked beat code. From then on
      // the test also accepts marked samples. If the amplitude does not fit, any beat in the
      // stretch rejects it.
      for (std::int64_t m = q; m < q + length; ++m) {
        if (!IsBeatCode(marks[m])) continue;
        if (!fits) {
          rejected = true;
          break;
        }
        hit = m;
        selectedBeatCode = marks[m];
      }
      if (rejected) {
        q += length;
        continue;
      }
      // Without a beat in the stretch, the hit is the stretch's extreme sample in the pattern's
      // direction. A hit of 0 means none, so sample 0 is never marked.
      if (hit == 0 && fits) hit = q + (pattern.pointsDown ? span.smallestAt : span.largestAt);
      // Hits too close to either end for the fill of W on each side are neither marked nor
      // counted.
      if (hit != 0 && hit - w >= 0 && hit + w < n) {
        MarkFound(s, hit, q);
        ++search.FoundCount;
      }
    }
    q += length + 1;
  }
  search.SearchPosition = static_cast<std::int32_t>(std::min<std::int64_t>(q, INT32_MAX));
  // Any non-zero code left after the search becomes 167.
  if (selectedBeatCode != 0) selectedBeatCode = kCodeSearched;
  s.EventRowName[kRowFound] = "Founded";
  s.EventRowCount[kRowFound] = search.FoundCount;
  outcome.found = search.FoundCount;
  return outcome;
}

QString FoundStatusText(std::int32_t found) { return QStringLiteral("Founded : ") + QString::number(found); }

}  // namespace zeph::ecganalysis

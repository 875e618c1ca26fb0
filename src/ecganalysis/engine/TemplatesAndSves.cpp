// Dominant templates (the most frequent amplitude at each lag around the beats of one kind) and the
// NN/SVES split by prematurity.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AtOnce.h"
#include "ecganalysis/engine/ByteScan.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "viewer/core/EventRecord.h"

#include <algorithm>

namespace zeph::ecganalysis {

namespace {

// Counts are kept in rows padded to 272 cells: unpadded, the cells of lags four apart lie 4 KiB apart,
// and where a flat stretch gives them the same amplitude the processor holds each count back until
// the one before it is stored.
constexpr int kPaddedRow = kAmplitudes + 16;

}  // namespace

std::vector<std::int32_t> AnalysisEngine::CountTemplateBeats(int channel, int kind) const {
  const std::uint8_t candidate = channel == 1 ? kCandidateCh1 : kCandidateCh2;
  std::uint8_t codeA = kind == 0 ? std::uint8_t{kCodeNn} : candidate;
  std::uint8_t codeB = kind == 0 ? std::uint8_t{kCodeSves} : candidate;
  if (s_.VesTemplateView) codeA = codeB = kCodeVes;
  std::vector<std::int32_t> counts(kTemplateLags * kPaddedRow, 0);
  const std::uint8_t* samples = s_.ChannelSamples(channel).data();
  const std::uint8_t* marks = s_.MarkStream.data();
  const auto isTemplateBeat = [codeA, codeB](Bytes16 v) { return (v == codeA) | (v == codeB); };
  const std::int64_t last = std::int64_t{s_.N} - 160;
  for (std::int64_t p = NextHit(marks, kTemplateLags, last, isTemplateBeat); p < last;
       p = NextHit(marks, p + 1, last, isTemplateBeat)) {
    for (int k = 0; k <= kTemplateCentre; ++k) ++counts[(kTemplateCentre - k) * kPaddedRow + samples[p - k]];
    for (int k = 0; k < kTemplateCentre; ++k) ++counts[(kTemplateCentre + k) * kPaddedRow + samples[p + k]];
  }
  return counts;
}

void AnalysisEngine::TakeTemplate(int channel, int kind, const std::vector<std::int32_t>& counts) {
  s_.TemplateKind = static_cast<std::uint8_t>(kind);
  s_.TemplateStep = 2;
  Template& out = channel == 1 ? (kind == 0 ? s_.SinusTemplate1 : s_.VesTemplate1)
                               : (kind == 0 ? s_.SinusTemplate2 : s_.VesTemplate2);
  auto& density = s_.DensityImage;
  density.resize(kTemplateLags * kAmplitudes);
  for (int lag = 0; lag < kTemplateLags; ++lag)
    std::copy_n(counts.begin() + lag * kPaddedRow, kAmplitudes, density.begin() + lag * kAmplitudes);
  for (int lag = 0; lag < kTemplateLags; ++lag) {
    const auto row = density.begin() + lag * kAmplitudes;
    const std::int32_t largest = *std::max_element(row, row + kAmplitudes);
    // The highest amplitude among the most frequent ones; a lag without beats gives 255.
    for (int m = 0; m < kAmplitudes; ++m)
      if (row[m] == largest) out[lag] = static_cast<std::uint8_t>(m);
  }
  if (kind == 1) {
    const auto row = density.begin() + kTemplateCentre * kAmplitudes;
    (channel == 1 ? s_.VesSupport1 : s_.VesSupport2) = *std::max_element(row, row + kAmplitudes);
  }
  (channel == 1 ? s_.DensityCopy1 : s_.DensityCopy2) = density;
}

void AnalysisEngine::BuildDominantTemplate(int channel, int kind) {
  if (!s_.RecordLoaded) return;
  TakeTemplate(channel, kind, CountTemplateBeats(channel, kind));
}

void AnalysisEngine::BuildDominantTemplates(int kind) {
  if (!s_.RecordLoaded) return;
  std::vector<std::int32_t> counts1, counts2;
  SideBySide([&] { counts2 = CountTemplateBeats(2, kind); }, [&] { counts1 = CountTemplateBeats(1, kind); });
  TakeTemplate(1, kind, counts1);
  TakeTemplate(2, kind, counts2);
}

void AnalysisEngine::ClassifySves(std::int32_t from, std::int32_t to) {
  if (!s_.RecordLoaded) return;
  const int w = s_.W();
  to = std::min(to, s_.N);
  const float factor = static_cast<float>(s_.SveLimit * 0.01);
  s_.ClearRow(kRowSves);
  auto& marks = s_.MarkStream;

  std::int64_t last = 0;
  std::int64_t previousRr = 0;
  // Only beats, the codes that end a rhythm and artefact zones (their record 9 samples after a beat)
  // stop the pass; nothing it writes lies ahead of it.
  const std::int64_t end = std::int64_t{to} - w;
  const auto stops = [](Bytes16 v) {
    return BeatCodeLanes(v) | (v >= kRecordValueBits);
  };
  const auto isZone = [](Bytes16 v) { return v == kArtefactZoneCode; };
  std::int64_t zone = -1;  // the next position whose byte 9 samples later opens a zone
  for (std::int64_t p = static_cast<std::int64_t>(from) + w; p < end; ++p) {
    if (zone < p) zone = NextHit(marks.data() + 9, p, end, isZone);
    p = std::min(zone, NextHit(marks.data(), p, end, stops));
    if (p >= end) break;
    if (marks[p + 9] == kArtefactZoneCode) {
      const auto record = viewer::DecodeEventRecord(&marks[p + 9]);
      last = 0;
      previousRr = 0;
      p = static_cast<std::int64_t>(p + record.value * 1000 * kSamplesPerMs);
      continue;
    }
    const auto m = marks[p];
    if (m == kCodeVes || m == kCodePm || m >= kRecordValueBits) {
      p += w;
      last = 0;
      previousRr = 0;
      continue;
    }
    if (m != kCodeNn && m != kCodeSves) continue;
    const std::int64_t rr = p - last;
    const bool premature = static_cast<float>(rr) < static_cast<float>(previousRr) * factor;
    std::fill(marks.begin() + (p - w), marks.begin() + (p + w), premature ? kFillSves : kFillNn);
    marks[p] = premature ? kCodeSves : kCodeNn;
    if (premature) s_.CountInRow(kRowSves, p);
    if (last != 0) previousRr = rr;
    last = p;
    p += w;
  }
  DetectSvesSeries(s_);
}

}  // namespace zeph::ecganalysis

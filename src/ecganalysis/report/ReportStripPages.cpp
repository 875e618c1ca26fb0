#include "ecganalysis/report/ReportStripPages.h"

#include "ecganalysis/engine/HeartRateEpisodes.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/report/ReportGrid.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

using P = StripPlacement;

// The value 7.8 ms per sample turns the lengths kept in samples into whole seconds.
const std::array<StripKind, 19> kKinds = {{
    {17, {"Мин. син. ритъм", "Min sin rhythm"}, 25, 0, false, P::FromBeat},
    {18, {"Макс. син. ритъм", "Max sin rhythm"}, 25, 0, false, P::FromBeat},
    {19, {"Mин. R-R", "Min R-R"}, 25, 0, false, P::Centred},
    {20, {"Макс. R-R", "Max R-R"}, 25, 0, false, P::Centred},
    {21, {"Мин. СЧ", "Min  HR"}, 25, 0, false, P::FromBeat},
    {22, {"Макс. СЧ", "Max HR  "}, 25, 0, false, P::FromBeat},
    {11, {"Син. брадикардия", "Sin bradicardia "}, 10, kBradycardiaOffset, true, P::FromBeat},
    {10, {"Син. тахикардия", "Sin tachicardia"}, 10, kPauseOffset, true, P::FromBeat},
    {9, {"Пауза", "Pause"}, 10, kPauseOffset, false, P::FromBeat},
    {98, {"SVES", "SVES"}, 25, 0, false, P::Centred},
    {67, {"VES", "VES"}, 25, 0, false, P::Centred},
    {85, {"VES куплет", "VES couplet"}, 25, 0, false, P::Centred},
    {86, {"VES триплет", "VES triplet"}, 25, 0, false, P::Centred},
    {84, {"VES тахикардия", "VES tachicardia"}, 10, kSeriesOffset, true, P::FromBeat},
    {81, {"VES бигеминия", "VES bigeminy"}, 10, kSeriesOffset, true, P::FromBeat},
    {82, {"VES тригеминия", "VES trigeminy"}, 10, kSeriesOffset, true, P::FromBeat},
    {83, {"VES квадригеминия", "VES quadrigeminy"}, 10, kSeriesOffset, true, P::FromBeat},
    {33, {"Избрана област", "Selected area"}, 25, 0, false, P::Centred},
    {164, {"PM", "PM"}, 25, 0, false, P::Centred},
}};

// A print-marked beat: a beat code at R with the print mark at R + 13, its neighbourhood R - 8 to the
// end of the mark's record inside the record.
bool IsPrintMarkedBeat(const ReportRecord& record, std::int64_t r) {
  return r >= 8 && record.Inside(r + kPrintMarkOffset + 3) && record.At(r + kPrintMarkOffset) == kPrintMark &&
         record.BeatAt(r);
}

bool TakenFor(const ReportRecord& record, std::int64_t r, std::uint8_t code) {
  if (record.At(r) == code && (record.RecordAt(r + kPrintMarkOffset).value & kReasonBeat)) return true;
  for (int offset : {kSeriesOffset, kPauseOffset, kBradycardiaOffset})
    if (record.At(r + offset) == code) return true;
  for (int back = 1; back <= 8; ++back)
    if (record.At(r - back) == code) return true;
  return false;
}

// The beat an episode of the heart-rate pass is marked at: the beat it began on or, when it began at
// the end of an artefact zone, the first beat after; the record's length when none follows.
std::int64_t BeatOfEpisode(const ReportRecord& record, std::int64_t first) {
  std::int64_t r = first;
  while (r < record.Length() && !record.BeatAt(r)) ++r;
  return r;
}

std::int32_t LengthOf(const ReportRecord& record, std::int64_t r, const StripKind& kind) {
  if (kind.valueOffset == 0) return 0;
  const std::uint16_t v = record.RecordAt(r + kind.valueOffset).value;
  return kind.valueInSamples ? static_cast<std::int32_t>(v * kMsPerSample * 0.001) : v;
}

// The paper a strip of an event from its beat R on shows before the beat ahead of R: room for the
// units "ms" and "bpm" that the strip prints at its left edge, left of that beat's RR figures.
constexpr double kLeadInMm = 8;

// The last beat before R within `back` samples; -1 when there is none.
std::int64_t BeatBefore(const ReportRecord& record, std::int64_t r, std::int64_t back) {
  for (std::int64_t p = r - 1; p > r - back && p >= 0; --p)
    if (record.BeatAt(p)) return p;
  return -1;
}

// The first sample of a strip of an event from its beat R on: 8 mm of paper before the beat ahead of
// R, so that the marked beat and the RR interval that ends at it are on the strip, and behind the
// window of the beat before that one, so that the beat ahead is the strip's first. Without a beat
// ahead within half a strip (`half` samples) the strip starts half a strip before R.
std::int64_t FromBeatStart(const ReportRecord& record, std::int64_t r, std::int64_t half, int speed) {
  std::int64_t start = r - half;
  const std::int64_t ahead = BeatBefore(record, r, half);
  if (ahead >= 0) {
    const auto lead = static_cast<std::int64_t>(kLeadInMm * kStripSamplesPerSecond / speed);
    const std::int64_t before = BeatBefore(record, ahead, lead);
    start = std::max({start, ahead - lead, before >= 0 ? std::min(before + record.w, ahead) : start});
  }
  return std::max<std::int64_t>(start, 0);
}

}  // namespace

const StripKind* StripKindOf(std::uint8_t code) {
  for (const StripKind& kind : kKinds)
    if (kind.code == code) return &kind;
  return nullptr;
}

QString HeartRateAfter(const ReportRecord& record, std::int64_t r) {
  std::int64_t sum = 0, counter = 0;
  int intervals = 0;
  for (std::int64_t p = r + 1; p < record.Length() && intervals < 10; ++p) {
    ++counter;
    if (!record.BeatAt(p)) continue;
    sum += counter;
    counter = 0;
    ++intervals;
  }
  if (intervals == 0) return QStringLiteral("-");
  const std::int64_t mean = sum / intervals;
  return QString::number(static_cast<std::int64_t>(60 / (mean * kClockSecondsPerSample)));
}

ReportStrip StripForBeat(const ReportContext& c, const ReportRecord& record, std::int64_t r, const StripKind& kind) {
  ReportStrip strip;
  strip.HrText = HeartRateAfter(record, r);
  strip.EventName = kind.name.In(c.language);
  strip.Speed = kind.speed;
  strip.EventValue = LengthOf(record, r, kind);
  const ReportGeometry& g = c.geometry;
  const std::int64_t half =
      static_cast<std::int64_t>(g.PrintableWidth() / g.PrintDotsPerMmX * kStripSamplesPerSecond / kind.speed * 0.5);
  if (kind.placement == StripPlacement::Centred) {
    strip.StartSample = static_cast<std::int32_t>(r < half + 10 ? 0 : r - half + 10);
    strip.MarkIndex = static_cast<std::int32_t>(half);
  } else {
    strip.StartSample = static_cast<std::int32_t>(FromBeatStart(record, r, half, kind.speed));
    strip.MarkIndex = static_cast<std::int32_t>(r - strip.StartSample);
  }
  strip.TimeText = RecordClockText(r, c.start);
  return strip;
}

std::vector<ReportStrip> CollectReportStrips(const ReportContext& c, const ReportRecord& record, bool extremes,
                                             bool rhythm) {
  // The print-marked beats, found once; each pass then walks them in record order.
  std::vector<std::int64_t> marked;
  for (std::int64_t r = 8; r < record.Length(); ++r)
    if (IsPrintMarkedBeat(record, r)) marked.push_back(r);
  const std::vector<HeartRateEpisode> episodes = HeartRateEpisodesOf(record.marks, record.w);
  std::vector<ReportStrip> strips;
  for (std::size_t pass = 0; pass < kStripPassCodes.size(); ++pass) {
    if (!(pass < kExtremePasses ? extremes : rhythm)) continue;
    const StripKind& kind = *StripKindOf(kStripPassCodes[pass]);
    if (kind.code == kTachycardia || kind.code == kBradycardia) {
      // An episode's strip starts from the sample it began on, which holds its time and length.
      for (const HeartRateEpisode& e : episodes)
        if (e.tachycardia == (kind.code == kTachycardia) && IsPrintMarkedBeat(record, BeatOfEpisode(record, e.first)))
          strips.push_back(StripForBeat(c, record, e.first, kind));
      continue;
    }
    for (std::int64_t r : marked)
      if (TakenFor(record, r, kind.code)) strips.push_back(StripForBeat(c, record, r, kind));
  }
  return strips;
}

bool PrintStripPage(platform::PageSink& sink, ReportContext& c, const ReportRecord& record,
                    std::span<const ReportStrip> strips) {
  platform::PageCanvas* canvas = sink.BeginPage();
  if (!canvas) return false;
  UseReportStartFont(*canvas);
  c.NextPage();
  const ReportGeometry& g = c.geometry;
  const int gap = g.MmX(10);
  int stripH = (g.PrintPageHeight - g.ReportTopMargin - g.ReportBottomMargin - 2 * gap) / 3;
  stripH = static_cast<int>(stripH - g.PrintDotsPerMmY);
  int y0 = gap / 2 + g.ReportTopMargin;
  const int left = g.ReportLeftMargin, right = g.Right();
  for (const ReportStrip& strip : strips.first(std::min<std::size_t>(strips.size(), kStripsPerPage))) {
    const int y1 = y0 + stripH;
    DrawPrintedGrid(*canvas, g, c.grid, true, left, y0, right, y1);
    const std::int64_t length =
        static_cast<std::int64_t>(g.PrintableWidth() / g.PrintDotsPerMmX * kStripSamplesPerSecond / strip.Speed);
    auto samplesOf = [&](std::span<const std::uint8_t> channel) {
      const std::int64_t from = std::clamp<std::int64_t>(strip.StartSample, 0, static_cast<std::int64_t>(channel.size()));
      const std::int64_t count = std::clamp<std::int64_t>(length, 0, static_cast<std::int64_t>(channel.size()) - from);
      return channel.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    };
    DrawEcgStripPrinted(*canvas, c, record, samplesOf(record.channel1), strip, StripChannel::First,
                        {left, y0, right, y1 - stripH / 2});
    DrawEcgStripPrinted(*canvas, c, record, samplesOf(record.channel2), strip, StripChannel::Second,
                        {left, y0 + stripH / 2, right, y1});
    y0 = y1 + gap;
  }
  DrawReportPageFrame(*canvas, c);
  return sink.EndPage();
}

}  // namespace zeph::ecganalysis

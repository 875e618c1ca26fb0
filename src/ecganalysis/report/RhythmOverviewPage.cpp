/*
 * Builds and prints the rhythm overview page. ComputeHrTrendBins walks the mark stream beat by
 * beat, turns the last ten intervals into a rate and folds it into each bin's maximum, minimum and
 * mean. CountEventDensity flags, for each table row, the bins along the record that hold an event
 * of that row. PrintRhythmOverviewPage calls ReportContext::NextPage before beginning the page,
 * then draws three bands of equal height: the trend across the full width, the RR histogram and RR
 * scatter as squares at the two sides, and the event table filling the rest. The table's strips
 * are as many dots wide as there are density bins, so one bin is one dot column.
 */
#include "ecganalysis/report/RhythmOverviewPage.h"

#include "ecganalysis/engine/HeartRateEpisodes.h"
#include "ecganalysis/engine/MarkStreamCodes.h"
#include "ecganalysis/engine/PrintMarks.h"
#include "ecganalysis/engine/TrendMeans.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

using platform::PageCanvas;

// Samples per millisecond as the report counts them when it skips an artefact zone.
constexpr double kZoneSamplesPerMs = 0.128205128205;

// The last bin also takes the samples that length / bins leaves over: length 1005 and 10 bins give
// 100 samples a bin, so q 1003 gives 10, clamped to 9.
std::int64_t BinOf(std::int64_t q, std::int64_t samplesPerBin, int bins) {
  return std::min<std::int64_t>(q / samplesPerBin, bins - 1);
}

// At least 1, so BinOf never divides by zero when the record is shorter than the bin count.
std::int64_t SamplesPerBin(std::int64_t length, int bins) { return std::max<std::int64_t>(1, length / bins); }

// The table row of a series code behind a VES or SVES beat; -1 for none.
int SeriesRow(std::uint8_t beat, std::uint8_t series) {
  // VES series map to rows 13 to 18 and SVES series to rows 6 to 11; any other series code, or any
  // other beat, gives no row.
  if (beat == kCodeVes) {
    switch (series) {
      case kVBigeminy: return 16;
      case kVTrigeminy: return 17;
      case kVQuadrigeminy: return 18;
      case kVTachycardia: return 15;
      case kVCouplet: return 13;
      case kVTriplet: return 14;
      default: return -1;
    }
  }
  if (beat == kCodeSves) {
    switch (series) {
      case kSBigeminy: return 9;
      case kSTrigeminy: return 10;
      case kSQuadrigeminy: return 11;
      case kSTachycardia: return 8;
      case kSCouplet: return 6;
      case kSTriplet: return 7;
      default: return -1;
    }
  }
  return -1;
}

bool HasExtremeMarker(const ReportRecord& record, std::int64_t q) {
  // Each extreme code is looked for at its own fixed distance before the beat, from 1 back
  // (kMinRr) to 8 back (kMaxSinusHr); any hit counts the beat into the RR row.
  constexpr std::pair<int, std::uint8_t> kMarkers[] = {{1, kMinRr},  {2, kMaxRr},      {3, kMinSinusRr}, {4, kMaxSinusRr},
                                                       {5, kMinHr},  {6, kMaxHr},      {7, kMinSinusHr}, {8, kMaxSinusHr}};
  for (const auto& [back, code] : kMarkers)
    if (record.At(q - back) == code) return true;
  return false;
}

// The count printed beside a row: the overview row's count as the window shows it, but for the print
// row always the reason bits of all print marks, also while the window's last row shows found beats.
QString RowCount(const ReportRecord& record, int row) {
  // The print row is recounted from the marks, not taken from the window's row counts.
  if (row == kOverviewPrintRow) return QString::number(PrintReasonCount(record.marks, record.w));
  return record.rowCounts[static_cast<std::size_t>(row)];
}

}  // namespace

HrTrendBins ComputeHrTrendBins(const ReportRecord& record, int bins) {
  // A zero or negative bin count becomes 1, so every vector below has at least one element.
  bins = std::max(1, bins);
  HrTrendBins trend;
  trend.samplesPerBin = SamplesPerBin(record.Length(), bins);
  trend.max.assign(static_cast<std::size_t>(bins), 0);
  // The minimum starts at 255 so any rate lowers it; a bin that gets no rate keeps max 0 and min
  // 255.
  trend.min.assign(static_cast<std::size_t>(bins), 255);
  trend.avg.assign(static_cast<std::size_t>(bins), 0);
  TrendMeans means(trend.avg.size());
  std::array<std::int64_t, 10> window{};
  std::int64_t counter = 0;
  bool seen = false;
  const std::int64_t w = record.w;
  // The scan keeps q at least w samples from each end of the record.
  for (std::int64_t q = w; q < record.Length() - w; ++q) {
    // Once the first beat is seen, counter grows by one each sample, so at each beat it holds the
    // samples since the previous beat.
    if (seen) ++counter;
    if (!record.BeatAt(q)) continue;
    if (!seen) {
      seen = true;
      // The first beat only starts counting: q jumps w samples ahead and counter starts at w to
      // cover them.
      counter = w;
      q += w;
      continue;
    }
    // An artefact zone restarts the trend: the window is emptied, so ten fresh intervals are
    // needed again, and q jumps over the zone's value, taken as seconds and converted to samples.
    if (record.At(q + kBradycardiaOffset) == kArtefactZone) {
      const auto zone = record.RecordAt(q + kBradycardiaOffset);
      counter = 0;
      seen = false;
      window.fill(0);
      q = static_cast<std::int64_t>(q + zone.value * 1000 * kZoneSamplesPerMs);
      continue;
    }
    // The oldest interval leaves at the front and the newest enters at the back; the front stays 0
    // until ten intervals are in, so no rate comes out before then.
    std::rotate(window.begin(), window.begin() + 1, window.end());
    window.back() = counter;
    counter = 0;
    if (window.front() == 0) continue;
    std::int64_t sum = 0;
    for (std::int64_t interval : window) sum += interval;
    // The sum is always positive here because the front interval is nonzero. Example: ten
    // intervals summing to 1000 samples give 6000000 / 78000 = 76; results above 255 are capped to
    // fit the byte bins.
    const int hr = static_cast<int>(std::min<std::int64_t>(255, 6000000 / (sum * 78)));
    const std::size_t b = static_cast<std::size_t>(BinOf(q, trend.samplesPerBin, bins));
    means.Add(b, hr);
    trend.max[b] = static_cast<std::uint8_t>(std::max<int>(trend.max[b], hr));
    trend.min[b] = static_cast<std::uint8_t>(std::min<int>(trend.min[b], hr));
  }
  means.WriteTo(trend.avg);
  return trend;
}

EventDensity CountEventDensity(const ReportRecord& record, int bins) {
  // The rows are flags, not counts: a bin is true once any event of its row falls in it.
  bins = std::max(1, bins);
  EventDensity density;
  density.samplesPerBin = SamplesPerBin(record.Length(), bins);
  for (auto& row : density.rows) row.assign(static_cast<std::size_t>(bins), false);
  const std::int64_t w = record.w;
  for (std::int64_t q = w; q < record.Length() - w; ++q) {
    const std::uint8_t beat = record.At(q);
    if (!IsBeatCode(beat)) continue;
    const std::size_t b = static_cast<std::size_t>(BinOf(q, density.samplesPerBin, bins));
    auto count = [&](int row) { density.rows[static_cast<std::size_t>(row)][b] = true; };
    if (beat == kCodeVes) count(kRowVes);
    if (beat == kCodeSves) count(kRowSves);
    if (beat == kCodePm) count(kRowPm);
    // The series code sits at a fixed offset from the beat and only counts when SeriesRow gives a
    // row for it.
    if (const int series = SeriesRow(beat, record.At(q + kSeriesOffset)); series >= 0) count(series);
    if (record.At(q + kPauseOffset) == kPause) count(kRowPause);
    if (HasExtremeMarker(record, q)) count(kRowRr);
    if (record.At(q + kBradycardiaOffset) == kArtefactZone) count(kRowArtefact);
    if (record.At(q + kPrintMarkOffset) == kPrintMark) count(kOverviewPrintRow);
  }
  // Episodes are binned by their first sample only, so an episode of any length puts one tick in
  // its row.
  for (const HeartRateEpisode& e : HeartRateEpisodesOf(record.marks, record.w)) {
    const std::size_t b = static_cast<std::size_t>(BinOf(e.first, density.samplesPerBin, bins));
    density.rows[static_cast<std::size_t>(e.tachycardia ? kRowTachycardia : kRowBradycardia)][b] = true;
  }
  return density;
}

namespace {

void DrawTimeAxis(PageCanvas& canvas, const ReportContext& c, const EventDensity& density, const ReportRect& strip) {
  const int h = canvas.FontHeight();
  // The hour the record starts is written at the strip's left edge; the ticks from AxisHourTicks
  // follow, each with its hour centred below it.
  canvas.TextOut(strip.left, strip.top + h / 5, QString::number(c.start.Hour));
  for (const HourTick& tick : AxisHourTicks(c.start, density.samplesPerBin, strip.Width())) {
    canvas.MoveTo(strip.left + tick.x, strip.top);
    canvas.LineTo(strip.left + tick.x, strip.top + h / 7);
    TextCentred(canvas, strip.left + tick.x, strip.top + h / 5, QString::number(tick.hour));
  }
}

// The 22 rows below the charts from `top` to the bottom margin: names, counts and event ticks.
void DrawEventTable(PageCanvas& canvas, const ReportContext& c, const ReportRecord& record, int top) {
  const ReportGeometry& g = c.geometry;
  const int left = g.ReportLeftMargin, right = g.Right();
  canvas.font.size = 6;
  const int h = canvas.FontHeight();
  // Five text lines are left free below `top`, and the rest, down to the bottom margin, is shared
  // by the 22 rows; a negative share becomes 0.
  const int rowH = std::max(0, (g.PrintPageHeight - g.ReportBottomMargin - top - 5 * h) / kOverviewRows);
  auto rowTop = [&](int r) { return top + 5 * h + r * rowH; };
  canvas.pen.width = 10;
  canvas.Rectangle(left, rowTop(0), right, rowTop(kOverviewRows - 1) + rowH);
  canvas.pen.width = 1;
  SetReportFontStyle(canvas, 'n');
  // The strips lie between room for the longest row name on the left and room for a six-digit
  // count on the right, both measured in the normal style.
  const int stripLeft = left + canvas.TextWidth(QStringLiteral("__V Quadgeminy__"));
  const int stripRight = right - canvas.TextWidth(QStringLiteral("__100000__"));
  SetReportFontStyle(canvas, 'b');
  // The counts start a bold "_" after the strips' line, which they touched when measured in another style.
  const int countLeft = stripRight + canvas.TextWidth(QStringLiteral("_"));
  for (int r = 0; r < kOverviewRows; ++r) {
    canvas.Rectangle(left, rowTop(r), right, rowTop(r) + rowH);
    // Rows before the print row take their names from the record; row 20 is the print selection
    // and row 21 the time axis.
    const QString name = r < kOverviewPrintRow      ? record.rowNames[static_cast<std::size_t>(r)]
                         : r == kOverviewPrintRow ? QStringLiteral("Print sel.")
                                                  : QStringLiteral("Time");
    canvas.TextOut(left + 2, rowTop(r) + 2, name);
    // The time row has no count.
    if (r < kOverviewTimeRow) canvas.TextOut(countLeft, rowTop(r) + 2, RowCount(record, r));
  }
  SetReportFontStyle(canvas, 'n');
  for (int r = 0; r < kOverviewRows; ++r) canvas.Rectangle(stripLeft, rowTop(r), stripRight, rowTop(r) + rowH);
  // One bin per dot of the strip's width, so bin b is drawn at stripLeft + b.
  const EventDensity density = CountEventDensity(record, stripRight - stripLeft);
  for (int r = 0; r < kOverviewTimeRow; ++r) {
    const auto& bins = density.rows[static_cast<std::size_t>(r)];
    for (int b = 0; b < stripRight - stripLeft && b < static_cast<int>(bins.size()); ++b) {
      if (!bins[static_cast<std::size_t>(b)]) continue;
      canvas.MoveTo(stripLeft + b, rowTop(r) + 2);
      canvas.LineTo(stripLeft + b, rowTop(r) + rowH - 2);
    }
  }
  const int timeTop = rowTop(kOverviewTimeRow);
  DrawTimeAxis(canvas, c, density, {stripLeft, timeTop, stripRight, timeTop + rowH});
}

}  // namespace

bool PrintRhythmOverviewPage(platform::PageSink& sink, ReportContext& c, const ReportRecord& record) {
  c.NextPage();
  PageCanvas* canvas = sink.BeginPage();
  if (!canvas) return false;
  UseReportStartFont(*canvas);
  const ReportGeometry& g = c.geometry;
  const int left = g.ReportLeftMargin, right = g.Right();
  const int gap = g.MmX(10);
  // The height between the margins, less two 10 mm gaps, is split into three bands, each one
  // millimetre shorter than a third.
  const int bandH = static_cast<int>((g.PrintPageHeight - g.ReportTopMargin - g.ReportBottomMargin - 2 * gap) / 3 -
                                     g.PrintDotsPerMmY);
  auto framed = [&](const ReportRect& r) {
    canvas->pen.width = 5;
    canvas->Rectangle(r.left, r.top, r.right, r.bottom);
    canvas->pen.width = 1;
    return r;
  };
  const ReportRect trend = framed({left, g.ReportTopMargin, right, g.ReportTopMargin + bandH});
  // One trend bin per printable dot across the page.
  const HrTrendBins bins = ComputeHrTrendBins(record, g.PrintableWidth());
  DrawHeartRateTrend(*canvas, c, bins, trend);
  const int top = trend.bottom + gap, bottom = top + bandH;
  // An all-zero histogram stands in when the record has none; it is static so the reference
  // outlives the call.
  static const std::array<std::uint16_t, 2000> kNoHistogram{};
  DrawRrHistogram(*canvas, c, record.rrHistogram ? *record.rrHistogram : kNoHistogram,
                  framed({left, top, left + bandH, bottom}));
  DrawRrScatter(*canvas, c, record, framed({right - bandH, top, right, bottom}));
  // The table fills everything below the histogram and scatter band.
  DrawEventTable(*canvas, c, record, bottom);
  DrawReportPageFrame(*canvas, c);
  return sink.EndPage();
}

}  // namespace zeph::ecganalysis

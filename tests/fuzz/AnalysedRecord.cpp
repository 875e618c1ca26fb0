/*
 * The fuzz targets use this code to build a synthetic two-channel record and to put an analysed
 * engine state through the analysis window's paths. These paths are row painting and histograms,
 * event stepping, trend and RR charts, VES grouping and a complete printed report. The report goes
 * to a sink that frees each page as it ends. Saving encodes both mark streams and takes the
 * lengths of chosen strips from the print selections. Loading clears every row, decodes, re-enters
 * strips, recounts and resets the backup, so a save right after a load can be compared byte for
 * byte.
 */
#include "AnalysedRecord.h"

#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/review/EventStepping.h"
#include "ecganalysis/review/HeartRateCharts.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/report/ReportRun.h"
#include "ecganalysis/review/ReviewState.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/review/VesGroups.h"
#include "platform/core/RecordingPageCanvas.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zeph::fuzz {
namespace {

using namespace zeph::ecganalysis;

// The row and chart width is 600 pixels. Each row takes four steps, two forward and then two back,
// and the report is set at 100 dpi.
constexpr int kRowWidth = 600;
constexpr int kStepsPerRow = 4;
constexpr int kReportDpi = 100;

// Each page is drawn onto a recording canvas that is let go once the page is out, so that a report
// of many pages holds one at a time.
class PassingPageSink final : public platform::PageSink {
 public:
  explicit PassingPageSink(platform::PageMetrics metrics) : metrics_(metrics) {}
  platform::PageMetrics Metrics() const override { return metrics_; }
  // A new canvas replaces any earlier one. The pointer handed out stays valid only until EndPage
  // or the next BeginPage.
  platform::PageCanvas* BeginPage() override {
    page_ = std::make_unique<platform::RecordingPageCanvas>(metrics_.dpiX);
    return page_.get();
  }
  // The sink always reports success, so the report never stops on a failed page.
  bool EndPage() override {
    page_.reset();
    return true;
  }

 private:
  platform::PageMetrics metrics_;
  std::unique_ptr<platform::RecordingPageCanvas> page_;
};

// Writes a Gaussian bump over samples r - 3 to r + 3 on a baseline of 128, clamped to the range 0
// to 255, with the cast truncating. With a height of 60 the values are 188 at k = 0, 164 at k = ±1
// and 128 at k = ±3. The caller must keep r at 3 or more and r + 3 below the size.
void addBeat(std::vector<std::uint8_t>& channel, std::size_t r, int height) {
  for (int k = -3; k <= 3; ++k) {
    const double level = 128 + height * std::exp(-0.5 * k * k);
    channel[static_cast<std::size_t>(static_cast<std::int64_t>(r) + k)] = static_cast<std::uint8_t>(std::clamp(level, 0.0, 255.0));
  }
}

// Return values such as the row histogram and the VES groups are not kept. The calls are only run
// for every event row and for each chart.
void review(AnalysisEngineState& s) {
  QImage row(kRowWidth, 12, QImage::Format_RGB32);
  ReviewState r;
  // Start must come before SelectRow and StepToEvent so that the review state knows the record
  // length and the row width.
  r.Start(s.N, kRowWidth);
  for (int k = 0; k < kEventRowCount; ++k) {
    PaintEventRow(row, s, k, true);
    RowHistogramOf(s, k, kRowWidth);
    SelectRow(r, k);
    for (int step = 0; step < kStepsPerRow; ++step)
      StepToEvent(r, s.MarkStream, step < kStepsPerRow / 2 ? StepDirection::Forward : StepDirection::Backward);
  }
  platform::Canvas chart(QSize(kRowWidth, 200));
  const QRect plot(30, 10, kRowWidth - 40, 170);
  const int columns = ShownColumns(s, kRowWidth);
  DrawTrend(chart, plot, s.Rhythm, columns, {}, TrendAxisRange(s.Rhythm, columns), 5);
  DrawRrHistogram(chart, plot, s.Rhythm.RrHistogram);
  DrawRrScatter(chart, plot, RrScatterPairs(s.MarkStream));
  VesGroups groups;
  GroupVes(s, groups);
}

// The statistics are reset before they are collected. They come from the mark stream, the record's
// start time and the heart-rate pass limits.
void print(AnalysisEngineState& s, const viewer::PrintSelectionTable& selections, int languageIndex) {
  ReportStatistics stats;
  ResetReportStatistics(stats);
  const RhythmState& rhythm = s.Rhythm;
  CollectReportStatistics(stats, s.MarkStream, s.W(), {s.RecordStartHour, s.RecordStartMinute},
                          {rhythm.HrPassMax, rhythm.HrPassMin, rhythm.HrPassSinusMax, rhythm.HrPassSinusMin});
  platform::PageMetrics page;
  page.dpiX = page.dpiY = kReportDpi;
  // 200 by 287 mm at 100 dpi, truncated to 787 by 1129 pixels.
  page.width = static_cast<int>(200 / 25.4 * kReportDpi);
  page.height = static_cast<int>(287 / 25.4 * kReportDpi);
  ReportContext context;
  context.geometry = SetupPrinterMetrics(page);
  // Index 0 gives Bulgarian and any other value gives English.
  context.language = languageIndex == 0 ? ReportLanguage::Bulgarian : ReportLanguage::English;
  context.start = {s.RecordStartHour, s.RecordStartMinute};
  context.memoIndent = MemoLimitsAt(page.FontDpi(), context.geometry.PrintableWidth()).indent;
  ReportRunInput input;
  input.record = ReportRecordOf(s);
  input.memos = {"Conclusion", "Anamnesis", "Diagnosis"};
  input.selections = selections;
  PassingPageSink sink(page);
  RunReport(sink, context, input, stats);
}

}  // namespace

ChannelPair RegularBeats(int seconds) {
  // The header bytes come first, followed by 128 samples a second. Beats are placed every 100
  // samples from sample 200 for as long as r + 10 stays inside the record, which keeps addBeat's
  // reach in range.
  const std::size_t samples = zeph::recorder::kEcgChannelHeaderSize + static_cast<std::size_t>(seconds) * 128;
  ChannelPair pair{std::vector<std::uint8_t>(samples, 128), std::vector<std::uint8_t>(samples, 128)};
  for (std::size_t r = 200; r + 10 < samples; r += 100) {
    addBeat(pair.first, r, 60);
    addBeat(pair.second, r, -50);
  }
  // Both channels start with the same eight header bytes, except that the second channel's first
  // byte is 'C'.
  const std::uint8_t header[] = {'E', 0, 4, 3, 10, 30, 0x44, 'N'};
  std::copy(std::begin(header), std::end(header), pair.first.begin());
  std::copy(std::begin(header), std::end(header), pair.second.begin());
  pair.second[0] = 'C';
  return pair;
}

void ReviewAndPrint(AnalysisEngine& engine, const viewer::PrintSelectionTable& selections, int languageIndex) {
  review(engine.state());
  print(engine.state(), selections, languageIndex);
}

QByteArray SaveAnalysis(const AnalysisEngineState& s, viewer::PrintSelectionTable& selections) {
  std::vector<std::uint8_t> marks = s.MarkStream, backup = s.BackupMarkStream;
  // The mark streams are copied so that the engine state stays const. For each strip start the
  // callback finds a slot, and slot 0 means there is no selection, which gives nullopt.
  return EncodeAnalysisFile(marks, backup, [&selections](std::int32_t start) -> std::optional<std::int32_t> {
    const std::uint8_t slot = viewer::UpdatePrintSelections(selections, start, 0, viewer::FindSelection);
    if (slot == 0) return std::nullopt;
    return selections[slot].length;
  });
}

void LoadAnalysis(AnalysisEngine& engine, const QByteArray& file, viewer::PrintSelectionTable& selections) {
  AnalysisEngineState& s = engine.state();
  selections = {};
  // The rows are cleared and the selections emptied first, so the decoded file lands on an empty
  // mark stream.
  for (int row = 0; row < kEventRowCount; ++row) s.ClearRow(row);
  const DecodedAnalysis decoded = DecodeAnalysisFile(file, s);
  for (const ChosenStrip& strip : decoded.strips)
    viewer::UpdatePrintSelections(selections, strip.start, strip.seconds, viewer::InsertSelection);
  // The recount spans the whole record, and the backup then matches the loaded marks.
  RecountEvents(engine, 0, s.N, 1);
  s.BackupMarkStream = s.MarkStream;
}

QByteArray SavedAfterLoading(const std::vector<std::uint8_t>& channel1, const std::vector<std::uint8_t>& channel2,
                             const RecordOptions& options, const QByteArray& file) {
  auto record = std::make_unique<EngineWithState>();
  // If the channels fail to open, an empty array is returned.
  if (!record->engine.OpenFromBuffers(channel1, channel2, options).ok) return {};
  viewer::PrintSelectionTable selections{};
  LoadAnalysis(record->engine, file, selections);
  return SaveAnalysis(record->state, selections);
}

}  // namespace zeph::fuzz

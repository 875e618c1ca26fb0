// The channel files of a multi-channel study as the apnoea summary and its printout take them
// ("AFL1.dat", "BRT1.dat" and "SAT1.dat", separated by the part mark): breath detection, the apnoea
// classification, the event list, counts and pies, the count table, the event jumps, the printed
// summary page, the event, breath-rate and SO2 trends and the SO2 histogram.
#include "DiagramSheet.h"
#include "FuzzSupport.h"
#include "diagrams/core/ApnoeaClassifier.h"
#include "diagrams/core/ApnoeaSummary.h"
#include "diagrams/core/ApnoeaSummaryPage.h"
#include "diagrams/core/ApnoeaView.h"
#include "diagrams/core/ChannelImage.h"
#include "diagrams/core/DiagramLayout.h"
#include "diagrams/core/Histogram.h"
#include "diagrams/core/PieDrawing.h"
#include "diagrams/core/TrendDiagram.h"

#include <QPainter>

using namespace zeph::diagrams;

namespace {

// Settings read from the front of each input. LLVMFuzzerTestOneInput overwrites every field, so
// the defaults never reach the drawers. languageIndex is 0 or 1, and each threshold is 1 plus a
// byte, so it runs from 1 to 256.
struct Choices {
  int languageIndex = 1;
  int airflowThreshold = 10, effortThreshold = 10;
  bool smallScreen = false;
};

using Sheet = zeph::fuzz::DiagramSheet;

// Gives DetectBreaths a positive rate even when the part is empty or its header gives no rate.
float rateOf(std::span<const std::uint8_t> image) {
  const float rate = ImageSampleRate(image);
  return rate > 0 ? rate : 32;  // the study's rate when the image gives none
}

// The trend is laid out in sheet.frame before it is drawn into it. printing follows the target, so
// the same input serves both screen and paper.
void drawTrend(Sheet& sheet, Target target, TrendInput in) {
  in.printing = target == Target::Printer;
  DiagramLayout(sheet.frame, sheet.surface, target, Shape::Trend, {in.kind, false, false, 1280});
  DrawTrendDiagram(sheet.surface, sheet.frame, in);
}

// Builds the event list from the classified tables, using the airflow image's start time, and
// fills the totals. It then draws what the summary shows from the same summary record: two pies,
// the count table, every event jump and the printed page.
void showSummary(const Choices& c, ApnoeaEventTables& tables, std::span<const std::uint8_t> airflow, float fs,
                 std::int32_t sampleCount, ApnoeaSummaryRecord& summary) {
  ApnoeaList list = ListApnoeaEvents(tables, ImageStartHour(airflow), ImageStartMinute(airflow), fs, summary);
  // With 46080 samples at fs 128: 46080 / 128 = 360 s, and 360 / 3600 = 0.1 h. A rate of 0 gives 0
  // hours instead of a division by zero.
  const double recordHours = fs > 0 ? sampleCount / double(fs) / 3600 : 0;
  CountApnoeaTotals(list.table, summary, recordHours);
  // Both pies go on one throwaway image; only the drawing itself is exercised.
  QImage pies(200, 200, QImage::Format_RGB32);
  QPainter painter(&pies);
  DrawPie(painter, pies.rect(), QStringLiteral("Time"), TimeSpentSlices(summary, recordHours), 0, PieMarks::Percent);
  DrawPie(painter, pies.rect(), QStringLiteral("Events"), EventAllocationSlices(summary), 90, PieMarks::Value);

  Sheet box(QSize(400, 150), 96);
  summary.TableRowHeight = 20;
  DrawCountTable(box.surface, list.table, summary, c.languageIndex, c.smallScreen);
  std::int32_t leadIn = ScreenLeadIn;
  // Lines run from one before the first to one past the last. With 3 lines the jumps get -1, 0, 1,
  // 2 and 3, so the out-of-range indices are tried too.
  for (int line = -1; line <= int(list.lines.size()); ++line)
    JumpToEvent(line, list.eventListStarts, false, leadIn, 128, fs);

  Sheet printed = Sheet::Page();
  DiagramLayout(printed.frame, printed.surface, Target::Printer, Shape::Trend, {TrendKind::ApnoeaEvents, false, false, 1280});
  ApnoeaPageValues values;
  values.table = list.table;
  DrawApnoeaSummaryPage(printed.surface, printed.frame, summary, values);
}

void so2Views(std::span<const std::uint8_t> so2, int languageIndex) {
  SaturationExtremes(so2);
  const std::vector<float> series = So2TrendSeries(so2);
  TrendInput trend;
  trend.kind = TrendKind::So2;
  trend.series = series;
  trend.sampleRate = ImageSampleRate(so2);
  if (trend.sampleRate > 0) trend.recordLengthMs = float(so2.size()) * 1000.0f / trend.sampleRate;
  trend.startHour = ImageStartHour(so2);
  trend.startMinute = ImageStartMinute(so2);
  Sheet onScreen = Sheet::Screen();
  drawTrend(onScreen, Target::Screen, trend);

  HistogramInput histogram;
  histogram.so2 = true;
  histogram.image = so2;
  histogram.recordLengthMs = trend.recordLengthMs;
  histogram.languageIndex = languageIndex;
  for (Target target : {Target::Screen, Target::Printer}) {
    Sheet sheet = target == Target::Screen ? Sheet::Screen() : Sheet::Page();
    histogram.printing = target == Target::Printer;
    DiagramLayout(sheet.frame, sheet.surface, target, Shape::Histogram, {TrendKind::So2, true, false, 1280});
    DrawHistogram(sheet.surface, sheet.frame, histogram);
  }
}

}  // namespace

// Choices are taken first, in a fixed order, then the airflow part, the effort part, and SO2 as
// the rest. The seed prefix {1, 0, 9, 9} gives language 1, the large screen and both thresholds
// 10.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  Choices c;
  c.languageIndex = input.pick(2);
  c.smallScreen = input.flag();
  c.airflowThreshold = 1 + input.byte();
  c.effortThreshold = 1 + input.byte();
  const auto airflow = input.part();
  const auto effort = input.part();
  const auto so2 = input.rest();

  BreathArrays arrays;
  // Both detections fill the same arrays, airflow before effort. The effort run supplies the
  // sample count, the breath-rate extremes and the breath trend.
  DetectBreaths(airflow, BreathKind::Airflow, c.airflowThreshold, rateOf(airflow), arrays);
  const BreathRun effortRun = DetectBreaths(effort, BreathKind::Effort, c.effortThreshold, rateOf(effort), arrays);
  // This is the effort image's own rate, without rateOf's fallback, so it can be 0. showSummary
  // and the event trend's length both test for that before dividing.
  const float fs = ImageSampleRate(effort);
  ApnoeaEventTables tables;
  ClassifyApnoeas(arrays, effortRun.sampleCount, fs, tables);

  ApnoeaSummaryRecord summary;
  summary.AirflowThreshold = c.airflowThreshold;
  summary.EffortThreshold = c.effortThreshold;
  summary.MaxBreathRate = effortRun.maxRate;
  summary.MinBreathRate = effortRun.minRate;
  showSummary(c, tables, airflow, fs, effortRun.sampleCount, summary);

  const EventTrend events = BuildEventTrend(tables, std::int32_t(effort.size()));
  TrendInput eventTrend;
  eventTrend.kind = TrendKind::ApnoeaEvents;
  eventTrend.series = events.series;
  eventTrend.letters = events.letters;
  eventTrend.sampleRate = fs;
  eventTrend.recordLengthMs = fs > 0 ? float(effort.size()) * 1000.0f / fs : 0.0f;
  Sheet printed = Sheet::Page();
  drawTrend(printed, Target::Printer, eventTrend);

  TrendInput breathTrend;
  breathTrend.kind = TrendKind::BreathRate;
  breathTrend.series = effortRun.trendSeries;
  breathTrend.recordLengthMs = effortRun.durationMs;
  breathTrend.sampleRate = ImageSampleRate(effort);
  breathTrend.breathMax = effortRun.maxRate;
  breathTrend.breathMin = effortRun.minRate;
  Sheet onScreen = Sheet::Screen();
  drawTrend(onScreen, Target::Screen, breathTrend);

  so2Views(so2, c.languageIndex);
  return 0;
}

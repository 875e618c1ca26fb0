// An ECG channel file in GR1 as the main window's event map takes it: the graphic window's checks,
// the R-peak pass with its delineation, the event strip and the navigator's steps through every
// class in both directions, and the RR histogram, heart-rate trend and RR scatter drawn from the pass.
#include "DiagramSheet.h"
#include "FuzzSupport.h"
#include "diagrams/core/DiagramLayout.h"
#include "diagrams/core/Histogram.h"
#include "diagrams/core/RrScatter.h"
#include "diagrams/core/TrendDiagram.h"
#include "eventreview/core/EventNavigator.h"
#include "eventreview/core/EventStrip.h"
#include "eventreview/core/RPeakPass.h"
#include "recorder/formats/ChannelHeader.h"
#include "viewer/core/ChannelFiles.h"

#include <algorithm>
#include <memory>

using namespace zeph::eventreview;
namespace diagrams = zeph::diagrams;

namespace {

constexpr int kStepsPerClass = 3;

using zeph::fuzz::DiagramSheet;

void navigate(const RPeakState& pass, std::int64_t gr1Size, int languageIndex) {
  zeph::platform::Canvas strip(QSize(600, 24));
  StripView view;
  view.marks = pass.EventMarks;
  view.gr1Size = gr1Size;
  view.nightEnd = std::int32_t(std::min<std::int64_t>(gr1Size, 1 << 20));
  for (const QString& item : NavigatorItems(languageIndex)) {
    DrawEventStrip(strip, view, item, languageIndex, Qt::black);
    NavigatorQuery query;
    query.marks = pass.EventMarks;
    query.gr1Size = gr1Size;
    query.classText = item;
    query.languageIndex = languageIndex;
    for (bool forward : {true, false}) {
      query.forward = forward;
      for (int step = 0; step < kStepsPerClass; ++step) query.eventPosition = FindEvent(query).eventPosition;
    }
  }
}

// The diagrams copy the pass's beats up to the first empty entry, which ends them.
void drawDiagrams(const RPeakState& pass, int languageIndex) {
  const auto end = std::find(pass.RrSeries.begin(), pass.RrSeries.end(), 0);
  const auto beats = std::size_t(end - pass.RrSeries.begin());
  std::vector<std::int32_t> rr(pass.RrSeries.begin(), pass.RrSeries.begin() + std::ptrdiff_t(beats));
  rr.push_back(0);
  std::vector<float> rates(pass.TrendSeries.begin(),
                           pass.TrendSeries.begin() + std::ptrdiff_t(std::min(beats, pass.TrendSeries.size())));
  rates.push_back(0);
  const float sampleRate = pass.MsPerSample > 0 ? 1000.0f / pass.MsPerSample : 0;

  DiagramSheet histogram = DiagramSheet::Screen();
  DiagramLayout(histogram.frame, histogram.surface, diagrams::Target::Screen, diagrams::Shape::Histogram, {});
  diagrams::HistogramInput bars;
  bars.rrBars = pass.HistogramBars;
  bars.recordLengthMs = pass.RecordDurationMs;
  bars.languageIndex = languageIndex;
  diagrams::DrawHistogram(histogram.surface, histogram.frame, bars);

  for (diagrams::TrendKind kind : {diagrams::TrendKind::Pulse, diagrams::TrendKind::HrDeviation}) {
    DiagramSheet trend = DiagramSheet::Screen();
    DiagramLayout(trend.frame, trend.surface, diagrams::Target::Screen, diagrams::Shape::Trend, {kind});
    diagrams::TrendInput in;
    in.kind = kind;
    in.series = rates;
    in.deviation = pass.HrDevIndex;
    in.recordLengthMs = pass.RecordDurationMs;
    in.sampleRate = sampleRate;
    in.hrMax = pass.HrMax;
    in.hrMin = pass.HrMin;
    in.maxHeartRate = pass.MaxHeartRate;
    in.deviationMax = pass.HrDevMax;
    in.deviationMin = pass.HrDevMin;
    diagrams::DrawTrendDiagram(trend.surface, trend.frame, in);
  }

  DiagramSheet scatter = DiagramSheet::Screen();
  DiagramLayout(scatter.frame, scatter.surface, diagrams::Target::Screen, diagrams::Shape::Scatter, {});
  diagrams::ScatterInput points;
  points.rrSeries = rr;
  points.sampleRate = sampleRate;
  points.languageIndex = languageIndex;
  diagrams::DrawRrScatter(scatter.surface, scatter.frame, points);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeph::fuzz::FuzzInput input(data, size);
  const int languageIndex = input.pick(2);
  // The pass at 128, 64, 42 or 32 samples per second: the channel's own rate, or the rate a
  // multi-channel study's display brought it to.
  const float letterRate = 128.0f / float(1 + input.pick(4));
  const auto file = input.rest();
  if (zeph::viewer::ChannelFileProblem(file, zeph::recorder::kEcgChannelHeaderSize)) return 0;
  std::vector<std::uint8_t> image(file.begin(), file.end());
  auto pass = std::make_unique<RPeakState>();
  if (!ComputeRrSeries(*pass, image, letterRate, 14)) return 0;
  navigate(*pass, std::int64_t(image.size()), languageIndex);
  drawDiagrams(*pass, languageIndex);
  // A second pass over the same image, as the printout runs after the navigator's own pass.
  ComputeRrSeries(*pass, image, letterRate, 14);
  return 0;
}

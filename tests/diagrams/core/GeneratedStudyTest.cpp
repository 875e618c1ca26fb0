// The apnoea analysis and the SO2 histogram on generated studies, checked against their truth.
#include "DiagramFixture.h"
#include "diagrams/core/ApnoeaClassifier.h"
#include "diagrams/core/ApnoeaSummary.h"
#include "diagrams/core/DiagramLayout.h"
#include "diagrams/core/Histogram.h"
#include "synthetic-study/SyntheticStudy.h"

#include <gtest/gtest.h>

using namespace zeph::diagrams;
namespace synthetic = zeph::synthetic;

namespace {

// One detected event: its class letter, start sample and length in samples.
struct Detected {
  char letter;
  std::int32_t start, length;
};

// Runs the detection in order: airflow breaths, then effort breaths into the same BreathArrays,
// then classification over the effort run's sample count, and, when a list is wanted, the event
// list.
std::vector<Detected> analyse(const synthetic::Study& study, ApnoeaList* list = nullptr) {
  BreathArrays arrays;
  const float rate = float(study.truth.sampleRate);
  DetectBreaths(study.airflow, BreathKind::Airflow, 9, rate, arrays);
  // Only the effort run's result is kept; its sampleCount bounds the classification.
  const BreathRun effort = DetectBreaths(study.effort, BreathKind::Effort, 9, rate, arrays);
  ApnoeaEventTables tables;
  ClassifyApnoeas(arrays, effort.sampleCount, rate, tables);
  std::vector<Detected> found;
  for (ApnoeaClass c : ApnoeaClasses) {
    const ApnoeaEventTable& t = tables.of(c);
    // Durations are in ms and are turned into samples through 64 bits so ms times rate cannot
    // overflow; 10000 ms at 100 Hz gives 1000 samples.
    for (int i = 0; i < t.count; ++i)
      found.push_back({InfoOf(c).letter, t.StartSample[std::size_t(i)],
                       std::int32_t(std::int64_t(t.DurationMs[std::size_t(i)]) * study.truth.sampleRate / 1000)});
  }
  // The list is timed from the study's start hour and minute.
  if (list) {
    ApnoeaSummaryRecord summary;
    *list = ListApnoeaEvents(tables, study.truth.start.hour, study.truth.start.minute, rate, summary);
  }
  return found;
}

}  // namespace

TEST(GeneratedStudy, AnEightHourStudyFindsEveryScriptedEventOfItsClassAndNothingElse) {
  const synthetic::Study study = synthetic::MakeStudy(synthetic::DefaultScript(8));
  ASSERT_EQ(study.truth.events.size(), 8u * 6);  // per hour: C, O, M, H, C (after O), C (60+)
  ApnoeaList list;
  const std::vector<Detected> found = analyse(study, &list);
  // Equal counts together with exactly one match per scripted event mean there are no extra
  // detections.
  EXPECT_EQ(found.size(), study.truth.events.size());
  // Noise moves each detected breath peak by a few samples; the event edges follow the peaks.
  constexpr int Slack = 8;
  for (const synthetic::ExpectedEvent& e : study.truth.events) {
    int matches = 0;
    // A match needs the same letter, a start within Slack samples and a length within twice Slack,
    // since both edges can move.
    for (const Detected& d : found)
      matches += d.letter == e.letter && std::abs(d.start - e.start) <= Slack && std::abs(d.length - e.length) <= 2 * Slack;
    EXPECT_EQ(matches, 1) << e.letter << " at " << e.start << " length " << e.length;
  }
  // No event may start inside a stretch generated as noise, from inclusive, to exclusive.
  for (const auto& [from, to] : study.truth.noisyStretches)
    for (const Detected& d : found) EXPECT_FALSE(d.start >= from && d.start < to) << "event in the noisy stretch";
  EXPECT_EQ(list.lines.size(), found.size());
  EXPECT_EQ(list.table[5][2], 8);  // the 65-s central apnoeas in band 60+
}

TEST(GeneratedStudy, So2HistogramBarsFollowTheTruthBands) {
  const synthetic::Study study = synthetic::MakeStudy(synthetic::DefaultScript(2));
  // The bands are checked against the generator's truth before anything is drawn.
  const So2Bands bands = CountSo2Bands(study.so2);
  EXPECT_EQ(bands.kept, study.truth.so2Kept);
  for (std::size_t b = 0; b < bands.counts.size(); ++b) EXPECT_EQ(bands.counts[b], study.truth.so2Bands[b]) << b;
  const So2Extremes extremes = SaturationExtremes(study.so2);
  EXPECT_EQ(extremes.min, study.truth.so2Min);
  EXPECT_EQ(extremes.max, study.truth.so2Max);

  zeph::diagrams::test::Sheet t(1600, 900);
  // The layout runs first with the SO2 flag, so DrawHistogram draws into the ten-row frame.
  DiagramLayout(t.frame, t.surface, zeph::diagrams::Target::Screen, Shape::Histogram, {TrendKind::Pulse, true, false, 1600});
  HistogramInput in;
  in.so2 = true;
  in.image = study.so2;
  DrawHistogram(t.surface, t.frame, in);
  int band = 0;
  for (const DrawnItem& bar : t.log.items) {
    // Yellow rectangles are the SO2 bars; each height is 250 (ten rows of 25) times its band's
    // share of the kept samples, truncated to an int.
    if (bar.kind != DrawnItem::Kind::Rectangle || bar.color != QColor(Qt::yellow)) continue;
    EXPECT_EQ(bar.to.y() - bar.from.y(), int(250 * study.truth.so2Bands[std::size_t(band)] / study.truth.so2Kept)) << band;
    ++band;
  }
  // Twenty bands of 2% each.
  EXPECT_EQ(band, 20);
}

// The averaged complex and its measurement on synthetic beats whose landmarks are known.
#include "online/monitor/DetectorFixture.h"

#include "online/monitor/ComplexMeasurement.h"

#include <gtest/gtest.h>

using zeph::online::ComplexSamples;
using zeph::test::DetectorFixture;
namespace sim = zeph::recorder::sim;

namespace {

constexpr double kMsPerSample = 7.8;

// A steady rhythm long enough for the templates (100 beats after the heart rate) and one more
// measurement 10 s later.
void learnAndMeasure(DetectorFixture& f, double bpm, const sim::SyntheticBeatShape& shape = {}) {
  f.feedBeats(bpm, 130, shape);
}

}  // namespace

TEST(AveragedComplex, MeasuresTheSyntheticBeatToTheSample) {
  for (int st : {6, -6}) {
    SCOPED_TRACE(st);
    DetectorFixture f;
    sim::SyntheticBeatShape shape;
    shape.stLevel = st;
    learnAndMeasure(f, 60, shape);
    ASSERT_EQ(f.state->ComplexMeasured, 1);
    EXPECT_TRUE(f.buttonsOn);
    EXPECT_EQ(f.state->OnLineDisplayActive, 1);
    const auto& m = f.state->ComplexMeasures1;
    const int qrs = shape.stStart - shape.qrsOnset;
    const int pq = shape.qrsOnset - shape.pOnset;
    // The end of T is recognised once the trace has stayed flat for three samples.
    const int qt = shape.tEnd + 3 - shape.qrsOnset;
    EXPECT_NEAR(m.qrsMs, qrs * kMsPerSample, kMsPerSample);
    EXPECT_NEAR(m.pqMs, pq * kMsPerSample, kMsPerSample);
    EXPECT_NEAR(m.qtMs, qt * kMsPerSample, kMsPerSample);
    EXPECT_GT(m.stLevelMm * st, 0) << "the ST level has the sign of the segment";
    EXPECT_GT(f.state->ComplexMeasures2.qrsMs, 0);
  }
}

TEST(AveragedComplex, NothingIsAveragedBeforeOneHundredBeats) {
  DetectorFixture f;
  f.feedBeats(60, 100);  // the heart rate comes after about twelve beats: fewer than 100 learnt
  EXPECT_EQ(f.state->ComplexMeasured, 0);
  EXPECT_LT(f.state->TemplateCount, 100);
  EXPECT_EQ(f.stageRows, 0);
}

TEST(AveragedComplex, ADeviantBeatIsNotAveraged) {
  DetectorFixture f;
  learnAndMeasure(f, 60);
  ASSERT_EQ(f.state->ComplexMeasured, 1);
  const ComplexSamples before = f.state->AveragedComplex1;
  const auto countAt = [&](int column) {
    std::uint32_t n = 0;
    for (int a = 0; a < 256; ++a) n += f.state->ComplexAccumulator1.count(column, a);
    return n;
  };
  f.state->LastComplexTick = f.detector.nowMs();  // no measurement empties the accumulators meanwhile
  const std::uint32_t counted = countAt(0);
  sim::SyntheticBeatShape deviant;
  deviant.deviant = true;
  // Each beat is taken one interval back, when the next one is detected: the deviant beat's
  // detection takes the normal beat before it, the next normal beat takes the deviant one.
  f.feedBeats(60, 1, deviant);
  f.feedBeats(60, 1);
  EXPECT_EQ(countAt(0), counted + 1) << "the normal beat is counted, the deviant one is not";
  EXPECT_EQ(f.state->AveragedComplex1, before);
}

TEST(AveragedComplex, TheChannelButtonMeasuresTheOtherChannelAtTheNextAcceptedBeat) {
  DetectorFixture f;
  learnAndMeasure(f, 60);
  ASSERT_EQ(f.state->ComplexMeasured, 1);
  const int count = f.state->ComplexMeasureCount;
  f.detector.SwitchComplexChannel();
  EXPECT_EQ(f.state->OnLineEcgChannel, 2);
  f.feedBeats(60, 2);  // well within 10 s of the last measurement
  EXPECT_EQ(f.state->ComplexMeasureCount, count + 1);
  EXPECT_EQ(f.state->ComplexDrawn, f.state->AveragedComplex2) << "ECG2's complex is drawn";
  EXPECT_NE(f.state->ComplexDrawn, f.state->AveragedComplex1);
}

TEST(AveragedComplex, ARejectingChannelRelearnsAfterFortySeconds) {
  DetectorFixture f;
  learnAndMeasure(f, 60);
  ASSERT_EQ(f.state->ComplexMeasured, 1);
  // From now on every beat is deviant: nothing is accepted, so nothing is measured.
  sim::SyntheticBeatShape deviant;
  deviant.deviant = true;
  const int count = f.state->ComplexMeasureCount;
  f.feedBeats(60, 30, deviant);
  EXPECT_EQ(f.state->ComplexMeasureCount, count);
  f.feedBeats(60, 15, deviant);
  EXPECT_LT(f.state->TemplateCount, 100) << "learning again";
}

TEST(AveragedComplex, MeasurementStaysInsideTheComplexAtEveryPreROffset) {
  // R at the very start of the complex (PreROffset 10 puts it at 5): Q would lie before the first
  // sample. The measurement is abandoned instead of reading outside; the rings stay as they were.
  zeph::online::ComplexMeasurementState s;
  ComplexSamples x{};
  x.fill(100);
  x[5] = 200;  // R
  x[0] = 40;   // the lowest sample in front of R is the first one
  EXPECT_FALSE(zeph::online::MeasureAveragedComplex(s, x, x, 1, 10, {}));
  EXPECT_EQ(s.ComplexMeasured, 0);
  EXPECT_EQ(s.ComplexMeasureCount, 0);
}

namespace {

constexpr double kUnitsPerMm = 53.5 / 10;  // the recorder's 53.5 units a mV, 10 mm a mV on paper

// The measured complex of ECG1 built from one synthetic beat: `before` samples before R, then the rest.
ComplexSamples syntheticComplex(int before, const sim::SyntheticBeatShape& shape) {
  ComplexSamples x{};
  for (int i = 0; i < zeph::online::kComplexLen; ++i) x[static_cast<std::size_t>(i)] = sim::syntheticSample(1, i - before, shape);
  return x;
}

}  // namespace

// From 100 beats a minute only 20 samples are kept before R: with a normal PR interval the onset of P
// lies before them, and the ST level is taken against the flat PR segment instead.
TEST(AveragedComplex, AtExerciseRatesTheStIsMeasuredAgainstThePrSegment) {
  for (double bpm : {110.0, 150.0, 190.0}) {
    for (int st : {-8, 4}) {
      SCOPED_TRACE(testing::Message() << bpm << " bpm, ST " << st);
      DetectorFixture f;
      sim::SyntheticBeatShape shape;  // P from 30 samples before R: a PR interval of 0.2 s
      shape.stLevel = st;
      learnAndMeasure(f, bpm, shape);
      ASSERT_EQ(f.state->ComplexMeasured, 1);
      EXPECT_FALSE(f.state->MeasurementAbandoned);
      EXPECT_NEAR(f.state->ComplexMeasures1.stLevelMm, st / kUnitsPerMm, 0.01);
      EXPECT_EQ(f.state->ComplexMeasures1.pqMs, zeph::viewer::ComplexMeasures::kNoPq) << "the onset of P was not seen";
    }
  }
}

// A depression that appears with exercise is what the monitor ends up measuring, not the resting ST.
TEST(AveragedComplex, AnExerciseDepressionReplacesTheRestingSt) {
  DetectorFixture f;
  sim::SyntheticBeatShape rest;
  rest.stLevel = 2;
  learnAndMeasure(f, 70, rest);
  ASSERT_EQ(f.state->ComplexMeasured, 1);
  EXPECT_NEAR(f.state->ComplexMeasures1.stLevelMm, 2 / kUnitsPerMm, 0.01);
  sim::SyntheticBeatShape exercise;
  exercise.stLevel = -8;  // 1.5 mm
  f.feedBeats(150, 150 * 4, exercise);  // four minutes: templates learnt again, ten measurements made
  EXPECT_FALSE(f.state->MeasurementAbandoned);
  EXPECT_NEAR(f.state->ComplexMeasures1.stLevelMm, -8 / kUnitsPerMm, 0.01);
}

TEST(AveragedComplex, AnAbandonedMeasurementMarksTheMeansAsNotOfTheseBeats) {
  zeph::online::ComplexMeasurementState s;
  sim::SyntheticBeatShape shape;
  shape.stLevel = 6;
  const ComplexSamples measurable = syntheticComplex(35, shape);
  ASSERT_TRUE(zeph::online::MeasureAveragedComplex(s, measurable, measurable, 1, 35, {}));
  const float level = s.ComplexMeasures1.stLevelMm;
  shape.stLevel = 40;  // 7.5 mm: abandoned
  const ComplexSamples deviating = syntheticComplex(35, shape);
  EXPECT_FALSE(zeph::online::MeasureAveragedComplex(s, deviating, deviating, 1, 35, {}));
  EXPECT_TRUE(s.MeasurementAbandoned);
  EXPECT_EQ(s.ComplexMeasured, 1);
  EXPECT_EQ(s.ComplexMeasures1.stLevelMm, level) << "the means stay; they are only marked";
  EXPECT_TRUE(zeph::online::MeasureAveragedComplex(s, measurable, measurable, 1, 35, {}));
  EXPECT_FALSE(s.MeasurementAbandoned);
}

// The ST level and slope come from the recorder's 53.5 units per mV, the level in millimetres of paper
// (10 mm per mV): the same on every screen. Deviations up to 6 whole millimetres are measured.
TEST(AveragedComplex, StLevelAndSlopeAreOfTheRecordersMillivolts) {
  sim::SyntheticBeatShape shape;
  const struct {
    int level;
    bool measured;
  } cases[] = {{-8, true}, {4, true}, {37, true}, {-37, true}, {38, false}, {-38, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    zeph::online::ComplexMeasurementState s;
    shape.stLevel = c.level;
    const ComplexSamples x = syntheticComplex(35, shape);
    ASSERT_EQ(zeph::online::MeasureAveragedComplex(s, x, x, 1, 35, {}), c.measured) << c.level / kUnitsPerMm << " mm";
    if (c.measured) {
      EXPECT_FLOAT_EQ(s.ComplexMeasures1.stLevelMm, static_cast<float>(c.level / kUnitsPerMm));
    }
  }
  // A segment rising 5 units (5 / 53.5 mV) from J to the level's point, 54 ms later.
  zeph::online::ComplexMeasurementState s;
  shape.stLevel = -8;
  ComplexSamples x = syntheticComplex(35, shape);
  ASSERT_TRUE(zeph::online::MeasureAveragedComplex(s, x, x, 1, 35, {}));
  const int j = s.ChannelPoints[0].J;
  x[static_cast<std::size_t>(j + 7)] = static_cast<std::uint8_t>(x[static_cast<std::size_t>(j + 7)] + 5);
  s = {};
  ASSERT_TRUE(zeph::online::MeasureAveragedComplex(s, x, x, 1, 35, {}));
  EXPECT_FLOAT_EQ(s.ComplexMeasures1.stSlopeMvPerS, static_cast<float>(5 / 53.5 / 0.054));
  EXPECT_FLOAT_EQ(s.ComplexMeasures1.stLevelMm, static_cast<float>(-3 / kUnitsPerMm));
}

// The averaged complex and its measurement on synthetic beats whose landmarks are known.
#include "online/core/DetectorFixture.h"

#include "online/core/ComplexMeasurement.h"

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
  EXPECT_EQ(f.state->ComplexDrawn[0], f.box.height / 2) << "ECG2's complex, moved to the middle of the box";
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

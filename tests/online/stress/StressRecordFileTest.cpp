/*
 * Checks the stress record file: encodeStressRecord lays a StressRecord out as a 683-byte header,
 * 38400 bytes of per-second trends and two bytes per captured sample. decodeStressRecord reads
 * that layout back, or refuses a file of the wrong size or sample count and leaves the record it
 * was given untouched. stressFileNameField fits a chosen name into the header's 50-byte field.
 * computeStressTotals derives the header's times, maxima and lowest ST from the stage table and
 * the trends. One hand-filled record with a distinct value in each field serves the layout and
 * round-trip tests.
 */
#include "online/stress/StressRecordFile.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>

using namespace zeph::online;
namespace layout = zeph::online::sts_layout;

namespace {

// Fields are read as the file stores them: little-endian, with floats and doubles taken bit for
// bit from the integer of their width.
std::int32_t intAt(const QByteArray& bytes, int offset) { return qFromLittleEndian<std::int32_t>(bytes.constData() + offset); }
float floatAt(const QByteArray& bytes, int offset) { return std::bit_cast<float>(intAt(bytes, offset)); }
double doubleAt(const QByteArray& bytes, int offset) {
  return std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(bytes.constData() + offset));
}

// A record filled by hand with a distinct value in every field.
StressRecord handFilledRecord() {
  StressRecord r;
  StressRecordHeader& h = r.header;
  h.patientName = QString::fromUtf8("Иванов Петър");
  h.reviewer = "Dr. Stoyanov";
  h.birthDate = dayNumber(1950, 2, 1);
  h.testDate = dayNumber(2013, 5, 7);
  h.weight = 82;
  h.height = 176;
  h.stages.cells[0] = 4711;
  h.stages.at(stage_table::kDuration, 2) = 120000;
  h.stages.setStLevel(stage_table::kStLevel2, 13, -1.5f);
  h.fileName = "IvanovPetar4711.sts";
  h.sex = '1';
  h.loadTimeMs = 240000;
  h.recoveryTimeMs = 300000;
  h.totalTimeMs = 600000;
  h.maxHeartRate = 151;
  h.maxHeartRateSecond = 412;
  h.maxLoad = 150;
  h.maxSystolic = 182;
  h.maxSystolicSecond = 400;
  h.maxDiastolic = 95;
  h.maxDiastolicSecond = 401;
  h.minStLevel1 = -2.25f;
  h.minStLevel1Second = 415.0f;
  h.vo2 = 3.2f;
  r.trends.clear();
  r.trends.LoadTrend[0] = 50;
  r.trends.StSlope2Trend[1199] = 1.75f;
  // Two captured pairs make the capture section four bytes long and the stored sample count 2.
  r.captureSample(11, 22);
  r.captureSample(33, 44);
  return r;
}

}  // namespace

TEST(StressRecordFile, FieldsLandAtTheirOffsets) {
  const QByteArray bytes = encodeStressRecord(handFilledRecord());
  // The size is 683 header bytes, then 38400 bytes of trends (eight arrays of 1200 four-byte
  // seconds, 4800 bytes each), then two bytes for each captured sample.
  ASSERT_EQ(bytes.size(), 683 + 38400 + 2 * 2);
  EXPECT_EQ(bytes.mid(0, 12), QByteArray::fromHex("c8e2e0edeee220cfe5f2faf0"));
  // A name shorter than its 50-byte field is followed by a NUL; the reviewer's field starts at
  // byte 50.
  EXPECT_EQ(bytes.at(12), '\0');
  EXPECT_EQ(bytes.mid(50, 13), QByteArray("Dr. Stoyanov\0", 13));
  EXPECT_EQ(doubleAt(bytes, 100), 18295.0);  // 1 February 1950
  EXPECT_EQ(doubleAt(bytes, 108), 41401.0);  // 7 May 2013
  EXPECT_EQ(intAt(bytes, 116), 82);
  EXPECT_EQ(intAt(bytes, 120), 176);
  EXPECT_EQ(intAt(bytes, 124), 4711);
  // The cell that at(kDuration, 2) addresses lands at index 3 of the stage cells, which start at
  // byte 124.
  EXPECT_EQ(intAt(bytes, 124 + 4 * 3), 120000);
  EXPECT_EQ(floatAt(bytes, 124 + 4 * 98), -1.5f);
  EXPECT_EQ(bytes.mid(520, 20), QByteArray("IvanovPetar4711.sts\0", 20));
  EXPECT_EQ(bytes.at(570), '1');
  const std::pair<int, std::int32_t> ints[] = {{571, 240000}, {575, 300000}, {579, 600000}, {583, 151}, {587, 412},
                                               {591, 150},    {595, 182},    {599, 400},    {603, 95},  {607, 401},
                                               {623, 2}};
  // The integer times and maxima lie from byte 571 to 607, and the sample count of 2 sits at 623.
  for (const auto& [offset, value] : ints) EXPECT_EQ(intAt(bytes, offset), value) << offset;
  EXPECT_EQ(floatAt(bytes, 611), -2.25f);
  EXPECT_EQ(floatAt(bytes, 615), 415.0f);
  EXPECT_EQ(floatAt(bytes, 619), 3.2f);
  // Bytes 627 to 682 are written as zeros.
  EXPECT_EQ(bytes.mid(627, 56), QByteArray(56, '\0'));
  EXPECT_EQ(intAt(bytes, 683), 50);                             // LoadTrend[0]
  EXPECT_EQ(floatAt(bytes, 683 + 7 * 4800 + 4 * 1199), 1.75f);  // StSlope2Trend[1199]
  // Seconds never filled keep the slope -10.0 that clear() leaves for none, and that value is
  // written, not zero.
  EXPECT_EQ(floatAt(bytes, 683 + 6 * 4800), -10.0f);           // StSlope1Trend[0]: none
  EXPECT_EQ(bytes.mid(683 + 38400), QByteArray::fromHex("0b21162c"));
}

TEST(StressRecordFile, ARecordReadsBackAsWritten) {
  const StressRecord written = handFilledRecord();
  StressRecord read;
  ASSERT_EQ(decodeStressRecord(encodeStressRecord(written), read), StressRecordProblem::None);
  EXPECT_EQ(read.header.patientName, written.header.patientName);
  EXPECT_EQ(read.header.reviewer, written.header.reviewer);
  EXPECT_EQ(read.header.fileName, written.header.fileName);
  EXPECT_EQ(read.header.stages.cells, written.header.stages.cells);
  EXPECT_EQ(read.header.birthDate, written.header.birthDate);
  EXPECT_EQ(read.header.vo2, written.header.vo2);
  EXPECT_EQ(read.header.minStLevel1Second, written.header.minStLevel1Second);
  // sampleCount is never set by hand; it comes from the two captured samples.
  EXPECT_EQ(read.header.sampleCount, 2);
  EXPECT_EQ(read.trends.LoadTrend, written.trends.LoadTrend);
  EXPECT_EQ(read.trends.StSlope2Trend, written.trends.StSlope2Trend);
  EXPECT_EQ(read.captureCount, 2);
  EXPECT_EQ(read.capture2[1], 44);
}

TEST(StressRecordFile, TenMinutesOfCaptureMakeTheirSize) {
  StressRecord record;
  // 600 × 128 = 76800 sample pairs at two bytes each give 153600 capture bytes; stressRecordSize
  // reaches the same total from the count alone.
  for (int i = 0; i < 600 * 128; ++i) record.captureSample(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8));
  EXPECT_EQ(encodeStressRecord(record).size(), 683 + 38400 + 153600);
  EXPECT_EQ(stressRecordSize(76800), 683 + 38400 + 153600);
}

TEST(StressRecordFile, TheCaptureStopsAtItsCapacity) {
  StressRecord record;
  // Calls past kCaptureCapacity are dropped, so the count and the encoded size stop at the
  // capacity's.
  for (int i = 0; i < kCaptureCapacity + 10; ++i) record.captureSample(1, 2);
  EXPECT_EQ(record.captureCount, kCaptureCapacity);
  EXPECT_EQ(encodeStressRecord(record).size(), stressRecordSize(kCaptureCapacity));
}

// A file that is not a complete record leaves the record that was held as it was.
TEST(StressRecordFile, IncompleteOrOversizedFilesAreRefused) {
  const QByteArray good = encodeStressRecord(handFilledRecord());
  // Overwrites the header's sample count and resizes the bytes, so a count and a file length can
  // be made to agree or disagree.
  auto withCount = [&](std::int32_t count, qsizetype size) {
    QByteArray bytes = good;
    qToLittleEndian<std::int32_t>(count, bytes.data() + layout::kSampleCount);
    bytes.resize(size);
    return bytes;
  };
  const struct {
    const char* what;
    QByteArray bytes;
    StressRecordProblem problem;
  } cases[] = {
      {"empty", QByteArray(), StressRecordProblem::TooShort},
      {"header only", good.left(683), StressRecordProblem::TooShort},
      {"one capture byte missing", good.left(good.size() - 1), StressRecordProblem::WrongSize},
      {"one byte too many", good + '\0', StressRecordProblem::WrongSize},
      {"count over the capacity", withCount(160001, stressRecordSize(160001)), StressRecordProblem::TooManySamples},
      {"negative count", withCount(-1, 683 + 38400), StressRecordProblem::TooManySamples},
  };
  // A file shorter than header plus trends is TooShort. A length that differs from the one its
  // count needs by a single byte is WrongSize. A count above the capacity or below zero is
  // TooManySamples, even when the length fits that count.
  for (const auto& c : cases) {
    StressRecord held;
    held.header.patientName = "kept";
    // A record with a name and one sample lets each case show that a refused file changes neither.
    held.captureSample(7, 7);
    EXPECT_EQ(decodeStressRecord(c.bytes, held), c.problem) << c.what;
    EXPECT_EQ(held.header.patientName, "kept") << c.what;
    EXPECT_EQ(held.captureCount, 1) << c.what;
  }
}

TEST(StressRecordFile, TextsAreReadUpToTheirNulAndNeverPastTheirField) {
  QByteArray bytes = encodeStressRecord(handFilledRecord());
  // The whole name field is filled without a NUL, so the name must stop at the field's end rather
  // than run into the reviewer's bytes.
  bytes.replace(0, 50, QByteArray(50, 'A'));   // no NUL in the name's field
  // The reviewer's field holds text, a NUL and then other bytes, and reading stops at the first
  // NUL.
  bytes.replace(50, 50, QByteArray("Rev\0junk", 8).leftJustified(50, 'x'));
  StressRecord read;
  ASSERT_EQ(decodeStressRecord(bytes, read), StressRecordProblem::None);
  EXPECT_EQ(read.header.patientName, QString(50, 'A'));
  EXPECT_EQ(read.header.reviewer, "Rev");
}

TEST(StressRecordFile, TheHeaderTakesTheChosenNameWithoutBlanksWhileItFits) {
  const struct {
    QString chosen;
    QString field;
  } cases[] = {
      {"Ivan Petrov 12.sts", "IvanPetrov12.sts"},
      {" x .sts ", "x.sts"},
      {QString(46, 'a') + ".sts", QString(46, 'a') + ".sts"},  // exactly 50 bytes, no room for the NUL
      {QString(47, 'a') + ".sts", ""},                          // 51 bytes would reach the sex byte
      {QString::fromUtf8("Иван.sts"), QString::fromUtf8("Иван.sts")},
      {"   ", ""},
  };
  // Blanks are removed. A result of exactly 50 bytes is kept though no NUL follows it, while 47 +
  // 4 = 51 bytes gives an empty field.
  for (const auto& c : cases) EXPECT_EQ(stressFileNameField(c.chosen), c.field) << c.chosen.toStdString();
}

TEST(StressRecordFile, AFiftyByteNameLeavesTheSexByteAlone) {
  StressRecord record = handFilledRecord();
  // A 50-byte name fills bytes 520 to 569, and nothing is written at 570, so the sex byte '1'
  // survives.
  record.header.fileName = QString(50, 'n');
  const QByteArray bytes = encodeStressRecord(record);
  EXPECT_EQ(bytes.mid(520, 50), QByteArray(50, 'n'));
  EXPECT_EQ(bytes.at(570), '1');
}

// A 10-minute test with 2-minute stages at 50 W and 150 W and five recovery minutes. Row 13 is never
// added as a row: the time the test went on after the last recovery row counts once, in the recovery
// and the total, and so do the maxima of its seconds.
TEST(StressTotals, TimesComeFromTheirRowsAndMaximaFromTheTestSeconds) {
  const struct {
    std::int64_t runOnMs;
    std::int32_t recoveryMs, totalMs, maxHeartRate, maxHeartRateSecond;
  } cases[] = {{0, 300000, 630000, 162, 300}, {80000, 380000, 710000, 190, 700}};
  for (const auto& c : cases) {
    StressRecordHeader h;
    SecondTrends t;
    t.clear();
    // The load rows 2 and 4 give 120000 + 120000 = 240000 ms and rows 8 to 12 give 5 × 60000 =
    // 300000 ms of recovery. Rows 0 to 12 sum to 630000 ms, and row 13's 999999 is never added.
    const std::int32_t rows[14] = {30000, 60000, 120000, 0, 120000, 0, 0, 0, 60000, 60000, 60000, 60000, 60000, 999999};
    for (int row = 0; row < 14; ++row) h.stages.at(stage_table::kDuration, row) = rows[row];
    t.HrTrend[100] = 140;
    t.HrTrend[300] = 162;
    t.HrTrend[400] = 162;
    t.HrTrend[700] = 190;  // after the rows' 630 seconds
    t.SysTrend[200] = 175;
    t.DiaTrend[200] = 90;
    t.LoadTrend[250] = 150;
    t.StLevel1Trend[260] = -1.5f;
    // With runOnMs 80000 the recovery becomes 380000 ms and the total 710000 ms, and the maxima
    // search reaches second 710, taking the 190 at second 700. With 0 it stops at 630, and of the
    // tied 162s the earlier second, 300, is kept.
    computeStressTotals(h, t, c.runOnMs);
    EXPECT_EQ(h.loadTimeMs, 240000) << c.runOnMs;
    EXPECT_EQ(h.recoveryTimeMs, c.recoveryMs) << c.runOnMs;
    EXPECT_EQ(h.totalTimeMs, c.totalMs) << c.runOnMs;
    EXPECT_EQ(h.maxHeartRate, c.maxHeartRate) << c.runOnMs;
    EXPECT_EQ(h.maxHeartRateSecond, c.maxHeartRateSecond) << c.runOnMs;
    EXPECT_EQ(h.maxSystolic, 175);
    EXPECT_EQ(h.maxDiastolicSecond, 200);
    EXPECT_EQ(h.maxLoad, 150);
    EXPECT_EQ(h.minStLevel1, -1.5f);
    EXPECT_EQ(h.minStLevel1Second, 260.0f);
  }
}

TEST(StressTotals, NoPressureGivesZeroAndSecondZeroAndLongTestsStayInsideTheTrends) {
  StressRecordHeader h;
  SecondTrends t;
  t.clear();
  // The row alone would span two million seconds, yet the maxima search stops at the trends' last
  // second, 1199.
  h.stages.at(stage_table::kDuration, 0) = 2000000000;  // far past the 1200 seconds held
  t.HrTrend[1199] = 130;
  computeStressTotals(h, t, 0);
  // With no pressure in any second, the maxima and their seconds stay 0.
  EXPECT_EQ(h.maxSystolic, 0);
  EXPECT_EQ(h.maxSystolicSecond, 0);
  EXPECT_EQ(h.maxDiastolicSecond, 0);
  EXPECT_EQ(h.maxHeartRate, 130);
  EXPECT_EQ(h.maxHeartRateSecond, 1199);
}

// Seconds without a measured ST hold the level 0.0 with the slope "none": they are no ST level. A
// measured isoelectric ST (0.0 with a slope) is one.
TEST(StressTotals, TheLowestStIsTakenOverMeasuredSecondsOnly) {
  const struct {
    const char* what;
    bool isoelectricAt150;
    bool measured;
    float lowest, second;
  } cases[] = {
      {"depressed and unmeasured seconds", false, true, 1.6f, 100.0f},
      {"a measured isoelectric second", true, true, 0.0f, 150.0f},
      {"nothing measured", false, false, StressRecordHeader::kNoStLevel, 0.0f},
  };
  for (const auto& c : cases) {
    StressRecordHeader h;
    SecondTrends t;
    t.clear();
    h.stages.at(stage_table::kDuration, 0) = 300000;
    // Seconds 100 to 149 hold 1.6 and seconds 150 to 199 hold 2.0, each with a slope. Every other
    // second keeps clear()'s level 0.0 with the slope -10.0 for none, and must be skipped.
    for (std::size_t k = 100; c.measured && k < 200; ++k) {
      t.StLevel1Trend[k] = k < 150 ? 1.6f : 2.0f;
      t.StSlope1Trend[k] = 0.4f;
    }
    // A level of 0.0 with a real slope is a measurement, so second 150 becomes the lowest.
    if (c.isoelectricAt150) t.StLevel1Trend[150] = 0.0f;
    computeStressTotals(h, t, 0);
    EXPECT_EQ(h.minStLevel1, c.lowest) << c.what;
    EXPECT_EQ(h.minStLevel1Second, c.second) << c.what;
  }
}

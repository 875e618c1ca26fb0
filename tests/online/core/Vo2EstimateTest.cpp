/*
 * Checks the VO2 estimate from a stress test. The step test reads a nomogram scaled by an age
 * factor. The bicycle test reads a table by heart-rate row and load column. The search scans a
 * per-second heart-rate trend for 60 steady seconds, and the table text is parsed from a file.
 * Bicycle cases use marked tables, whose cell values reveal which row and column were read. A
 * search is driven by setting pending and referenceHr on a Vo2Search and calling searchVo2 with
 * the trend, the elapsed seconds and the inputs.
 */
#include "online/core/Vo2Estimate.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using namespace zeph::online;

namespace {

// A small injected table: each cell holds its own row and column, men positive, women marked by
// a tenth, so a wrong lookup shows in the value.
BicycleVo2Tables markedTables() {
  BicycleVo2Tables tables;
  for (int row = 0; row < BicycleVo2Table::kRows; ++row) {
    for (int column = 0; column < BicycleVo2Table::kColumns; ++column) {
      // Cell (row, column) holds 10 × row + column + 1, so row 30, column 2 reads 303 for men and
      // 303.5 for women. The rows step one bpm from 120 and the columns are 50, 100, 150, 200 and
      // 250 W, as the expectations below show.
      tables.men.values[row][column] = static_cast<float>(row * 10 + column + 1);
      tables.women.values[row][column] = static_cast<float>(row * 10 + column + 1) + 0.5f;
    }
  }
  // A zero cell yields no estimate, which the load check below and the dropped run at 147 rely on.
  tables.men.values[30][4] = 0.0f;  // a blank cell at 150 bpm, 250 W
  return tables;
}

// Each (seconds, rate) pair appends that many seconds at that rate. The rest, up to 1200 seconds,
// is zero, and a zero second holds no heart rate for the search.
std::vector<std::int32_t> trendOf(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<std::int32_t> trend;
  for (const auto& [seconds, hr] : runs) trend.insert(trend.end(), static_cast<std::size_t>(seconds), hr);
  trend.resize(1200, 0);
  return trend;
}

}  // namespace

TEST(StepTestVo2, TheNomogramGivesItsScaleValue) {
  const struct {
    bool male;
    int weight, heartRate;
    std::optional<float> vo2;
  } cases[] = {
      {true, 70, 150, 3.2f},
      {false, 60, 140, 2.8f},
      {false, 40, 150, std::nullopt},   // on the last mark: past the scale
      {true, 150, 150, std::nullopt},   // below the first mark
      {false, 30, 126, std::nullopt},   // far above the scale
  };
  for (const auto& c : cases) {
    const std::optional<float> vo2 = stepTestVo2(c.male, c.weight, c.heartRate);
    // Presence is asserted first, so the dereference below runs only when both sides hold a value.
    ASSERT_EQ(vo2.has_value(), c.vo2.has_value()) << c.weight << " kg " << c.heartRate;
    if (vo2) {
      EXPECT_NEAR(*vo2, *c.vo2, 1e-5) << c.weight << " kg " << c.heartRate;
    }
  }
}

TEST(StepTestVo2, AgeCorrectsBetweenFifteenAndSixtyFive) {
  // Ages 14 and 70 lie outside 15..65 and give 1.0; age 27 gives 0.972, between the listed ages.
  const std::pair<int, float> cases[] = {{40, 0.83f}, {42, 0.81f}, {15, 1.10f}, {65, 0.65f},
                                         {14, 1.0f},  {70, 1.0f},  {27, 0.972f}};
  for (const auto& [age, factor] : cases) EXPECT_NEAR(vo2AgeFactor(age), factor, 1e-5) << age;
  Vo2Inputs in;
  in.kind = StressTestKind::Step;
  // A 70 kg man of 40 at 150 bpm: the nomogram's 3.2 times the age factor 0.83.
  in.patient = {true, 70, 40};
  EXPECT_NEAR(*estimateVo2(150, in), 3.2f * 0.83f, 1e-5);
  in.patient.age = 70;
  EXPECT_NEAR(*estimateVo2(150, in), 3.2f, 1e-5);
  // Without a weight, the step test gives no estimate at all.
  in.patient.weightKg.reset();  // the weight is no whole number
  EXPECT_FALSE(estimateVo2(150, in));
}

TEST(BicycleVo2, TheColumnIsTheLoadPositionForBothSexes) {
  const BicycleVo2Tables tables = markedTables();
  Vo2Inputs in;
  in.kind = StressTestKind::Velo;
  in.tables = &tables;
  in.currentLoad = 150;
  in.patient.male = true;
  EXPECT_EQ(estimateVo2(150, in), 303.0f);  // row 30, column 2
  in.patient.male = false;
  EXPECT_EQ(estimateVo2(150, in), 303.5f);
  const struct {
    int heartRate, load;
  } none[] = {{150, 25}, {150, 0}, {150, 300}, {150, 75}, {170, 150}, {174, 100}, {119, 50}, {150, 250}};
  in.patient.male = true;
  for (const auto& c : none) {
    in.currentLoad = c.load;
    EXPECT_FALSE(estimateVo2(c.heartRate, in)) << c.heartRate << " bpm " << c.load << " W";
  }
}

TEST(Vo2Search, SixtySteadySecondsGiveTheEstimateOfTheLastOne) {
  const BicycleVo2Tables tables = markedTables();
  // Aggregate order: kind, currentLoad, patient, tables.
  Vo2Inputs in{StressTestKind::Velo, 100, {true, 70, 40}, &tables};
  Vo2Search search;
  search.pending = true;
  search.referenceHr = 140;
  // 59 qualifying seconds, a failing one, then 60 with the last at 135 bpm.
  auto trend = trendOf({{59, 140}, {1, 100}, {59, 140}, {1, 135}});
  searchVo2(search, trend, 900, in);
  EXPECT_FALSE(search.pending);
  // The run ends on 135 bpm, which is row 15, and 100 W is column 1, so 10 × 15 + 1 + 1 = 152.
  EXPECT_EQ(search.result, 15.0f * 10 + 2);  // row 15, column 1
  EXPECT_EQ(search.shownCount, 60);
  // The shown rate is (135 + 140) / 2 in integer division, which is 137.
  EXPECT_EQ(search.shownHr, (135 + 140) / 2);
}

TEST(Vo2Search, ARunOfAnEarlierStageIsReadAtTheLoadItWasWorkedAt) {
  const BicycleVo2Tables tables = markedTables();
  Vo2Inputs in{StressTestKind::Velo, 150, {true, 70, 40}, &tables};
  // The per-second loads: the first 60 seconds at 100 W and the rest at 150 W.
  std::vector<std::int32_t> loads(900, 150);
  std::fill_n(loads.begin(), 60, 100);
  in.loadTrend = loads;
  Vo2Search search;
  search.pending = true;
  search.referenceHr = 140;
  searchVo2(search, trendOf({{60, 140}}), 900, in);
  ASSERT_FALSE(search.pending);
  EXPECT_EQ(search.result, 20.0f * 10 + 2) << "row 20 (140 bpm), the 100 W column, not the current 150 W";
}

TEST(Vo2Search, AFailingSecondRestartsTheCountShown) {
  // No tables and an empty patient mean no estimate can be found, so only the counting is checked.
  Vo2Inputs in{StressTestKind::Velo, 100, {}, nullptr};
  Vo2Search search;
  search.pending = true;
  search.referenceHr = 150;
  // The 120 bpm second is more than 10 % below 150 and breaks the run; the 12 seconds at 160 start
  // a new count.
  searchVo2(search, trendOf({{59, 150}, {1, 120}, {12, 160}}), 900, in);
  EXPECT_TRUE(search.pending);
  EXPECT_EQ(search.shownCount, 12);
  EXPECT_EQ(search.runCount, 0);  // the seconds not yet sampled hold no heart rate
}

TEST(Vo2Search, QualifyingSecondsLieInsideTheBandAndNotTenPercentBelowTheReference) {
  const struct {
    int reference, heartRate;
    bool qualifies;
  } cases[] = {{150, 150, true}, {150, 136, true}, {150, 135, false}, {130, 170, true}, {140, 125, false},
               {140, 127, true}, {170, 175, false}, {0, 150, true},   {200, 174, false}};
  for (const auto& c : cases) {
    Vo2Search search;
    search.pending = true;
    search.referenceHr = c.reference;
    // A one-second trend: the shown count is 1 if that second qualifies and 0 if not.
    searchVo2(search, trendOf({{1, c.heartRate}}), 900, {});
    EXPECT_EQ(search.shownCount, c.qualifies ? 1 : 0) << c.reference << " " << c.heartRate;
  }
}

TEST(Vo2Search, ARunWithoutEstimateIsDroppedAndTheSearchGoesOn) {
  const BicycleVo2Tables tables = markedTables();
  // At 250 W (column 4), the first run ends at 150 bpm on the blank cell and is dropped. The next
  // run ends at 151 bpm, row 31, giving 10 × 31 + 4 + 1 = 315.
  Vo2Inputs in{StressTestKind::Velo, 250, {true, 70, 40}, &tables};
  Vo2Search search;
  search.pending = true;
  search.referenceHr = 150;
  // 150 bpm at 250 W is a blank cell; the next 60 seconds end at 151 bpm.
  searchVo2(search, trendOf({{60, 150}, {59, 150}, {1, 151}}), 900, in);
  EXPECT_FALSE(search.pending);
  EXPECT_EQ(search.result, 315.0f);
}

TEST(Vo2Search, TheSearchCoversTheTestMinutesLessFiveSeconds) {
  Vo2Inputs in{StressTestKind::Step, 0, {true, 70, 30}, nullptr};
  Vo2Search search;
  search.pending = true;
  search.referenceHr = 150;
  // The 150 bpm run fills seconds 300–359. An elapsed time of 364 leaves second 359 unsearched;
  // 365, less five, reaches it.
  searchVo2(search, trendOf({{300, 0}, {60, 150}}), 364, in);
  EXPECT_TRUE(search.pending);
  searchVo2(search, trendOf({{300, 0}, {60, 150}}), 365, in);
  EXPECT_FALSE(search.pending);
}

TEST(BicycleVo2Tables, TheDataFileHoldsBothPublishedTables) {
  QFile file(QStringLiteral(ZEPH_SOURCE_DIR "/resources/stress/cycle-vo2-astrand.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto tables = parseBicycleVo2Tables(QString::fromUtf8(file.readAll()));
  ASSERT_TRUE(tables);
  // The second argument is the heart rate and the third the load in watts.
  EXPECT_EQ(bicycleVo2(tables->men, 166, 200), 3.6f);  // 1200 kpm/min
  EXPECT_EQ(bicycleVo2(tables->men, 120, 50), 2.2f);
  EXPECT_FALSE(bicycleVo2(tables->men, 120, 250));
  EXPECT_EQ(bicycleVo2(tables->women, 140, 150), 2.8f);  // 600 kpm/min
  // Within a column the uptake falls as the heart rate rises; along a row it rises with the load.
  for (const BicycleVo2Table* table : {&tables->men, &tables->women}) {
    for (int row = 0; row < BicycleVo2Table::kRows; ++row) {
      for (int column = 0; column < BicycleVo2Table::kColumns; ++column) {
        const float value = table->values[row][column];
        // Zero cells are blanks, so they are skipped, and a zero neighbour is not compared.
        if (value == 0.0f) continue;
        const float above = row > 0 ? table->values[row - 1][column] : 0.0f;
        const float left = column > 0 ? table->values[row][column - 1] : 0.0f;
        EXPECT_TRUE(above == 0.0f || value <= above) << row << " " << column;
        EXPECT_TRUE(left == 0.0f || value > left) << row << " " << column;
      }
    }
  }
}

TEST(BicycleVo2Tables, IncompleteTextsAreRefused) {
  QString rows;
  // Builds 50 rows for 120–169 bpm, each with four values and a dash in the fifth column; the
  // first expectation shows this text is accepted.
  for (int hr = 120; hr < 170; ++hr) rows += QString("%1 1 2 3 4 -\n").arg(hr);
  EXPECT_TRUE(parseBicycleVo2Tables("[men]\n" + rows + "[women]\n" + rows));
  EXPECT_FALSE(parseBicycleVo2Tables("[men]\n" + rows));
  // section('\n', 1) drops the women's first row, so 120 bpm is missing.
  EXPECT_FALSE(parseBicycleVo2Tables("[men]\n" + rows + "[women]\n" + rows.section('\n', 1)));
  // Rate 122 is listed twice and 121 is missing.
  EXPECT_FALSE(parseBicycleVo2Tables("[men]\n" + rows + "[women]\n" + QString(rows).replace("121 1", "122 1")));
  // A value that is not a number refuses the whole text.
  EXPECT_FALSE(parseBicycleVo2Tables("[men]\n" + rows + "[women]\n" + QString(rows).replace(" 4 -", " x -")));
}

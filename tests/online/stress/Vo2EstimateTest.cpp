#include "online/stress/Vo2Estimate.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

using namespace zeph::online;

namespace {

// A small injected table: each cell holds its own row and column, men positive, women marked by
// a tenth, so a wrong lookup shows in the value.
BicycleVo2Tables markedTables() {
  BicycleVo2Tables tables;
  for (int row = 0; row < BicycleVo2Table::kRows; ++row) {
    for (int column = 0; column < BicycleVo2Table::kColumns; ++column) {
      tables.men.values[row][column] = static_cast<float>(row * 10 + column + 1);
      tables.women.values[row][column] = static_cast<float>(row * 10 + column + 1) + 0.5f;
    }
  }
  tables.men.values[30][4] = 0.0f;  // a blank cell at 150 bpm, 250 W
  tables.men.columnKpm = {300, 600, 900, 1200, 1500};
  tables.women.columnKpm = {300, 450, 600, 750, 900};
  return tables;
}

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
    ASSERT_EQ(vo2.has_value(), c.vo2.has_value()) << c.weight << " kg " << c.heartRate;
    if (vo2) {
      EXPECT_NEAR(*vo2, *c.vo2, 1e-5) << c.weight << " kg " << c.heartRate;
    }
  }
}

// Between the tabled ages the factor is interpolated; beyond them the end factors hold, so that one
// year more or less never changes the estimate by half.
TEST(StepTestVo2, AgeCorrectsBetweenFifteenAndSixtyFiveAndHoldsTheEndsBeyond) {
  const std::pair<int, float> cases[] = {{40, 0.83f}, {42, 0.81f}, {15, 1.10f}, {65, 0.65f}, {27, 0.972f},
                                         {14, 1.10f}, {8, 1.10f},  {66, 0.65f}, {90, 0.65f}};
  for (const auto& [age, factor] : cases) EXPECT_NEAR(vo2AgeFactor(age), factor, 1e-5) << age;
  Vo2Inputs in;
  in.kind = StressTestKind::Step;
  in.patient = {true, 70, 40};
  EXPECT_NEAR(*estimateVo2(150, in), 3.2f * 0.83f, 1e-5);
  in.patient.age = 70;
  EXPECT_NEAR(*estimateVo2(150, in), 3.2f * 0.65f, 1e-5);
  in.patient.weightKg.reset();  // the weight is no whole number
  EXPECT_FALSE(estimateVo2(150, in));
}

// The column is the one of the load worked, 50 W being 300 kpm/min: the women's table has columns of
// 150 kpm/min steps, and none for 200 and 250 W.
TEST(BicycleVo2, TheColumnIsTheOneOfTheLoadWorked) {
  const BicycleVo2Tables tables = markedTables();
  const struct {
    bool male;
    int load;
    std::optional<float> vo2;  // row 30 (150 bpm): 300 + column + 1, women + 0.5
  } cases[] = {
      {true, 50, 301.0f},   {true, 150, 303.0f},  {true, 200, 304.0f}, {true, 250, std::nullopt},  // a blank cell
      {false, 50, 301.5f},  {false, 100, 303.5f}, {false, 150, 305.5f},
      {false, 200, std::nullopt}, {false, 250, std::nullopt},
  };
  Vo2Inputs in;
  in.kind = StressTestKind::Velo;
  in.tables = &tables;
  for (const auto& c : cases) {
    in.patient.male = c.male;
    in.currentLoad = c.load;
    EXPECT_EQ(estimateVo2(150, in), c.vo2) << (c.male ? "man " : "woman ") << c.load << " W";
  }
  const struct {
    int heartRate, load;
  } none[] = {{150, 25}, {150, 0}, {150, 300}, {150, 75}, {170, 150}, {174, 100}, {119, 50}, {150, -50}};
  in.patient.male = true;
  for (const auto& c : none) {
    in.currentLoad = c.load;
    EXPECT_FALSE(estimateVo2(c.heartRate, in)) << c.heartRate << " bpm " << c.load << " W";
  }
}

TEST(Vo2Search, SixtySteadySecondsGiveTheEstimateOfTheLastOne) {
  const BicycleVo2Tables tables = markedTables();
  Vo2Inputs in{StressTestKind::Velo, 100, {true, 70, 40}, &tables};
  Vo2Search search;
  search.pending = true;
  search.referenceHr = 140;
  // 59 qualifying seconds, a failing one, then 60 with the last at 135 bpm.
  auto trend = trendOf({{59, 140}, {1, 100}, {59, 140}, {1, 135}});
  searchVo2(search, trend, 900, in);
  EXPECT_FALSE(search.pending);
  EXPECT_EQ(search.result, 15.0f * 10 + 2);  // row 15, column 1
  EXPECT_EQ(search.shownCount, 60);
  EXPECT_EQ(search.shownHr, (135 + 140) / 2);
}

TEST(Vo2Search, ARunOfAnEarlierStageIsReadAtTheLoadItWasWorkedAt) {
  const BicycleVo2Tables tables = markedTables();
  Vo2Inputs in{StressTestKind::Velo, 150, {true, 70, 40}, &tables};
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

// The Åstrand estimate needs a steady state at one load: a change of load starts a new run, and a run
// counts only from "Run record" (the search's first second).
TEST(Vo2Search, ARunHoldsOneLoadFromTheTestsStartOn) {
  const BicycleVo2Tables tables = markedTables();
  const struct {
    const char* what;
    int firstSecond, secondsAt100W, steadySeconds;
    std::optional<float> vo2;
    int shownCount;
  } cases[] = {
      {"one load throughout", 0, 900, 60, 20.0f * 10 + 2, 60},
      {"50 s at 150 W after 40 at 100 W", 0, 40, 90, std::nullopt, 50},
      {"60 s at 150 W after 40 at 100 W", 0, 40, 100, 20.0f * 10 + 3, 60},
      {"50 s after the start", 30, 900, 80, std::nullopt, 50},
      {"60 s after the start", 30, 900, 90, 20.0f * 10 + 2, 60},
  };
  for (const auto& c : cases) {
    std::vector<std::int32_t> loads(1200, 150);
    std::fill_n(loads.begin(), c.secondsAt100W, 100);
    Vo2Inputs in{StressTestKind::Velo, 150, {true, 70, 40}, &tables, loads};
    Vo2Search search;
    search.pending = true;
    search.firstSecond = c.firstSecond;
    search.referenceHr = 140;
    searchVo2(search, trendOf({{c.steadySeconds, 140}}), 900, in);
    EXPECT_EQ(search.pending, !c.vo2) << c.what;
    EXPECT_EQ(search.result, c.vo2) << c.what;
    EXPECT_EQ(search.shownCount, c.shownCount) << c.what;
  }
}

TEST(Vo2Search, AFailingSecondRestartsTheCountShown) {
  Vo2Inputs in{StressTestKind::Velo, 100, {}, nullptr};
  Vo2Search search;
  search.pending = true;
  search.referenceHr = 150;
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
    searchVo2(search, trendOf({{1, c.heartRate}}), 900, {});
    EXPECT_EQ(search.shownCount, c.qualifies ? 1 : 0) << c.reference << " " << c.heartRate;
  }
}

TEST(Vo2Search, ARunWithoutEstimateIsDroppedAndTheSearchGoesOn) {
  const BicycleVo2Tables tables = markedTables();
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
  EXPECT_EQ(bicycleVo2(tables->men, 166, 200), 3.6f);  // 1200 kpm/min
  EXPECT_EQ(bicycleVo2(tables->men, 120, 50), 2.2f);
  EXPECT_FALSE(bicycleVo2(tables->men, 120, 250));
  EXPECT_EQ(bicycleVo2(tables->women, 140, 100), 2.8f);  // 600 kpm/min
  EXPECT_EQ(bicycleVo2(tables->women, 150, 100), 2.5f);
  EXPECT_EQ(bicycleVo2(tables->women, 150, 150), 3.5f);  // 900 kpm/min
  // Within a column the uptake falls as the heart rate rises; along a row it rises with the load.
  for (const BicycleVo2Table* table : {&tables->men, &tables->women}) {
    for (int row = 0; row < BicycleVo2Table::kRows; ++row) {
      for (int column = 0; column < BicycleVo2Table::kColumns; ++column) {
        const float value = table->values[row][column];
        if (value == 0.0f) continue;
        const float above = row > 0 ? table->values[row - 1][column] : 0.0f;
        const float left = column > 0 ? table->values[row][column - 1] : 0.0f;
        EXPECT_TRUE(above == 0.0f || value <= above) << row << " " << column;
        EXPECT_TRUE(left == 0.0f || value > left) << row << " " << column;
      }
    }
  }
}

// Every cell agrees within 0.1 l/min with the Åstrand-Ryhming relation VO2max = VO2(load) x (HRmax -
// HRrest) / (HR - HRrest), men 195 and 61, women 198 and 72, at the uptakes of the loads that the
// data file lists: a mistyped or misplaced digit stands out.
TEST(BicycleVo2Tables, EveryCellAgreesWithTheAstrandRyhmingRelation) {
  QFile file(QStringLiteral(ZEPH_SOURCE_DIR "/resources/stress/cycle-vo2-astrand.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto tables = parseBicycleVo2Tables(QString::fromUtf8(file.readAll()));
  ASSERT_TRUE(tables);
  const struct {
    const BicycleVo2Table* table;
    double maxHr, restHr;
    std::array<double, 5> uptake;
  } sexes[] = {
      {&tables->men, 195, 61, {0.97, 1.54, 2.10, 2.81, 3.51}},
      {&tables->women, 198, 72, {0.97, 1.27, 1.55, 1.85, 2.14}},
  };
  int cells = 0;
  for (const auto& sex : sexes) {
    for (int row = 0; row < BicycleVo2Table::kRows; ++row) {
      const int hr = BicycleVo2Table::kFirstHeartRate + row;
      for (int column = 0; column < BicycleVo2Table::kColumns; ++column) {
        const float value = sex.table->values[row][column];
        if (value == 0.0f) continue;
        ++cells;
        const double relation = sex.uptake[column] * (sex.maxHr - sex.restHr) / (hr - sex.restHr);
        EXPECT_NEAR(value, relation, 0.1) << hr << " bpm, " << sex.table->columnKpm[column] << " kpm/min";
      }
    }
  }
  EXPECT_EQ(cells, 418);
}

TEST(BicycleVo2Tables, IncompleteTextsAreRefused) {
  QString rows;
  for (int hr = 120; hr < 170; ++hr) rows += QString("%1 1 2 3 4 -\n").arg(hr);
  const QString men = "[men] 300 600 900 1200 1500\n", women = "[women] 300 450 600 750 900\n";
  const auto tables = parseBicycleVo2Tables(men + rows + women + rows);
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->women.columnKpm, (std::array<int, 5>{300, 450, 600, 750, 900}));
  const QString refused[] = {
      men + rows,
      men + rows + women + rows.section('\n', 1),
      men + rows + women + QString(rows).replace("121 1", "122 1"),
      men + rows + women + QString(rows).replace(" 4 -", " x -"),
      "[men]\n" + rows + women + rows,                        // no column loads
      "[men] 300 600 900 1200\n" + rows + women + rows,       // four
      "[men] 300 900 600 1200 1500\n" + rows + women + rows,  // not ascending
      rows + men + rows + women + rows,                       // rows before any heading
      men + rows + men + rows + women + rows,                 // a section twice
  };
  for (const QString& text : refused) EXPECT_FALSE(parseBicycleVo2Tables(text)) << text.left(40).toStdString();
}

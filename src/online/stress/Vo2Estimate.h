#pragma once
// The maximal oxygen uptake (VO2, l/min) estimated once a stress test has held a steady sub-maximal
// heart rate for 60 seconds: from the cycle-ergometer table by heart rate and load (velo test), or
// from the step-test nomogram by heart rate and body weight, corrected for age.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zeph::online {

// Heart rates 120..169 bpm by five work loads in kpm/min (the men's 300 to 1500, the women's 300 to
// 900); 0.0 for a blank cell.
struct BicycleVo2Table {
  static constexpr int kFirstHeartRate = 120, kRows = 50, kColumns = 5;
  static constexpr int kKpmPerFiftyWatts = 300;  // the ergometer's 50 W steps are the table's 300 kpm/min
  std::array<int, kColumns> columnKpm{};         // the load of each column
  std::array<std::array<float, kColumns>, kRows> values{};
};

struct BicycleVo2Tables {
  BicycleVo2Table men, women;
};

// Reads the tables from their data file's text: "[men]" and "[women]" sections, each headed by its five
// column loads in kpm/min and made of 50 lines "heart rate" followed by five values ("-" blank); '#'
// starts a comment. nullopt when the text does not hold both complete tables.
std::optional<BicycleVo2Tables> parseBicycleVo2Tables(const QString& text);

// The value at a heart rate and load, read from the column of that load (50 W = 300 kpm/min); nullopt
// for a heart rate outside 120..169, a load the table has no column for, or a blank cell.
std::optional<float> bicycleVo2(const BicycleVo2Table& table, int heartRate, int loadWatts);

// The step-test nomogram: heart rate and weight give a point on the VO2 scale. nullopt when the
// point falls outside the scale.
std::optional<float> stepTestVo2(bool male, int weightKg, int heartRate);
// The age factor, interpolated between the tabled ages 15..65; below 15 and above 65 the factor of the
// nearest end (1.10, 0.65).
float vo2AgeFactor(int age);

// The patient as the estimate needs it (the values confirmed on the patient page).
struct Vo2Patient {
  bool male = true;
  std::optional<int> weightKg;  // none when the weight is no whole number
  std::optional<int> age;       // years in the current year; none without a birth date
};

enum class StressTestKind { None, Velo, Step };

struct Vo2Search {
  bool pending = false;    // the search still runs
  int firstSecond = 0;     // runs count from this second on: the second of "Run record"
  int runCount = 0;        // qualifying seconds in a row
  int referenceHr = 0;     // the heart rate at the start of the tick
  int shownCount = 0;      // the run length last shown
  int shownHr = 0;         // (H + R) / 2 of the last qualifying second
  std::optional<float> result;
};

struct Vo2Inputs {
  StressTestKind kind = StressTestKind::None;
  int currentLoad = 0;
  Vo2Patient patient;
  const BicycleVo2Tables* tables = nullptr;
  // The load worked in each second of the test. A run holds one load (a change of load starts a new
  // run) and the search reads a bicycle estimate at it: a run found only now may lie in an earlier
  // stage, and its heart rate belongs to the load of that stage, not to the current one.
  std::span<const std::int32_t> loadTrend;
};

// The estimate for one heart rate; nullopt when none can be made.
std::optional<float> estimateVo2(int heartRate, const Vo2Inputs& in);

// One tick's search over the heart-rate trend (seconds search.firstSecond .. `seconds` - 6): a second
// qualifies with 125 < H < 175 and R - H < R / 10 (R the reference heart rate); 60 in a row at one
// load give the estimate of the 60th second's heart rate, the Åstrand estimate needing a steady state
// at one work load. A run whose estimate cannot be made (no table cell, a load without column, no
// weight, off the scale) is dropped and the search goes on.
void searchVo2(Vo2Search& search, std::span<const std::int32_t> hrTrend, int seconds, const Vo2Inputs& in);

}  // namespace zeph::online

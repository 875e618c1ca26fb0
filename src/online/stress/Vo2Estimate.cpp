/*
 * Estimates VO2 in l/min by two routes. For the velo test, parsed cycle-ergometer tables are
 * looked up by heart rate and by load converted to kpm/min. For the step test, a nomogram is
 * solved with integer geometry and the result is scaled by an interpolated age factor. estimateVo2
 * chooses the route from Vo2Inputs. searchVo2 scans the heart-rate trend on each tick for 60
 * qualifying seconds at one load and stores the first estimate it can make in Vo2Search, which
 * clears pending.
 */
#include "online/stress/Vo2Estimate.h"

#include <QStringList>

#include <algorithm>

namespace zeph::online {

namespace {

// The VO2 scale of the nomogram: 23 ascending marks (in the construction's units) carrying the
// values 6.0 down to 1.6 l/min in steps of 0.2. The seventh mark lies between 22 and 26.
constexpr std::array<int, 23> kScaleMarks{11, 14, 15, 18, 19, 22, 24, 26, 28, 32, 33, 38,
                                          41, 44, 47, 51, 55, 59, 64, 70, 75, 81, 86};

// Åstrand's age factors.
constexpr std::array<float, 11> kAges{15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65};
// Each factor belongs to the age at the same index of kAges.
constexpr std::array<float, 11> kAgeFactors{1.10f, 1.05f, 1.00f, 0.93f, 0.87f, 0.83f, 0.78f, 0.75f, 0.71f, 0.68f, 0.65f};

struct NomogramLines {
  int x1, y1, x2, y2, p4, p2, c;
};

NomogramLines nomogram(bool male, int weight, int heartRate) {
  // The integer divisions truncate at each step, so heart rates 122 and 123 give the same y1.
  if (male) return {0, (((heartRate - 122) / 2) * 73) / 24 + 37, 59, (((100 - weight) / 5) * 106) / 12, 75, -1110, 19};
  return {0, (((heartRate - 120) / 2) * 80) / 26, 53, (((90 - weight) / 5) * 75) / 10 + 28, 74, -1338, 0};
}

// The section's column loads: five ascending kpm/min values after its name.
std::optional<std::array<int, BicycleVo2Table::kColumns>> columnLoads(const QString& heading) {
  // The first field is the section heading itself, so a valid line such as "[men] 300 600 900 1200
  // 1500" has six fields.
  const QStringList fields = heading.simplified().split(' ');
  if (fields.size() != 1 + BicycleVo2Table::kColumns) return std::nullopt;
  std::array<int, BicycleVo2Table::kColumns> loads{};
  for (int column = 0; column < BicycleVo2Table::kColumns; ++column) {
    bool ok = false;
    const int load = fields[1 + column].toInt(&ok);
    // The loads must be positive and strictly ascending. A zero, a repeated load or a descending
    // load rejects the section.
    if (!ok || load <= 0 || (column > 0 && load <= loads[static_cast<std::size_t>(column - 1)])) return std::nullopt;
    loads[static_cast<std::size_t>(column)] = load;
  }
  return loads;
}

std::optional<BicycleVo2Table> parseSection(const QStringList& lines) {
  // A section is its heading plus exactly 50 rows, one per heart rate 120..169 in order.
  if (lines.size() != 1 + BicycleVo2Table::kRows) return std::nullopt;
  BicycleVo2Table table;
  const auto loads = columnLoads(lines[0]);
  if (!loads) return std::nullopt;
  table.columnKpm = *loads;
  for (int row = 0; row < BicycleVo2Table::kRows; ++row) {
    const QStringList fields = lines[1 + row].simplified().split(' ');
    bool ok = fields.size() == 1 + BicycleVo2Table::kColumns &&
              fields[0].toInt(&ok) == BicycleVo2Table::kFirstHeartRate + row;
    if (!ok) return std::nullopt;
    for (int column = 0; column < BicycleVo2Table::kColumns; ++column) {
      const QString& cell = fields[1 + column];
      float value = 0.0f;
      // A "-" cell is stored as 0.0, which bicycleVo2 treats as blank.
      if (cell != "-") value = cell.toFloat(&ok);
      if (!ok || value < 0.0f) return std::nullopt;
      table.values[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
    }
  }
  return table;
}

}  // namespace

std::optional<BicycleVo2Tables> parseBicycleVo2Tables(const QString& text) {
  QStringList men, women;
  QStringList* section = nullptr;
  for (QString line : text.split('\n')) {
    const qsizetype comment = line.indexOf('#');
    if (comment >= 0) line.truncate(comment);
    line = line.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith("[men]")) section = &men;
    else if (line.startsWith("[women]")) section = &women;
    else if (!section) return std::nullopt;
    // A heading is accepted only into an empty section and a data line only into a started one. A
    // repeated "[men]", an unknown "[...]" line or a row before any heading therefore fails the
    // whole parse.
    if (section->isEmpty() != line.startsWith('[')) return std::nullopt;  // one heading, first
    section->append(line);
  }
  const auto menTable = parseSection(men);
  const auto womenTable = parseSection(women);
  if (!menTable || !womenTable) return std::nullopt;
  return BicycleVo2Tables{*menTable, *womenTable};
}

std::optional<float> bicycleVo2(const BicycleVo2Table& table, int heartRate, int loadWatts) {
  const int row = heartRate - BicycleVo2Table::kFirstHeartRate;
  if (row < 0 || row >= BicycleVo2Table::kRows || loadWatts <= 0 || loadWatts % 50 != 0) return std::nullopt;
  // For example, 100 W passes the 50 W check and becomes 2 * 300 = 600 kpm/min, and the cell is
  // read from the column headed 600.
  const int kpm = loadWatts / 50 * BicycleVo2Table::kKpmPerFiftyWatts;
  const auto column = std::find(table.columnKpm.begin(), table.columnKpm.end(), kpm);
  if (column == table.columnKpm.end()) return std::nullopt;
  const float value =
      table.values[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - table.columnKpm.begin())];
  if (value <= 0.0f) return std::nullopt;
  return value;
}

std::optional<float> stepTestVo2(bool male, int weightKg, int heartRate) {
  const NomogramLines n = nomogram(male, weightKg, heartRate);
  // The point's line through (x1,y1) and (x2,y2) satisfies dx*Y = k + dy*X. Setting it equal to
  // 18*Y = p4*X + p2 gives X = (dx*p2 - 18*k) / (18*dy - dx*p4). A zero divisor means the two
  // lines are parallel.
  const std::int64_t dx = n.x2 - n.x1, dy = n.y2 - n.y1;
  const std::int64_t k = dx * n.y1 - dy * n.x1;
  const std::int64_t divisor = 18 * dy - dx * n.p4;
  if (divisor == 0) return std::nullopt;
  const std::int64_t x = (dx * n.p2 - k * 18) / divisor;
  const std::int64_t y = (n.p4 * x + n.p2) / 18;
  for (std::size_t i = 0; i + 1 < kScaleMarks.size(); ++i) {
    // The interval starting at mark i reads 6.0 - 0.2*(i + 1). A y in [11+c, 14+c) gives 5.8, and
    // the last interval gives 1.6.
    if (kScaleMarks[i] + n.c <= y && y < kScaleMarks[i + 1] + n.c) return 6.0f - 0.2f * static_cast<float>(i + 1);
  }
  return std::nullopt;
}

float vo2AgeFactor(int age) {
  // Beyond the table the end factors hold: no correction at all would jump by half for one year.
  const auto years = std::clamp(static_cast<float>(age), kAges.front(), kAges.back());
  for (std::size_t j = 0; j + 1 < kAges.size(); ++j) {
    if (kAges[j] <= years && years <= kAges[j + 1]) {
      return kAgeFactors[j] + (kAges[j] - years) * (kAgeFactors[j] - kAgeFactors[j + 1]) * 0.2f;
    }
  }
  return kAgeFactors.back();
}

std::optional<float> estimateVo2(int heartRate, const Vo2Inputs& in) {
  if (in.kind == StressTestKind::Velo) {
    if (!in.tables) return std::nullopt;
    return bicycleVo2(in.patient.male ? in.tables->men : in.tables->women, heartRate, in.currentLoad);
  }
  // A step-test estimate needs a weight. Without an age, no age factor is applied.
  if (in.kind != StressTestKind::Step || !in.patient.weightKg) return std::nullopt;
  const std::optional<float> vo2 = stepTestVo2(in.patient.male, *in.patient.weightKg, heartRate);
  if (!vo2) return std::nullopt;
  return *vo2 * (in.patient.age ? vo2AgeFactor(*in.patient.age) : 1.0f);
}

namespace {

// The load of second i; none when the trend does not reach it.
std::optional<std::int32_t> loadAt(std::span<const std::int32_t> loadTrend, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= loadTrend.size()) return std::nullopt;
  return loadTrend[static_cast<std::size_t>(i)];
}

}  // namespace

void searchVo2(Vo2Search& search, std::span<const std::int32_t> hrTrend, int seconds, const Vo2Inputs& in) {
  // Each tick recounts from firstSecond, so a run is never carried over from an earlier tick's
  // count.
  search.runCount = 0;
  const int r = search.referenceHr;
  // The trend's last five seconds before `seconds` are left out of the scan.
  const int end = std::min(seconds - 5, static_cast<int>(hrTrend.size()));
  for (int i = std::max(search.firstSecond, 0); i < end && search.pending; ++i) {
    const int h = hrTrend[static_cast<std::size_t>(i)];
    if (loadAt(in.loadTrend, i) != loadAt(in.loadTrend, i - 1)) search.runCount = 0;
    // With R = 150 the limit is 15, so H = 136 qualifies and H = 135 does not. A heart rate above
    // R always passes this part of the test.
    if (!(h > 125 && h < 175 && r - h < (r * 10) / 100)) {
      search.runCount = 0;
      continue;
    }
    search.shownHr = (h + r) / 2;
    search.shownCount = ++search.runCount;
    if (search.runCount < 60) continue;
    Vo2Inputs atRun = in;
    // The estimate uses the load of the run's own second when the trend holds a nonzero load
    // there. Otherwise it uses the current load.
    if (const std::optional<std::int32_t> load = loadAt(in.loadTrend, i); load && *load != 0) atRun.currentLoad = *load;
    search.result = estimateVo2(h, atRun);
    if (search.result) search.pending = false;
    else search.runCount = 0;
  }
}

}  // namespace zeph::online

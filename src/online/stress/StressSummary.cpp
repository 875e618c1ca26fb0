#include "online/stress/StressSummary.h"

#include "online/stress/StressTexts.h"
#include "shell/core/Language.h"

#include <algorithm>
#include <optional>

namespace zeph::online {

namespace st = stage_table;

namespace {

struct StageRowName {
  const char* bulgarian;
  const char* english;
  bool bold;
};

constexpr StageRowName kStageRowNames[13] = {
    {"Подготовка", "Sit", false},         {"Старт на теста", "Start test", false},
    {"Натоварване 50W", "Load1", true},   {"Натоварване 100W", "Load2", true},
    {"Натоварване 150W", "Load3", true},  {"Натоварване 200W", "Load4", true},
    {"Натоварване 250W", "Load5", true},  {"Възстановяване", "Recovery", false},
    {"Възстановяване", "Recovery", false}, {"Възстановяване", "Recovery", false},
    {"Възстановяване", "Recovery", false}, {"Възстановяване", "Recovery", false},
    {"Край на теста", "End test", false},
};

std::int64_t duration(const StageTable& t, int row) { return t.at(st::kDuration, row); }

std::int64_t durations(const StageTable& t, int first, int last) {
  std::int64_t sum = 0;
  for (int row = first; row <= last; ++row) sum += duration(t, row);
  return sum;
}

// The record row shown by stage row c (record row 7, passed over after 250 W, is never shown) and the
// end of that stage in ms: from second 0 for the sit and start rows, from the first load for the load
// rows, from the start of the recovery for the recovery and end rows.
int recordRow(int c) { return c <= 6 ? c : c + 1; }

std::int64_t stageEnd(const StageTable& t, int c) {
  if (c <= 1) return durations(t, 0, c);
  if (c <= 6) return durations(t, 2, c);
  return durations(t, 8, recordRow(c));
}

QString stageTimeText(std::int64_t ms) {
  return QStringLiteral("%1:%2").arg(ms / 60000).arg((ms - 60000 * (ms / 60000)) / 1000);
}

void fillStageRow(const StageTable& t, int c, int tableRow, ProtocolCells& cells) {
  const StageRowName& name = kStageRowNames[c];
  cells.at(0, tableRow) = {byLanguage(name.bulgarian, name.english), name.bold};
  const int s = recordRow(c);
  if (c >= 2 && duration(t, s) == 0) {
    for (int column = 1; column < kProtocolColumns; ++column) cells.at(column, tableRow).text = QStringLiteral("-");
    return;
  }
  cells.at(1, tableRow).text = stageTimeText(stageEnd(t, c));
  cells.at(2, tableRow).text = QString::number(t.at(st::kLoad, s));
  cells.at(3, tableRow).text = measuredText(t.at(st::kHeartRate, s));
  cells.at(4, tableRow).text = pressureText(t.at(st::kSystolic, s), t.at(st::kDiastolic, s));
  cells.at(5, tableRow).text = stLevelText(t.stLevel(st::kStLevel1, s));
  cells.at(6, tableRow).text = stLevelText(t.stLevel(st::kStLevel2, s));
}

// The first second of the lowest measured ST level of ECG1 among the seconds with a load; none when
// no such second was measured (the protocol then has no lowest-ST row). The second is looked for among
// those same seconds: an equal level measured at rest, before the load, would place the row before the
// test.
std::optional<int> lowestStSecond(const SecondTrends& trends) {
  std::optional<std::size_t> second;
  for (std::size_t i = 0; i < kTrendSeconds; ++i) {
    if (trends.LoadTrend[i] == 0 || !trends.st1Measured(i)) continue;
    if (!second || trends.StLevel1Trend[i] < trends.StLevel1Trend[*second]) second = i;
  }
  if (!second) return std::nullopt;
  return static_cast<int>(*second);
}

// The table row of the lowest-ST row: after the record row holding its second, or row t itself when
// no row holds it; none when that lies past the table.
std::optional<int> lowestStRow(const StageTable& t, int second) {
  std::int64_t sum = 0;
  const std::int64_t at = std::int64_t{second} * 1000;
  for (int j = 0; j < kProtocolRows; ++j) {
    sum += duration(t, j);
    if (sum < at && at < sum + t.cells[static_cast<std::size_t>(j + 2)]) return j + 1;
  }
  if (second < kProtocolRows) return second;
  return std::nullopt;
}

void fillLowestStRow(const StressRecord& record, int second, int stagesBefore, int tableRow, ProtocolCells& cells) {
  const StageTable& t = record.header.stages;
  const SecondTrends& trends = record.trends;
  cells.at(0, tableRow).text = byLanguage("ST-Макс", "ST-Max");
  std::int64_t reference = 0;
  if (stagesBefore <= 7) reference = durations(t, 0, 1);
  else if (stagesBefore >= 9) reference = durations(t, 0, 7);
  const std::int64_t from = reference / 1000;
  if (from < second) {
    const std::int64_t m = (second - from) / 60;
    cells.at(1, tableRow).text = QStringLiteral("%1:%2").arg(m).arg(second - from - 60 * m);
  } else {
    cells.at(1, tableRow).text = QStringLiteral("0:0");
    second = 0;
  }
  const auto k = static_cast<std::size_t>(second);
  cells.at(2, tableRow).text = QString::number(trends.LoadTrend[k]);
  cells.at(3, tableRow).text = measuredText(trends.HrTrend[k]);
  cells.at(4, tableRow).text = pressureText(trends.SysTrend[k], trends.DiaTrend[k]);
  cells.at(5, tableRow).text = oneDecimalText(trends.StLevel1Trend[k]);
  cells.at(6, tableRow).text = oneDecimalText(trends.StLevel2Trend[k]);
}

// An age in whole calendar years between the birth date and the test date.
QString ageText(const StressRecordHeader& h) {
  return QString::number(dayNumberYear(h.testDate) - dayNumberYear(h.birthDate)) + byLanguage(" г.", " Y");
}

void addValues(const StressRecordHeader& h, const QString& clinicName, QHash<QString, QString>& l) {
  l["QRLabel3"] = clinicName;
  l["QRLabel16"] = h.patientName;
  l["QRLabel7"] = QString::number(h.stages.cells[st::kIdNumber]);
  l["QRLabel10"] = h.fileName;
  l["QRLabel12"] = QString::number(h.weight);
  l["QRLabel15"] = QString::number(h.height);
  l["QRLabel8"] = sexText(h.sex);
  l["QRLabel11"] = dayNumberText(h.birthDate);
  l["QRLabel147"] = QString::number(h.maxLoad);
  l["QRLabel148"] = stLevelText(h.minStLevel1);
  l["QRLabel142"] = measuredText(h.maxHeartRate);
  l["QRLabel149"] = measuredText(h.maxSystolic);
  l["QRLabel150"] = measuredText(h.maxDiastolic);
  l["QRLabel152"] = vo2Text(h.vo2);
  l["QRLabel155"] = lowestStSecondText(h.minStLevel1, h.minStLevel1Second);
  l["QRLabel153"] = measuredSecondText(h.maxHeartRate, h.maxHeartRateSecond);
  l["QRLabel156"] = measuredSecondText(h.maxSystolic, h.maxSystolicSecond);
  l["QRLabel157"] = measuredSecondText(h.maxDiastolic, h.maxDiastolicSecond);
  l["QRLabel136"] = durationText(h.loadTimeMs);
  l["QRLabel138"] = durationText(h.recoveryTimeMs);
  l["QRLabel140"] = durationText(h.totalTimeMs);
  l["QRLabel236"] = h.reviewer;
  l["QRLabel134"] = ageText(h);
}

void addFixedTexts(QHash<QString, QString>& l) {
  static const struct {
    const char* label;
    const char* bulgarian;
    const char* english;
  } kTexts[] = {
      {"QRLabel1", "TAVRIX Ltd. VK-17 ", "TAVRIX Ltd. VK-17 "},
      {"QRLabel2", "Стрес ТЕСТ - Анализи", "Stress Test - Analysis Summary"},
      {"QRLabel154", "Максимални стойности", "Maximal values"},
      {"QRLabel9", "Роден(а) :", "Born      :"},
      {"QRLabel5", "Пол      :", "Sex       :"},
      {"QRLabel13", "Тегло[кг]:", "Weight[kg]:"},
      {"QRLabel14", "Ръст [см]:", "Height[см]:"},
      {"QRLabel103", "Възраст  :", "Age       :"},
      {"QRLabel18", "Причина ", "Reason "},
      {"QRLabel29", "Диагноза ", "Diagnose "},
      {"QRLabel19", "Медикаменти ", "Medication "},
      {"QRLabel17", "Проведен от:", "Validated by:"},
      {"QRLabel30", "Подпис :", "Signature :"},
      {"QRLabel116", "Стрес Тест Протокол:", "Stress Test Protocol"},
      {"QRLabel20", "Време", "Time"},
      {"QRLabel22", "Натоварване", "Load"},
      {"QRLabel24", "СЧ", "HR"},
      {"QRLabel26", "АКН", "BP"},
      {"QRLabel28", "ST1 J60", "ST1 J60"},
      {"QRLabel133", "ST2 J60", "ST2 J60"},
      {"QRLabel143", "Натов.    [W]:", "Load   [W]:"},
      {"QRLabel144", "ST1      [mm]:", "STmax [mm]:"},
      {"QRLabel141", "СЧ      [bpm]:", "HR   [bmp]:"},
      {"QRLabel145", "Сист. [mm/Hg]:", "Sys[mm/Hg]:"},
      {"QRLabel146", "Диаст.[mm/Hg]:", "Dia[mm/Hg]:"},
      {"QRLabel151", "VO2   [l/min]:", "VO2[l/min]:"},
      {"QRLabel135", "Натоварване:", "Work time:"},
      {"QRLabel137", "Възстанов. :", "Rec. time:"},
      {"QRLabel139", "Начало/Край:", "Test time:"},
      {"QRLabel4", "Пациент No.:", "PatientNo:"},
      {"QRLabel6", "Пац.файл   :", "Pat.Fail :"},
      {"QRSysData1", "Разпечатан: ", "Printed :"},
      {"QRSysData2", "Стр.: ", "Page:"},
  };
  for (const auto& text : kTexts) l[QLatin1String(text.label)] = byLanguage(text.bulgarian, text.english);
}

}  // namespace

void fillProtocolTable(const StressRecord& record, ProtocolCells& cells) {
  cells = ProtocolCells{};
  const StageTable& t = record.header.stages;
  const std::optional<int> second = lowestStSecond(record.trends);
  const std::optional<int> stRow = second ? lowestStRow(t, *second) : std::nullopt;
  int c = 0;
  for (int row = 0; row < kProtocolRows; ++row) {
    if (stRow && row == *stRow) {
      fillLowestStRow(record, *second, c, row, cells);
    } else if (c <= 12) {
      fillStageRow(t, c, row, cells);
      ++c;
    }
  }
}

StressSummary buildStressSummary(const StressRecord& record, const SummaryNotes& notes, const QString& clinicName) {
  StressSummary summary;
  addFixedTexts(summary.labels);
  addValues(record.header, clinicName, summary.labels);
  summary.notes = notes;
  fillProtocolTable(record, summary.protocol);
  summary.charts = summaryCharts(record.trends);
  return summary;
}

}  // namespace zeph::online

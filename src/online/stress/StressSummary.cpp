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

constexpr int kEndStage = 12;  // the stage row "End test"

// The record row shown by stage row c (record row 7, passed over after 250 W, is never shown).
int recordRow(int c) { return c <= 6 ? c : c + 1; }

// The test's length from second 0: its rows and the time it went on after the last recovery row,
// which the total holds too (the total of an older record holds the rows alone).
std::int64_t testLength(const StressRecordHeader& h) {
  return std::max<std::int64_t>(h.totalTimeMs, durations(h.stages, 0, 12));
}

// The first record row of the phase the test ended in: the recovery, else the loads, else second 0.
int endPhaseStart(const StageTable& t) {
  if (durations(t, 8, 12) > 0) return 8;
  if (durations(t, 2, 7) > 0) return 2;
  return 0;
}

// The end of stage row c in ms, each second counted once: from second 0 for the sit and start rows,
// from the first load for the load rows, from the start of the recovery for the recovery rows, and
// for the end row from the start of the phase the test ended in (the recovery, as a rule). Row 13, a
// copy of the row that was open at the end, adds nothing of its own.
std::int64_t stageEnd(const StressRecordHeader& h, int c) {
  const StageTable& t = h.stages;
  if (c <= 1) return durations(t, 0, c);
  if (c <= 6) return durations(t, 2, c);
  if (c < kEndStage) return durations(t, 8, recordRow(c));
  return testLength(h) - durations(t, 0, endPhaseStart(t) - 1);
}

// A row whose stage never ran shows "-" throughout: the end row once the test ran past its start,
// every other row when it has a duration (also the sit row, which "Run record" before the first
// averaged complex leaves open).
bool stageRan(const StageTable& t, int c) {
  if (c == kEndStage) return durations(t, 2, 13) > 0;
  return duration(t, recordRow(c)) != 0;
}

void fillStageRow(const StressRecordHeader& h, int c, int tableRow, ProtocolCells& cells) {
  const StageTable& t = h.stages;
  const StageRowName& name = kStageRowNames[c];
  cells.at(0, tableRow) = {byLanguage(name.bulgarian, name.english), name.bold};
  const int s = recordRow(c);
  if (!stageRan(t, c)) {
    for (int column = 1; column < kProtocolColumns; ++column) cells.at(column, tableRow).text = QStringLiteral("-");
    return;
  }
  cells.at(1, tableRow).text = durationText(stageEnd(h, c));
  cells.at(2, tableRow).text = QString::number(t.at(st::kLoad, s));
  cells.at(3, tableRow).text = measuredText(t.at(st::kHeartRate, s));
  cells.at(4, tableRow).text = pressureText(t.at(st::kSystolic, s), t.at(st::kDiastolic, s));
  cells.at(5, tableRow).text = stLevelText(t.stLevel(st::kStLevel1, s));
  cells.at(6, tableRow).text = stLevelText(t.stLevel(st::kStLevel2, s));
}

// The second of the header's lowest ST level of ECG1 (the "STmax" of the maximal values); none when
// no level was measured or the second lies outside the trends.
std::optional<std::size_t> lowestStSecond(const StressRecordHeader& h) {
  if (!(h.minStLevel1 < StressRecordHeader::kNoStLevel)) return std::nullopt;
  const float second = h.minStLevel1Second;
  if (!(second >= 0.0f && second < static_cast<float>(kTrendSeconds))) return std::nullopt;
  return static_cast<std::size_t>(second);
}

// The stage row the lowest-ST row goes before: the first whose stage ends after its second began,
// else the end row, so that the rows stay in the order of time.
int stageAfterSecond(const StageTable& t, std::size_t second) {
  const auto at = static_cast<std::int64_t>(second) * 1000;
  for (int c = 0; c < kEndStage; ++c) {
    if (durations(t, 0, recordRow(c)) > at) return c;
  }
  return kEndStage;
}

QString trendStText(float level, bool measured) { return measured ? stLevelText(level) : QStringLiteral("-"); }

// The values of that one second, its time counted from second 0 as the maximal values count it.
void fillLowestStRow(const SecondTrends& trends, std::size_t k, int tableRow, ProtocolCells& cells) {
  cells.at(0, tableRow).text = byLanguage("ST-Макс", "ST-Max");
  cells.at(1, tableRow).text = minutesSecondsText(static_cast<std::int64_t>(k));
  cells.at(2, tableRow).text = QString::number(trends.LoadTrend[k]);
  cells.at(3, tableRow).text = measuredText(trends.HrTrend[k]);
  cells.at(4, tableRow).text = pressureText(trends.SysTrend[k], trends.DiaTrend[k]);
  cells.at(5, tableRow).text = trendStText(trends.StLevel1Trend[k], trends.st1Measured(k));
  cells.at(6, tableRow).text = trendStText(trends.StLevel2Trend[k], trends.st2Measured(k));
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
  const std::optional<std::size_t> second = lowestStSecond(record.header);
  const int stBefore = second ? stageAfterSecond(t, *second) : -1;
  int row = 0;
  for (int c = 0; c <= kEndStage; ++c) {
    if (c == stBefore) fillLowestStRow(record.trends, *second, row++, cells);
    fillStageRow(record.header, c, row++, cells);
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

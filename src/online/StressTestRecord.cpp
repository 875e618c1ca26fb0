// The stress-test browser's record: a row clicked loads its file into the browser's own copy, which
// fills the value labels, the charts and the ECG; the trend chart picks the ECG's ten seconds.
#include "online/StressChartView.h"
#include "online/StressTest.h"
#include "online/stress/StressRecordFile.h"
#include "online/stress/StressTexts.h"
#include "platform/Dialogs.h"
#include "platform/core/WholeFile.h"
#include "shell/core/Language.h"

#include <QLabel>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>

#include <cmath>

using namespace zeph::online;

namespace {

// None maps to an empty text, which LoadStressRecord takes as success. The final return covers
// values outside the listed cases.
QString problemText(StressRecordProblem problem) {
  switch (problem) {
    case StressRecordProblem::None: return {};
    case StressRecordProblem::TooShort: return byLanguage("файлът е твърде къс", "the file is too short");
    case StressRecordProblem::TooManySamples: return byLanguage("броят на ЕКГ отчетите е невъзможен", "its ECG sample count is impossible");
    case StressRecordProblem::WrongSize: return byLanguage("размерът не отговаря на съдържанието", "its size does not match its contents");
  }
  return {};
}

}  // namespace

// Reads the row's file and decodes it into record_. A table that cannot be opened gives an empty
// path and is reported as a missing file. The result is true only when no problem text came back;
// otherwise the user is told the file name and the reason.
bool TStressTestForm::LoadStressRecord(const QString& patFile) {
  StressTable* stress = table();
  const QString path = stress ? stress->recordFilePath(patFile) : QString();
  const auto bytes = path.isEmpty() ? std::nullopt : zeph::platform::readWholeFile(path.toStdString());
  QString problem;
  if (!bytes) {
    problem = byLanguage("файлът липсва или не може да бъде прочетен", "the file is missing or cannot be read");
  } else {
    const QByteArrayView view(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
    problem = problemText(decodeStressRecord(view, record_));
  }
  if (problem.isEmpty()) return true;
  zeph::platform::MessageBoxA(byLanguage("Тестът не може да бъде показан: ", "The test cannot be shown: ") + patFile + " - " + problem,
                              byLanguage("Съобщение!", "Message!"),
                              zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST);
  return false;
}

// The notes follow the clicked row before its record is loaded. shownRow_ is set even when loading
// fails, so ReloadShownRecord retries the same row.
void TStressTestForm::DBGrid1CellClick() {
  StressTable* stress = table();
  const std::optional<int> dbRec = CurrentRecord();
  if (!stress || !dbRec || model_->rowCount() == 0) return;
  loadNotes();
  const std::optional<StressRow> row = stress->row(*dbRec);
  shownRow_ = dbRec;
  recordShown_ = row && LoadStressRecord(row->PatFile);
  ToolButton1->setEnabled(recordShown_);
  ShowRecord();
  // This is set after ShowRecord, which dashes Label18. The file name therefore shows even when
  // loading failed.
  if (row) label("Label18")->setText(row->PatFile);
}

// The patient labels and Label37 are shown with dashes even when loading failed. Values replace
// the dashes only when a record is shown.
void TStressTestForm::ShowRecord() {
  ResetValues();
  for (const char* name : {"Label18", "Label5", "Label20", "Label12", "Label14", "Label10", "Label7", "Label16", "Label37"}) {
    label(name)->setText(QStringLiteral("-"));
    label(name)->show();
  }
  if (!recordShown_) return;
  const StressRecordHeader& h = record_.header;
  const std::pair<const char*, QString> values[] = {
      {"Label25", QString::number(h.maxLoad)},           {"Label23", stLevelText(h.minStLevel1)},
      {"Label21", measuredText(h.maxHeartRate)},         {"Label39", measuredText(h.maxSystolic)},
      {"Label41", measuredText(h.maxDiastolic)},         {"Label47", vo2Text(h.vo2)},
      {"Label33", lowestStSecondText(h.minStLevel1, h.minStLevel1Second)},
      {"Label32", measuredSecondText(h.maxHeartRate, h.maxHeartRateSecond)},
      {"Label42", measuredSecondText(h.maxSystolic, h.maxSystolicSecond)},
      {"Label43", measuredSecondText(h.maxDiastolic, h.maxDiastolicSecond)},
      // The record keeps its times in milliseconds; only the labels read seconds.
      {"Label29", durationText(h.loadTimeMs)},           {"Label28", durationText(h.recoveryTimeMs)},
      {"Label31", durationText(h.totalTimeMs)},          {"Label37", h.reviewer},
      {"Label5", h.patientName},                         {"Label20", QString::number(h.stages.cells[stage_table::kIdNumber])},
      {"Label12", QString::number(h.weight)},            {"Label14", QString::number(h.height)},
      {"Label10", dayNumberText(h.birthDate)},           {"Label7", dayNumberText(h.testDate)},
      {"Label16", sexText(h.sex)},
  };
  for (const auto& [name, text] : values) label(name)->setText(text);
  // Chart2 and Chart3 draw the ST trends for leads 1 and 2 of the same trend data.
  Chart1->setChart(browserTrendChart(record_.trends));
  Chart2->setChart(browserStChart(record_.trends, 1));
  Chart3->setChart(browserStChart(record_.trends, 2));
  ShowEcg(0, std::min(kEcgChartSamples, record_.captureCount));
}

// Uses a default record with its trends cleared, so all four charts draw empty. The ECG range is 0
// to 0.
void TStressTestForm::ShowEmptyCharts() {
  StressRecord none;
  none.trends.clear();
  Chart1->setChart(browserTrendChart(none.trends));
  Chart2->setChart(browserStChart(none.trends, 1));
  Chart3->setChart(browserStChart(none.trends, 2));
  Chart4->setChart(ecgChart(none, 0, 0));
}

void TStressTestForm::ShowEcg(int from, int end) { Chart4->setChart(ecgChart(record_, from, end)); }

// A click maps a second of the trend chart to an ECG window. Example: 3.7 truncates to 3, so the
// window starts at 384 and ends at min(384 + kEcgChartSamples, captureCount) - 1.
void TStressTestForm::Chart1MouseDown(double second) {
  if (!recordShown_) return;
  // A click left of the axis is second 0.
  const int s = std::max(0, static_cast<int>(std::trunc(second)));
  const int from = s * 128;
  ShowEcg(from, std::min(from + kEcgChartSamples, record_.captureCount) - 1);
}

// Reloads the record from shownRow_, not from the current row. With no shown row or no table, the
// result is false and Print is disabled.
bool TStressTestForm::ReloadShownRecord() {
  // The record shown, which a search may have moved the grid's row away from.
  StressTable* stress = table();
  const std::optional<StressRow> row = stress && shownRow_ ? stress->row(*shownRow_) : std::nullopt;
  recordShown_ = row && LoadStressRecord(row->PatFile);
  ToolButton1->setEnabled(recordShown_);
  return recordShown_;
}

// The analysis window's analysis file and report commands: saving, reloading and restoring the
// reviewer's work, starting a new analysis, and collecting the report statistics.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/engine/AnalysisFile.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "platform/Dialogs.h"
#include "shell/core/Language.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace zeph::ecganalysis;

QString AnalysisFilePathOf(const QString& baseFolder, const QString& studyFileName) {
  if (studyFileName.isEmpty()) return {};
  return QDir(baseFolder).filePath(QStringLiteral("Archive/") + AnalysisFileName(studyFileName));
}

std::uint8_t TSigAnalyse::LoadAnalysisFile() {
  if (!analysis_.Analysis.RecordLoaded) return 255;
  AnalysisEngineState& s = analysis_.Analysis;
  analysis_.viewer().ClearPrintSelections();
  for (int row = 0; row < kEventRowCount; ++row) s.ClearRow(row);
  QFile file(analysisFilePath_);
  if (analysisFilePath_.isEmpty() || !file.open(QIODevice::ReadOnly)) return 255;
  const DecodedAnalysis decoded = DecodeAnalysisFile(file.readAll(), s);
  for (const ChosenStrip& strip : decoded.strips) analysis_.viewer().UpdatePrintSelections(strip.start, strip.seconds, 1);
  TakeRateLimits();
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  ::zeph::ecganalysis::RecountEvents(engine, 0, s.N, 1);
  s.BackupMarkStream = s.MarkStream;
  analysis_.events().AnalysisChanged();
  return 0;
}

void TSigAnalyse::SaveAnalysisFile() {
  if (!analysis_.Analysis.RecordLoaded || analysisFilePath_.isEmpty()) return;
  AnalysisEngineState& s = analysis_.Analysis;
  zeph::services::ViewerService& viewer = analysis_.viewer();
  const auto stripSeconds = [&viewer](std::int32_t start) -> std::optional<std::int32_t> {
    const std::uint8_t slot = viewer.UpdatePrintSelections(start, 0, zeph::viewer::FindSelection);
    if (slot == 0) return std::nullopt;
    return viewer.printSelection(slot).length;
  };
  QDir().mkpath(QFileInfo(analysisFilePath_).absolutePath());
  QString error;
  if (!WriteAnalysisFile(analysisFilePath_, EncodeAnalysisFile(s.MarkStream, s.BackupMarkStream, stripSeconds), &error)) {
    zeph::platform::MessageBoxA(byLanguage("Файлът на анализа не може да бъде записан: ", "Cannot write ") +
                                    analysisFilePath_ + ": " + error,
                                QString::fromUtf8("Внимание!"), zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
    return;
  }
  SpeedButton8->setEnabled(false);
  s.BackupMarkStream = s.MarkStream;
}

void TSigAnalyse::SpeedButton8Click() {
  SaveAnalysisFile();
  Review.EditsSinceSave = 0;
}

void TSigAnalyse::SpeedButton9Click() {
  if (!analysis_.Analysis.RecordLoaded) return;
  AnalysisEngineState& s = analysis_.Analysis;
  std::fill(s.MarkStream.begin(), s.MarkStream.end(), 0);
  std::fill(s.BackupMarkStream.begin(), s.BackupMarkStream.end(), 0);
  LoadAnalysisFile();
  Review.ClearSelection();
  PaintEventRows();
  ScrollBar1Change();
}

void TSigAnalyse::NewAnalyse1Click() {
  if (!analysis_.Analysis.RecordLoaded) return;
  AnalysisEngineState& s = analysis_.Analysis;
  s.ClearRow(20);
  s.MarkStream = s.BackupMarkStream;
  Review.ClearSelection();
  PaintEventRow(kRowFound);
  ScrollBar1Change();
}

void TSigAnalyse::SpeedButton24Click() {
  if (!analysisFilePath_.isEmpty()) QFile::remove(analysisFilePath_);
  Timer1->setInterval(100);
  openPending_ = true;
  Timer1->start();
  SpeedButton24->setEnabled(false);
}

void TSigAnalyse::SpeedButton21Click() {
  if (!analysis_.Analysis.RecordLoaded) return;
  const AnalysisEngineState& s = analysis_.Analysis;
  const RhythmState& r = s.Rhythm;
  CollectReportStatistics(analysis_.ReportStats, analysis_.Analysis.MarkStream, s.W(),
                          {s.RecordStartHour, s.RecordStartMinute},
                          {r.HrPassMax, r.HrPassMin, r.HrPassSinusMax, r.HrPassSinusMin});
  analysis_.ShowReportForm(analysis_.shell().settings().ReviewedBy);
}

void TSigAnalyse::FormClose() { SpeedButton8Click(); }

void TSigAnalyse::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

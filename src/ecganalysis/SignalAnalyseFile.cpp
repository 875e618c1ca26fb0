// The analysis window's analysis file and report commands: saving, reloading and restoring the
// reviewer's work, starting a new analysis, and collecting the report statistics.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/PrintReport.h"
#include "ecganalysis/core/AnalysisEngine.h"
#include "ecganalysis/core/AnalysisFile.h"
#include "ecganalysis/core/RhythmPasses.h"
#include "platform/Dialogs.h"
#include "shell/PVNMain.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace zeph::ecganalysis;

QString AnalysisFilePathOf(const QString& baseFolder, const QString& studyFileName) {
  if (studyFileName.isEmpty()) return {};
  return QDir(baseFolder).filePath(QStringLiteral("Archive/") + AnalysisFileName(studyFileName));
}

std::uint8_t TSigAnalyse::LoadAnalysisFile() {
  if (!Form1 || !Form1->Analysis.RecordLoaded) return 255;
  AnalysisEngineState& s = Form1->Analysis;
  Form1->PrintSelections = {};
  for (int row = 0; row < kEventRowCount; ++row) s.ClearRow(row);
  QFile file(analysisFilePath_);
  if (analysisFilePath_.isEmpty() || !file.open(QIODevice::ReadOnly)) return 255;
  const DecodedAnalysis decoded = DecodeAnalysisFile(file.readAll(), s);
  for (const ChosenStrip& strip : decoded.strips) Form1->UpdatePrintSelections(strip.start, strip.seconds, 1);
  AnalysisEngine engine(s, Form1->SharedFilter);
  RecountEvents(engine, 0, s.N, 1);
  s.BackupMarkStream = s.MarkStream;
  return 0;
}

void TSigAnalyse::SaveAnalysisFile() {
  if (!Form1 || !Form1->Analysis.RecordLoaded || analysisFilePath_.isEmpty()) return;
  AnalysisEngineState& s = Form1->Analysis;
  const auto stripSeconds = [](std::int32_t start) -> std::optional<std::int32_t> {
    const std::uint8_t slot = zeph::viewer::UpdatePrintSelections(Form1->PrintSelections, start, 0,
                                                                  zeph::viewer::FindSelection);
    if (slot == 0) return std::nullopt;
    return Form1->PrintSelections[slot].length;
  };
  QDir().mkpath(QFileInfo(analysisFilePath_).absolutePath());
  if (!WriteAnalysisFile(analysisFilePath_, EncodeAnalysisFile(s.MarkStream, s.BackupMarkStream, stripSeconds))) {
    zeph::platform::MessageBoxA(QStringLiteral("Cannot write ") + analysisFilePath_, QString::fromUtf8("Внимание!"),
                                zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
    return;
  }
  SpeedButton8->setEnabled(false);
  s.BackupMarkStream = s.MarkStream;
}

void TSigAnalyse::SpeedButton8Click() {
  SaveAnalysisFile();
  EditsSinceSave = 0;
}

void TSigAnalyse::SpeedButton9Click() {
  if (!Form1 || !Form1->Analysis.RecordLoaded) return;
  AnalysisEngineState& s = Form1->Analysis;
  std::fill(s.MarkStream.begin(), s.MarkStream.end(), 0);
  std::fill(s.BackupMarkStream.begin(), s.BackupMarkStream.end(), 0);
  LoadAnalysisFile();
}

void TSigAnalyse::NewAnalyse1Click() {
  if (!Form1 || !Form1->Analysis.RecordLoaded) return;
  AnalysisEngineState& s = Form1->Analysis;
  s.ClearRow(20);
  s.MarkStream = s.BackupMarkStream;
}

void TSigAnalyse::SpeedButton24Click() {
  if (!analysisFilePath_.isEmpty()) QFile::remove(analysisFilePath_);
  Timer1->setInterval(100);
  openPending_ = true;
  Timer1->start();
  SpeedButton24->setEnabled(false);
}

void TSigAnalyse::SpeedButton21Click() {
  if (!Form1 || !Form1->Analysis.RecordLoaded) return;
  const AnalysisEngineState& s = Form1->Analysis;
  const RhythmState& r = s.Rhythm;
  CollectReportStatistics(Form1->ReportStats, Form1->Analysis.MarkStream, s.W(),
                          {s.RecordStartHour, s.RecordStartMinute},
                          {r.HrPassMax, r.HrPassMin, r.HrPassSinusMax, r.HrPassSinusMin});
  if (!Form6) return;
  if (auto* reviewer = Form6->findChild<QLineEdit*>("Edit1")) reviewer->setText(Form1->ReviewedBy);
  Form6->show();
}

void TSigAnalyse::FormClose() { SpeedButton8Click(); }

void TSigAnalyse::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

#include "ecganalysis/AnalysisMainForm.h"

#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "platform/WindowFront.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>

void AnalysisMainForm::ConnectAnalysisHandlers() {}

void AnalysisMainForm::ShowReportForm(const QString& reviewer) {
  if (!Form6) return;
  if (auto* edit = Form6->findChild<QLineEdit*>("Edit1")) edit->setText(reviewer);
  zeph::platform::ShowInFront(*Form6);
}

void AnalysisMainForm::EnableReportCheckBox(const QString& name) {
  if (!Form6) return;
  if (auto* box = Form6->findChild<QWidget*>(name)) box->setEnabled(true);
}

void AnalysisMainForm::ShowAnalysisWindow() {
  if (!SigAnalyse) return;
  SigAnalyse->ProgressBar1->hide();
  SigAnalyse->Panel5->hide();
  SigAnalyse->StatusBar1->hide();
  zeph::platform::ShowInFront(*SigAnalyse);
}

void AnalysisMainForm::SetEventMapCount(EventMapCount kind, std::int32_t count) {
  switch (kind) {
    case EventMapCount::Pause: ReportStats.Pause.Count = count; break;
    case EventMapCount::Sves: ReportStats.Sves.Count = count; break;
    case EventMapCount::Pm: ReportStats.PmCount = count; break;
    case EventMapCount::Artefact: ReportStats.ArtefactCount = count; break;
  }
}

std::array<std::int32_t, 2> AnalysisMainForm::nightSpan() const {
  return {Analysis.NightStartSample, Analysis.NightEndSample};
}

void AnalysisMainForm::ClearReportMemos() {
  if (!Form6) return;
  for (QPlainTextEdit* memo : {Form6->Memo1, Form6->Memo2, Form6->Memo3}) memo->clear();
}

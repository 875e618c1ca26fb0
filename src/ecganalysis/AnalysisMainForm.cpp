#include "ecganalysis/AnalysisMainForm.h"

#include "ecganalysis/PrintReport.h"

#include <QLineEdit>

void AnalysisMainForm::ConnectAnalysisHandlers() {}

void AnalysisMainForm::ShowReportForm(const QString& reviewer) {
  if (!Form6) return;
  if (auto* edit = Form6->findChild<QLineEdit*>("Edit1")) edit->setText(reviewer);
  Form6->show();
}

void AnalysisMainForm::EnableReportCheckBox(const QString& name) {
  if (!Form6) return;
  if (auto* box = Form6->findChild<QWidget*>(name)) box->setEnabled(true);
}

// The analysis printouts of the diagrams ("Print", run by "SetUp"): the chosen pages go to the printer
// the set-up dialog confirmed; the five check boxes end disabled and clear (they stay when the user
// kept the files a PDF printout would have replaced), as they are when a study is opened or closed.
#include "ecganalysis/PrintReport.h"

#include "ecganalysis/AnalysisMainForm.h"

#include <QCheckBox>
#include <QLineEdit>

void TForm6::BitBtn2Click() {
  SetupPrinterMetrics();
  hide();
  zeph::services::ReportService::AnalysisPrintChoice choice;
  choice.ecg = CheckBox1->isChecked();
  choice.graphics = CheckBox2->isChecked();
  choice.apnoea = CheckBox3->isChecked();
  choice.so2 = CheckBox4->isChecked();
  choice.bloodPressure = CheckBox5->isChecked();
  choice.reviewer = Edit1->text();
  // Declined, the printout leaves the choice as it was for another try.
  if (analysis_.AnalysisPrintoutHook && !analysis_.AnalysisPrintoutHook(Printer(), choice)) return;
  ClearPrintoutBoxes();
}

void TForm6::ClearPrintoutBoxes() {
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
    box->setChecked(false);
    box->setEnabled(false);
  }
}

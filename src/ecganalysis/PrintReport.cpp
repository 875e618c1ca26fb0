#include "ecganalysis/PrintReport.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TForm6* Form6 = nullptr;

TForm6::TForm6(AnalysisMainForm& analysis, QWidget* parent) : QWidget(parent), analysis_(analysis) {
  setObjectName("Form6");
  setWindowTitle(QString::fromUtf8("Print"));
  auto* layout = new QVBoxLayout(this);
  const auto box = [this, layout](QCheckBox*& b, const char* name, const char* caption) {
    b = new QCheckBox(QString::fromLatin1(caption), this);
    b->setObjectName(name);
    b->setEnabled(false);
    layout->addWidget(b);
  };
  box(CheckBox1, "CheckBox1", "ECG Analysis");
  box(CheckBox2, "CheckBox2", "Graphics");
  box(CheckBox3, "CheckBox3", "Full Apnoea Analysis");
  box(CheckBox4, "CheckBox4", "SO2 Analysis");
  box(CheckBox5, "CheckBox5", "BloodPressure Report");
  // Not visible in the form's layout: their pages are chosen by the program, not the user.
  CheckBox1->hide();
  CheckBox2->hide();
  auto* reviewer = new QLabel("Reviewed By", this);
  reviewer->setObjectName("Label1");
  layout->addWidget(reviewer);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  layout->addWidget(Edit1);
  SpeedButton3 = new QToolButton(this);
  SpeedButton3->setObjectName("SpeedButton3");
  SpeedButton3->setText("SetUp");
  layout->addWidget(SpeedButton3);
  BitBtn2 = new QPushButton("Print", this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->hide();
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    QPrinter printer(QPrinter::HighResolution);
    BitBtn2Click(printer);
  });
}

TForm6::~TForm6() {
  if (Form6 == this) Form6 = nullptr;
}

void TForm6::SpeedButton3Click() {
  QPrinter printer(QPrinter::HighResolution);
  if (zeph::platform::dialogs().setUpPrinter(printer)) BitBtn2Click(printer);
}

void TForm6::BitBtn2Click(QPrinter& printer) {
  hide();
  zeph::services::ReportService::AnalysisPrintChoice choice;
  choice.ecg = CheckBox1->isChecked();
  choice.graphics = CheckBox2->isChecked();
  choice.apnoea = CheckBox3->isChecked();
  choice.so2 = CheckBox4->isChecked();
  choice.bloodPressure = CheckBox5->isChecked();
  choice.reviewer = Edit1->text();
  if (analysis_.AnalysisPrintoutHook) analysis_.AnalysisPrintoutHook(printer, choice);
  for (QCheckBox* b : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
    b->setEnabled(false);
    b->setChecked(false);
  }
}

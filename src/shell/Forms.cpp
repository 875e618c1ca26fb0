#include "shell/Forms.h"

#include "diagrams/ChartForm.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "online/StressTest.h"
#include "recorder/ConfigDev.h"
#include "recorder/RS232.h"
#include "recorder/TestForm.h"
#include "shell/DBPatient.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "shell/Progress.h"
#include "viewer/GraphicSelect.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

void CreateForms() {
  Form1 = new TForm1();
  Form2 = new TForm2();
  Form3 = new TForm3();
  Form4 = new TForm4();
  Form5 = new TForm5();
  GSelect = new TGSelect();
  ControlForm = new TControlForm();
  MessageForm = new TMessageForm();
  PSetForm = new TPSetForm();
  Form6 = new TForm6();
  DataModule1 = new TDataModule1();
  RS232SET = new TRS232SET();
  ProgressForm = new TProgressForm();
  Charts = new TCharts();
  DBForm = new TDBForm();
  StressTestForm = new TStressTestForm();
  Config = new TConfig();
  Form7 = new TForm7();
  SigAnalyse = new TSigAnalyse();
}

void DestroyForms() {
  delete SigAnalyse;
  SigAnalyse = nullptr;
  delete Form7;
  Form7 = nullptr;
  delete Config;
  Config = nullptr;
  delete StressTestForm;
  StressTestForm = nullptr;
  delete DBForm;
  DBForm = nullptr;
  delete Charts;
  Charts = nullptr;
  delete ProgressForm;
  ProgressForm = nullptr;
  delete RS232SET;
  RS232SET = nullptr;
  delete DataModule1;
  DataModule1 = nullptr;
  delete Form6;
  Form6 = nullptr;
  delete PSetForm;
  PSetForm = nullptr;
  delete MessageForm;
  MessageForm = nullptr;
  delete ControlForm;
  ControlForm = nullptr;
  delete GSelect;
  GSelect = nullptr;
  delete Form5;
  Form5 = nullptr;
  delete Form4;
  Form4 = nullptr;
  delete Form3;
  Form3 = nullptr;
  delete Form2;
  Form2 = nullptr;
  delete Form1;
  Form1 = nullptr;
}

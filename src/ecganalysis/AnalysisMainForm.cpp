#include "ecganalysis/AnalysisMainForm.h"

#include "shell/PVNMain.h"

TForm1& AnalysisMainForm::form() { return static_cast<TForm1&>(*this); }

void AnalysisMainForm::ConnectAnalysisHandlers() {}

#include "diagrams/DiagramsMainForm.h"

#include "shell/PVNMain.h"

TForm1& DiagramsMainForm::form() { return static_cast<TForm1&>(*this); }

void DiagramsMainForm::ConnectDiagramsHandlers() {}

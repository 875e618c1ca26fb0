#include "viewer/ViewerMainForm.h"

#include "shell/PVNMain.h"

TForm1& ViewerMainForm::form() { return static_cast<TForm1&>(*this); }

void ViewerMainForm::ConnectViewerHandlers() {}

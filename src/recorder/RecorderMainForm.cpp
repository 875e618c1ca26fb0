#include "recorder/RecorderMainForm.h"

#include "shell/PVNMain.h"

TForm1& RecorderMainForm::form() { return static_cast<TForm1&>(*this); }

void RecorderMainForm::ConnectRecorderHandlers() {}

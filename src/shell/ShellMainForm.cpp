#include "shell/ShellMainForm.h"

#include "shell/PVNMain.h"

TForm1& ShellMainForm::form() { return static_cast<TForm1&>(*this); }

void ShellMainForm::ConnectShellHandlers() {}

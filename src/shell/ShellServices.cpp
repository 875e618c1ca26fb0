#include "shell/ShellServices.h"

#include "shell/PVNMain.h"

TForm1& ShellServices::form() { return static_cast<TForm1&>(*this); }

void ShellServices::ConnectShellServicesHandlers() {}

void ShellServices::ResetStudyView(int) {}

void ShellServices::ApplyLanguage(int) {}

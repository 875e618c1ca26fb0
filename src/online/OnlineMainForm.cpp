#include "online/OnlineMainForm.h"

#include "shell/PVNMain.h"

TForm1& OnlineMainForm::form() { return static_cast<TForm1&>(*this); }

void OnlineMainForm::ConnectOnlineHandlers() {}

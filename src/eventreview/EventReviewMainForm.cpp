#include "eventreview/EventReviewMainForm.h"

#include "shell/PVNMain.h"

TForm1& EventReviewMainForm::form() { return static_cast<TForm1&>(*this); }

void EventReviewMainForm::ConnectEventReviewHandlers() {}

#include "eventreview/EventReviewMainForm.h"

void EventReviewMainForm::ConnectEventReviewHandlers() {}

// SpeedButton8Click, the "Arrow" entry of the event navigator, is not built yet: this stand-in does
// nothing, so that the main timer's own duties stay whole.
void EventReviewMainForm::RunExpressArrow() {}

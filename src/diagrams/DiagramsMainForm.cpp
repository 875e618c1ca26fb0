#include "diagrams/DiagramsMainForm.h"

void DiagramsMainForm::ConnectDiagramsHandlers() {}

void DiagramsMainForm::ResetDiagramsForNewStudy() {
  ApnoeaSummaryShown = 0;
  // The apnoea summary's table layout.
  ApnoeaSummary[6] = 8;
  ApnoeaSummary[8] = 15;
  ApnoeaSummary[9] = 5;
  DiagramKind = 0;
}

// The apnoea view's duties are not built yet: these stand-ins do nothing, so that the main timer's
// own duties stay whole.
// Turns Series2 and then Series1 of the apnoea pie charts by one degree (360 becomes 0).
void DiagramsMainForm::TurnApnoeaPies() {}
// DetectBreaths on a graphic window's buffer.
void DiagramsMainForm::DetectBreathsInWindow(int, int) {}
// APNOEAReportSummary1Click.
void DiagramsMainForm::RunApnoeaSummary() {}
// PaintBox1Paint: redraws the current diagram.
void DiagramsMainForm::RedrawMainPaintBox() {}

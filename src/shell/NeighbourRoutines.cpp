// Routines of the other subsystems that the shell's timer, menus and dialogs run. Each stands in for
// the named routine of its owner until that routine exists on the main form; the stand-ins do
// nothing (and the test-mode drain reads nothing) so that the shell's own duties stay whole.
#include "shell/ShellServices.h"

// The recorder link's receive path: bytes received since the last tick while the protocol trace
// shows all data. The receive thread is the port's only reader.
QByteArray ShellServices::TakeTestModeBytes() { return {}; }
// TraceReply of the protocol trace window, as received data (letter '2').
void ShellServices::TraceReceivedBytes(const QByteArray&) {}
// Turns Series2 and then Series1 of the apnoea pie charts by one degree (360 becomes 0).
void ShellServices::TurnApnoeaPies() {}
// DetectBreaths on a graphic window's buffer (kind 1 air flow, 2 breath effort).
void ShellServices::DetectBreathsInWindow(int, int) {}
// APNOEAReportSummary1Click.
void ShellServices::RunApnoeaSummary() {}
// SpeedButton8Click, the "Arrow" entry of the event navigator.
void ShellServices::RunExpressArrow() {}
// PaintBox1Paint: redraws the current diagram.
void ShellServices::RedrawMainPaintBox() {}

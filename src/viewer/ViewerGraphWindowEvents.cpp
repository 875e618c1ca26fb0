// What the graphic windows forward with their window number: a speed step on a click, the two
// markers and their interval, the cursor's time, a window's layout and close, and GR1's beat frames.
#include "shell/core/Language.h"
#include "viewer/ViewerWindowsMainForm.h"
#include "viewer/core/ChannelFiles.h"
#include "viewer/core/SpeedCodes.h"
#include "viewer/core/SpeedSteps.h"
#include "viewer/gr1_pvn.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <cmath>

using zeph::platform::PaintBox;

namespace {

// A window has a drawable trace when it is paint-ready and holds samples; the speed step and the
// GR1 rebuild on close check this before drawing.
bool HasTrace(const ViewerMainForm& v, int n) { return v.GrPaintReady[n] == 1 && !v.GrSamples[n].empty(); }

}  // namespace

void ViewerWindowsMainForm::ShowSpeedCaption(int window) {
  if (window < 1 || window > 4) return;
  // A speed code without a caption leaves the main edit's text as it was.
  if (const auto caption = zeph::viewer::SpeedCaption(GrSpeedCode[window])) mainWindow().Edit1->setText(*caption);
}

void ViewerWindowsMainForm::StepSpeedOnClick(PaintBox* box, QScrollBar* bar, int window) {
  // The trace is drawn with the old speed code before the step, and the window is rebuilt with the
  // new code afterwards. MainCursorCode picks the direction: anything but the decrease cursor
  // steps up.
  CurSpeedCode = GrSpeedCode[window];
  if (HasTrace(*this, window)) DrawSignalTrace(box, bar, zeph::viewer::TraceMode::Draw, window);
  const auto step = MainCursorCode == SpeedCursorDecrease ? zeph::viewer::SpeedStep::Decrease
                                                          : zeph::viewer::SpeedStep::Increase;
  CurSpeedCode = zeph::viewer::StepSpeedCode(CurSpeedCode, step);
  GrSpeedCode[window] = CurSpeedCode;
  ShowSpeedCaption(window);
  if (HasTrace(*this, window)) SetupGraphWindow(box, bar, window);
}

void ViewerWindowsMainForm::ShowMarkerInterval(QListWidget* listBox, int window) {
  if (!listBox || window < 1 || window > 4) return;
  listBox->clear();
  // The readout is built from both marker positions, the pixel scale and the window's paper speed;
  // when there is no readout the list stays empty.
  const auto readout =
      zeph::viewer::MarkerInterval(MarkerPos[window][0], MarkerPos[window][1], PixelsPerMm,
                                   zeph::viewer::PaperSpeed(GrSpeedCode[window]), LanguageIndex);
  if (!readout) return;
  listBox->addItem(readout->intervalLine);
  // GR1 and GR2 show the rate of the interval; none is shown rather than the last one's.
  if (window <= 2) GraphWindowForm(window)->Edit1->setText(readout->rate.value_or(QString()));
}

void ViewerWindowsMainForm::ResetMarkers(PaintBox* box, int window) {
  // Both markers start 10 pixels inside the box's edges, and neither is grabbed.
  MarkerPos[window] = {box->x() + 10, box->Width() - 10};
  MarkerGrab[window] = {0, 0};
}

void ViewerWindowsMainForm::DrawMarkers(PaintBox* box, int window) {
  auto& canvas = box->Canvas;
  const zeph::platform::Pen saved = canvas.pen;
  // Dotted not-XOR lines, so drawing the same markers twice removes them. The pen is restored
  // afterwards but left in not-XOR mode for later marker drawing on this canvas.
  canvas.pen.mode = zeph::platform::PenMode::NotXor;
  canvas.pen.style = zeph::platform::PenStyle::Dot;
  canvas.pen.width = 1;
  for (int x : MarkerPos[window]) {
    canvas.MoveTo(x, 0);
    canvas.LineTo(x, box->Height());
  }
  canvas.pen = saved;
  canvas.pen.mode = zeph::platform::PenMode::NotXor;
  box->update();
}

void ViewerWindowsMainForm::ToggleMarkerGrab(PaintBox* box, int window, int x) {
  // Each marker whose grab zone holds x flips its grab flag, so one click picks a marker up and
  // the next drops it. Both flip when the two zones overlap.
  for (int i = 0; i < 2; ++i)
    if (zeph::viewer::InMarkerGrabZone(MarkerPos[window][i], x)) MarkerGrab[window][i] ^= 1;
  box->Canvas.pen.mode = zeph::platform::PenMode::NotXor;
}

// For each grabbed marker, while the window's markers are on, the old line and the line at x are
// drawn not-XOR, erasing the old and drawing the new. The position moves whether or not markers
// are on. After any move the window is bound and its interval list refreshed.
void ViewerWindowsMainForm::DragMarkers(QWidget*, PaintBox* box, int x, int window) {
  bool grabbed = false;
  for (int i = 0; i < 2; ++i) {
    if (!MarkerGrab[window][i]) continue;
    grabbed = true;
    if (MarkerOn[window]) {
      auto& canvas = box->Canvas;
      const zeph::platform::Pen saved = canvas.pen;
      canvas.pen = {Qt::black, 1, zeph::platform::PenStyle::Dot, zeph::platform::PenMode::NotXor};
      canvas.MoveTo(MarkerPos[window][i], 0);
      canvas.LineTo(MarkerPos[window][i], box->Height());
      canvas.MoveTo(x, 0);
      canvas.LineTo(x, box->Height());
      canvas.pen = saved;
      box->update();
    }
    MarkerPos[window][i] = x;
  }
  if (grabbed) {
    BindGraphWindow(window);
    ShowMarkerInterval(CurGrListBox, window);
  }
  const bool nearMarker = zeph::viewer::InMarkerGrabZone(MarkerPos[window][0], x) ||
                          zeph::viewer::InMarkerGrabZone(MarkerPos[window][1], x);
  // Over a marker the cursor is the horizontal-resize shape, in the two speed modes it is a cross,
  // and otherwise it is the box's default.
  if (nearMarker)
    box->setCursor(Qt::SizeHorCursor);
  else if (MainCursorCode == SpeedCursorDecrease || MainCursorCode == SpeedCursorIncrease)
    box->setCursor(Qt::CrossCursor);
  else
    box->unsetCursor();
}

void ViewerWindowsMainForm::ShowCursorTime(QScrollBar* bar, QLineEdit* edit, int window, int x) {
  const auto& samples = GrSamples[window];
  // The header must reach the minute field, and the pixel scale and sample rate must be positive,
  // so the x divided by pixels-per-sample below never divides by zero.
  if (samples.size() <= zeph::recorder::channel_header::kMinute || !(GrPixPerSample[window] > 0.0f) || !(SampleRate > 0.0f)) return;
  // The header's hour and minute are decoded according to the recorder kind and kept as the
  // record's start.
  const auto fromBcd = [kind = recorder().recorderKind()](std::uint8_t v) { return zeph::viewer::HeaderClockField(v, kind); };
  RecordStartHour = fromBcd(samples[zeph::recorder::channel_header::kHour]);
  RecordStartMinute = fromBcd(samples[zeph::recorder::channel_header::kMinute]);
  CurPixPerSample = GrPixPerSample[window];
  // Seconds from the start are the scroll position plus the pointer's x in samples, divided by the
  // channel's clock rate and truncated. For example, position 5000 and x 100 at 0.5 pixels per
  // sample, with a clock rate of 100, give (5000 + 200) / 100 = 52 s.
  const double seconds = std::trunc((bar->value() + x / double(CurPixPerSample)) / zeph::viewer::ChannelClockRate(samples, SampleRate));
  const auto time = zeph::viewer::AddSecondsToStart(RecordStartHour, RecordStartMinute, std::int64_t(seconds));
  edit->setText(zeph::viewer::CursorTimeText(time, LanguageIndex));
}

void ViewerWindowsMainForm::LayoutGraphWindow(QWidget* form, PaintBox* box, int window, QLineEdit* edit,
                                              QListWidget* listBox, QScrollBar* bar) {
  // The cast requires callers to pass a GraphWindow; its client size leaves out the caption strip.
  auto* w = static_cast<GraphWindow*>(form);
  const int clientWidth = w->ClientWidth();
  const int clientHeight = w->ClientHeight();
  if (Form2) {
    // Form2's Panel4 is centred at 240 by 40 in GR1 whenever any window is laid out.
    Form2->Panel4->setGeometry((Form2->ClientWidth() - 240) / 2, (Form2->ClientHeight() - 40) / 2, 240, 40);
    Form2->Panel4->setStyleSheet("background: rgb(230, 255, 255);");
  }
  const int barHeight = bar->sizeHint().height();
  // The scroll bar takes the bottom at its natural height across the full width, and the box fills
  // the height left above it.
  bar->setGeometry(0, clientHeight - barHeight, clientWidth, barHeight);
  int boxHeight = clientHeight - barHeight;
  // In GR1, while Form2's Panel1 strip is visible, it sits just above the scroll bar with Panel2
  // in the last 40 pixels to its right. The box shrinks by the strip's height, which is taken as
  // 40 while the strip has no height yet.
  if (window == 1 && Form2 && Form2->Panel1->isVisibleTo(Form2)) {
    const int stripHeight = Form2->Panel1->height() > 0 ? Form2->Panel1->height() : 40;
    Form2->Panel1->setGeometry(0, bar->y() - stripHeight, clientWidth - 40, stripHeight);
    Form2->Panel2->setGeometry(clientWidth - 40, Form2->Panel1->y() + 1, 38, stripHeight);
    boxHeight -= stripHeight;
  }
  // The height is kept at least 1, so a tiny window never gives the box a zero or negative size.
  box->setGeometry(bar->x(), 0, bar->width(), std::max(boxHeight, 1));
  // The edit and the list stack at the box's top-right corner, the list under the edit, and both
  // are raised above the box.
  edit->setGeometry(box->x() + box->Width() - listBox->width(), box->y(), listBox->width(), edit->sizeHint().height());
  listBox->move(box->x() + box->Width() - listBox->width(), edit->height() + box->y());
  edit->raise();
  listBox->raise();
  // Markers beyond the new width are pulled back to their reset positions, 10 pixels inside each
  // edge.
  if (MarkerPos[window][0] > box->Width()) MarkerPos[window][0] = box->x() + 10;
  if (MarkerPos[window][1] > box->Width()) MarkerPos[window][1] = box->Width() - 10;
  if (window == 1) events().Gr1LaidOut();
}

// A solid silver frame from 20 pixels below the box's top to 30 above its bottom, as wide as the picking
// tolerance (at least 3 pixels either side at the speeds without one); drawn in the box's not-XOR
// mode, a second frame at the same x removes it. The pen's style and colour come back afterwards.
void ViewerWindowsMainForm::DrawBeatFrame(int x) {
  GraphWindow* gr1 = GraphWindowForm(1);
  if (!gr1) return;
  PaintBox* box = gr1->PaintBox1;
  auto& canvas = box->Canvas;
  const zeph::platform::Pen saved = canvas.pen;
  canvas.pen = {QColor(0xC0, 0xC0, 0xC0), 1, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::NotXor};
  const int t = std::max(zeph::viewer::BeatPickTolerance(GrSpeedCode[1]), 3);
  const int top = 20, bottom = box->Height() - 30;
  canvas.MoveTo(x - t, top);
  canvas.LineTo(x + t, top);
  canvas.LineTo(x + t, bottom);
  canvas.LineTo(x - t, bottom);
  canvas.LineTo(x - t, top);
  canvas.pen = saved;
  box->update();
}

void ViewerWindowsMainForm::CloseGraphWindow(int n) {
  // Closing GR1 or GR2 unloads both of them; GR3 and GR4 unload only themselves.
  if (n <= 2) {
    GrLoaded[1] = GrLoaded[2] = 0;
  } else {
    GrLoaded[n] = 0;
  }
  // The breath-frequency menu item is disabled when exactly one open window holds a breath channel
  // (first byte 'B') and no open window has a higher number than the closing one. GrOpen[n] is
  // still set at this point, so the closing window is counted.
  int breathWindows = 0;
  bool higherOpen = false;
  for (int k = 1; k <= 4; ++k) {
    if (!GrOpen[k]) continue;
    if (!GrSamples[k].empty() && GrSamples[k][0] == 'B') ++breathWindows;
    if (k > n) higherOpen = true;
  }
  if (breathWindows == 1 && !higherOpen)
    if (QAction* item = mainWindow().MenuItem("BreathFrequencyDiagram1")) item->setEnabled(false);

  // Closing the active window makes the lowest-numbered open window active; when none is open,
  // nothing is selected.
  if (GrActive[n]) {
    GrOpen[n] = GrActive[n] = 0;
    for (int k = 1; k <= 4; ++k) {
      if (GrOpen[k]) {
        SelectGraphWindow(k);
        break;
      }
    }
    RaiseGraphWindows();
  } else {
    GrOpen[n] = 0;
    if (n == 4) RaiseGraphWindows();
  }
  ColourGraphButtons();
  // GR1's own closing never takes MixedCount below 1. Closing another window in band mode lowers
  // the count and rebuilds GR1 while it is hidden, so it reappears with the remaining bands.
  if (n == 1) {
    if (MixedCount > 1) --MixedCount;
  } else if (MixedMode == 1) {
    MixedCount = std::max(MixedCount - 1, 0);
    if (GrOpen[1] && HasTrace(*this, 1)) {
      GraphWindow* gr1 = GraphWindowForm(1);
      gr1->hide();
      SetupGraphWindow(gr1->PaintBox1, gr1->ScrollBar1, 1);
      gr1->show();
    }
  }
  Arrange();
  // The closing window's samples are released last and their memory returned, with its buffer size
  // set to 0.
  GrSamples[n].clear();
  GrSamples[n].shrink_to_fit();
  GrBufferSize[n] = 0;
}

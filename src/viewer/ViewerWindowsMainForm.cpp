#include "viewer/ViewerWindowsMainForm.h"

#include <QStyle>

#include "platform/Dialogs.h"
#include "shell/PVNMain.h"
#include "shell/core/Language.h"
#include "viewer/GraphicSelect.h"
#include "viewer/core/ArrangeLayout.h"
#include "viewer/core/Playback.h"
#include "viewer/core/SpeedCodes.h"
#include "viewer/core/SpeedSteps.h"
#include "viewer/core/StripPrintLayout.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

using zeph::platform::PaintBox;

TForm1& ViewerWindowsMainForm::form() { return static_cast<TForm1&>(*this); }
const TForm1& ViewerWindowsMainForm::form() const { return static_cast<const TForm1&>(*this); }

namespace {

bool HasTrace(const TForm1& f, int n) { return f.GrPaintReady[n] == 1 && !f.GrSamples[n].empty(); }

}  // namespace

void ViewerWindowsMainForm::ConnectViewerWindowsHandlers() {
  TForm1& f = form();
  TrackBar1 = new QSlider(Qt::Horizontal, f.Client);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(0, 2000000000);
  TrackBar1->setSingleStep(40);
  TrackBar1->hide();
  QObject::connect(TrackBar1, &QSlider::valueChanged, &f, [this] { TrackBar1Change(); });
  if (!Label14) {
    Label14 = new QLabel(f.Client);
    Label14->setObjectName("Label14");
    Label14->hide();
  }

  struct Button {
    QAbstractButton* button;
    const char* text;
    const char* hint;
    void (ViewerWindowsMainForm::*handler)();
  };
  const Button buttons[] = {
      {f.SpeedButton1, "Open", "Open file in the active window", &ViewerWindowsMainForm::SpeedButton1Click},
      {f.BitBtn1, "GR1", "open GR1 window", &ViewerWindowsMainForm::BitBtn1Click},
      {f.SpeedButton2, "\u2212", "Decrease of speed", &ViewerWindowsMainForm::SpeedButton2Click},
      {f.SpeedButton3, "+", "Increase of speed", &ViewerWindowsMainForm::SpeedButton3Click},
      {f.SpeedButton4, "\u25D0", "Color Graphic", &ViewerWindowsMainForm::SpeedButton4Click},
      {f.SpeedButton5, "\u25A6", "Arrange", &ViewerWindowsMainForm::SpeedButton5Click},
      {f.SpeedButton6, "\u2506", "Marker On/Off", &ViewerWindowsMainForm::SpeedButton6Click},
      {f.SpeedButton11, "\u25B6", "Start", &ViewerWindowsMainForm::SpeedButton11Click},
      {f.SpeedButton13, "\u25C0\u25C0", "Rewind", &ViewerWindowsMainForm::SpeedButton13Click},
      {f.SpeedButton14, "\u25B6\u25B6", "Forward", &ViewerWindowsMainForm::SpeedButton14Click},
      {f.SpeedButton12, "\u25A0", "Stop", &ViewerWindowsMainForm::SpeedButton12Click},
  };
  if (f.SpeedButton1->icon().isNull()) f.SpeedButton1->setIcon(f.style()->standardIcon(QStyle::SP_FileDialogContentsView));
  for (const Button& b : buttons) {
    if (b.button->text().isEmpty() && b.button->icon().isNull()) b.button->setText(QString::fromUtf8(b.text));
    b.button->setToolTip(b.hint);
    QObject::connect(b.button, &QAbstractButton::clicked, &f, [this, h = b.handler] { (this->*h)(); });
  }
  QPushButton* grButtons[] = {f.BitBtn2, f.BitBtn3, f.BitBtn4};
  for (int n = 2; n <= 4; ++n) {
    grButtons[n - 2]->setText(QStringLiteral("GR%1").arg(n));
    grButtons[n - 2]->setToolTip(QStringLiteral("open GR%1 window").arg(n));
    QObject::connect(grButtons[n - 2], &QPushButton::clicked, &f, [this, n] { OpenGraphWindowButton(n); });
  }
  if (QAction* gr1 = f.MenuItem("GR11")) QObject::connect(gr1, &QAction::triggered, &f, [this] { BitBtn1Click(); });
  for (int n = 2; n <= 4; ++n)
    if (QAction* item = f.MenuItem(QStringLiteral("GR%11").arg(n)))
      QObject::connect(item, &QAction::triggered, &f, [this, n] { OpenGraphWindowButton(n); });

  QObject::connect(f.SpeedButton2, &QAbstractButton::pressed, &f, [this] { SpeedButtonPressed(-1); });
  QObject::connect(f.SpeedButton3, &QAbstractButton::pressed, &f, [this] { SpeedButtonPressed(1); });
  QObject::connect(f.SpeedButton2, &QAbstractButton::released, &f, [this] { SpeedButtonReleased(); });
  QObject::connect(f.SpeedButton3, &QAbstractButton::released, &f, [this] { SpeedButtonReleased(); });
  QObject::connect(f.Timer2, &QTimer::timeout, &f, [this] { Timer2Timer(); });
}

GraphWindow* ViewerWindowsMainForm::GraphWindowForm(int window) const {
  switch (window) {
    case 1: return Form2;
    case 2: return Form3;
    case 3: return Form4;
    case 4: return Form5;
    default: return nullptr;
  }
}

int ViewerWindowsMainForm::ActiveGraphWindow() const {
  for (int n = 4; n >= 1; --n)
    if (form().GrActive[n] == 1) return n;
  return 1;
}

int ViewerWindowsMainForm::OpenGraphWindowCount() const {
  int count = 0;
  for (int n = 1; n <= 4; ++n) count += form().GrOpen[n] ? 1 : 0;
  return count;
}

void ViewerWindowsMainForm::HideCoverPicture() {
  form().Image1->hide();
  form().Label10->hide();
}

void ViewerWindowsMainForm::SelectGraphWindow(int window) {
  for (int n = 1; n <= 4; ++n) form().GrActive[n] = 0;
  if (window >= 1 && window <= 4) form().GrActive[window] = 1;
  ColourGraphButtons();
}

void ViewerWindowsMainForm::ColourGraphButtons() {
  TForm1& f = form();
  QPushButton* buttons[] = {nullptr, f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4};
  for (int n = 1; n <= 4; ++n) {
    const QColor colour = f.GrActive[n] == 1 ? QColor(Qt::red) : f.GrOpen[n] == 1 ? QColor(Qt::blue) : QColor(Qt::black);
    buttons[n]->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  }
}

void ViewerWindowsMainForm::BindGraphWindow(int window) {
  GraphWindow* w = GraphWindowForm(window);
  if (!w) return;
  CurGrForm = w;
  CurGrPaintBox = w->PaintBox1;
  CurGrScrollBar = w->ScrollBar1;
  CurGrListBox = w->ListBox1;
  CurGrEdit = w->Edit1;
}

void ViewerWindowsMainForm::ShowMainCursorOnWindows() {
  for (int n = 1; n <= 4; ++n) {
    GraphWindow* w = GraphWindowForm(n);
    if (!w) continue;
    if (MainCursorCode == SpeedCursorDecrease || MainCursorCode == SpeedCursorIncrease)
      w->PaintBox1->setCursor(Qt::CrossCursor);
    else
      w->PaintBox1->unsetCursor();
  }
}

void ViewerWindowsMainForm::RaiseGraphWindows() {
  ShowMainCursorOnWindows();
  for (int n = 1; n <= 4; ++n) {
    GraphWindow* w = GraphWindowForm(n);
    if (w && form().GrOpen[n]) {
      w->show();
      w->raise();
    }
  }
  const int active = ActiveGraphWindow();
  if (GraphWindow* w = GraphWindowForm(active); w && form().GrOpen[active]) {
    w->show();
    w->raise();
  }
}

void ViewerWindowsMainForm::ShowSpeedCaption(int window) {
  if (window < 1 || window > 4) return;
  if (const auto caption = zeph::viewer::SpeedCaption(form().GrSpeedCode[window])) form().Edit1->setText(*caption);
}

void ViewerWindowsMainForm::StepSpeedOnClick(PaintBox* box, QScrollBar* bar, int window) {
  TForm1& f = form();
  f.CurSpeedCode = f.GrSpeedCode[window];
  if (HasTrace(f, window)) f.DrawSignalTrace(box, bar, zeph::viewer::TraceMode::Draw, window);
  const auto step = MainCursorCode == SpeedCursorDecrease ? zeph::viewer::SpeedStep::Decrease
                                                          : zeph::viewer::SpeedStep::Increase;
  f.CurSpeedCode = zeph::viewer::StepSpeedCode(f.CurSpeedCode, step);
  f.GrSpeedCode[window] = f.CurSpeedCode;
  ShowSpeedCaption(window);
  if (HasTrace(f, window)) f.SetupGraphWindow(box, bar, window);
}

void ViewerWindowsMainForm::ShowMarkerInterval(QListWidget* listBox, int window) {
  if (!listBox || window < 1 || window > 4) return;
  listBox->clear();
  const auto readout =
      zeph::viewer::MarkerInterval(MarkerPos[window][0], MarkerPos[window][1], form().PixelsPerMm,
                                   zeph::viewer::PaperSpeed(form().GrSpeedCode[window]), LanguageIndex);
  if (!readout) return;
  listBox->addItem(readout->intervalLine);
  if (readout->rate && window <= 2) GraphWindowForm(window)->Edit1->setText(*readout->rate);
}

void ViewerWindowsMainForm::ResetMarkers(PaintBox* box, int window) {
  MarkerPos[window] = {box->x() + 10, box->Width() - 10};
  MarkerGrab[window] = {0, 0};
}

void ViewerWindowsMainForm::DrawMarkers(PaintBox* box, int window) {
  auto& canvas = box->Canvas;
  const zeph::platform::Pen saved = canvas.pen;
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
  for (int i = 0; i < 2; ++i)
    if (zeph::viewer::InMarkerGrabZone(MarkerPos[window][i], x)) MarkerGrab[window][i] ^= 1;
  box->Canvas.pen.mode = zeph::platform::PenMode::NotXor;
}

void ViewerWindowsMainForm::DragMarkers(QWidget*, PaintBox* box, int x, int window) {
  bool grabbed = false;
  for (int i = 0; i < 2; ++i) {
    if (!MarkerGrab[window][i]) continue;
    grabbed = true;
    if (form().MarkerOn[window]) {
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
  if (nearMarker)
    box->setCursor(Qt::SizeHorCursor);
  else if (MainCursorCode == SpeedCursorDecrease || MainCursorCode == SpeedCursorIncrease)
    box->setCursor(Qt::CrossCursor);
  else
    box->unsetCursor();
}

void ViewerWindowsMainForm::ShowCursorTime(QScrollBar* bar, QLineEdit* edit, int window, int x) {
  TForm1& f = form();
  const auto& samples = f.GrSamples[window];
  if (samples.size() < 6 || !(f.GrPixPerSample[window] > 0.0f) || !(f.SampleRate > 0.0f)) return;
  const auto fromBcd = [&f](std::uint8_t v) { return zeph::viewer::HeaderClockField(v, f.RecorderKind); };
  f.RecordStartHour = fromBcd(samples[4]);
  f.RecordStartMinute = fromBcd(samples[5]);
  f.CurPixPerSample = f.GrPixPerSample[window];
  const double seconds = std::trunc((bar->value() + x / double(f.CurPixPerSample)) / f.SampleRate);
  const auto time = zeph::viewer::AddSecondsToStart(f.RecordStartHour, f.RecordStartMinute, std::int64_t(seconds));
  edit->setText(zeph::viewer::CursorTimeText(time, LanguageIndex));
}

void ViewerWindowsMainForm::LayoutGraphWindow(QWidget* form, PaintBox* box, int window, QLineEdit* edit,
                                              QListWidget* listBox, QScrollBar* bar) {
  auto* w = static_cast<GraphWindow*>(form);
  const int clientWidth = w->ClientWidth();
  const int clientHeight = w->ClientHeight();
  if (Form2) {
    Form2->Panel4->setGeometry((Form2->ClientWidth() - 240) / 2, (Form2->ClientHeight() - 40) / 2, 240, 40);
    Form2->Panel4->setStyleSheet("background: rgb(230, 255, 255);");
  }
  const int barHeight = bar->sizeHint().height();
  bar->setGeometry(0, clientHeight - barHeight, clientWidth, barHeight);
  int boxHeight = clientHeight - barHeight;
  if (window == 1 && Form2 && Form2->Panel1->isVisibleTo(Form2)) {
    const int stripHeight = Form2->Panel1->height() > 0 ? Form2->Panel1->height() : 40;
    Form2->Panel1->setGeometry(0, bar->y() - stripHeight, clientWidth - 40, stripHeight);
    Form2->Panel2->setGeometry(clientWidth - 40, Form2->Panel1->y() + 1, 38, stripHeight);
    boxHeight -= stripHeight;
  }
  box->setGeometry(bar->x(), 0, bar->width(), std::max(boxHeight, 1));
  edit->setGeometry(box->x() + box->Width() - listBox->width(), box->y(), listBox->width(), edit->sizeHint().height());
  listBox->move(box->x() + box->Width() - listBox->width(), edit->height() + box->y());
  edit->raise();
  listBox->raise();
  if (MarkerPos[window][0] > box->Width()) MarkerPos[window][0] = box->x() + 10;
  if (MarkerPos[window][1] > box->Width()) MarkerPos[window][1] = box->Width() - 10;
}

void ViewerWindowsMainForm::ClearMainPaintBox(int white) {
  TForm1& f = form();
  f.Image1->hide();
  const int top = f.Bevel1->height() - f.Bevel1->y();
  f.PaintBox1->setGeometry(0, top, f.Client->width(), std::max(f.Client->height() - top, 1));
  auto& canvas = f.PaintBox1->Canvas;
  if (white == 1 || white == 0) {
    const QColor colour = white == 1 ? QColor(Qt::white) : QColor(192, 192, 192);
    canvas.brush.color = colour;
    canvas.pen.color = colour;
  }
  canvas.FillRect(QRect(0, 0, f.PaintBox1->Width(), f.PaintBox1->Height()));
  f.PaintBox1->update();
}

void ViewerWindowsMainForm::DrawBeatFrame(int x) {
  GraphWindow* gr1 = GraphWindowForm(1);
  if (!gr1) return;
  PaintBox* box = gr1->PaintBox1;
  auto& canvas = box->Canvas;
  const zeph::platform::Pen saved = canvas.pen;
  canvas.pen = {Qt::red, 1, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::NotXor};
  const int t = std::max(zeph::viewer::BeatPickTolerance(form().GrSpeedCode[1]), 3);
  const int top = 2, bottom = box->Height() - 3;
  canvas.MoveTo(x - t, top);
  canvas.LineTo(x + t, top);
  canvas.LineTo(x + t, bottom);
  canvas.LineTo(x - t, bottom);
  canvas.LineTo(x - t, top);
  canvas.pen = saved;
  box->update();
}

void ViewerWindowsMainForm::CloseGraphWindow(int n) {
  TForm1& f = form();
  if (n <= 2) {
    f.GrLoaded[1] = f.GrLoaded[2] = 0;
  } else {
    f.GrLoaded[n] = 0;
  }
  int breathWindows = 0;
  bool higherOpen = false;
  for (int k = 1; k <= 4; ++k) {
    if (!f.GrOpen[k]) continue;
    if (!f.GrSamples[k].empty() && f.GrSamples[k][0] == 'B') ++breathWindows;
    if (k > n) higherOpen = true;
  }
  if (breathWindows == 1 && !higherOpen)
    if (QAction* item = f.MenuItem("BreathFrequencyDiagram1")) item->setEnabled(false);

  if (f.GrActive[n]) {
    f.GrOpen[n] = f.GrActive[n] = 0;
    for (int k = 1; k <= 4; ++k) {
      if (f.GrOpen[k]) {
        SelectGraphWindow(k);
        break;
      }
    }
    RaiseGraphWindows();
  } else {
    f.GrOpen[n] = 0;
    if (n == 4) RaiseGraphWindows();
  }
  ColourGraphButtons();
  if (n == 1) {
    if (f.MixedCount > 1) --f.MixedCount;
  } else if (f.MixedMode == 1) {
    f.MixedCount = std::max(f.MixedCount - 1, 0);
    if (f.GrOpen[1] && HasTrace(f, 1)) {
      GraphWindow* gr1 = GraphWindowForm(1);
      gr1->hide();
      f.SetupGraphWindow(gr1->PaintBox1, gr1->ScrollBar1, 1);
      gr1->show();
    }
  }
  SpeedButton5Click();
  f.GrSamples[n].clear();
  f.GrSamples[n].shrink_to_fit();
  f.GrBufferSize[n] = 0;
}

bool ViewerWindowsMainForm::LoadGraphWindow(int window) {
  TForm1& f = form();
  f.LoadChannelFile(window);
  if (!f.LoadCancelled && f.GrSamples[window].empty()) f.LoadCancelled = 1;
  return f.LoadCancelled == 0;
}

void ViewerWindowsMainForm::ReleaseMainPaintBox() {
  form().LastDiagramKind = 0;
  form().EnableViewerButtons();
}

void ViewerWindowsMainForm::BitBtn1Click() {
  TForm1& f = form();
  f.PlaybackRunning = 0;
  if (!f.SpeedOverride) f.GrSpeedCode[1] = f.RecorderKind == 2 ? -2 : 1;
  f.SpeedOverride = 0;
  ReleaseMainPaintBox();
  HideCoverPicture();
  SpeedButton5Click();
  if (f.ViewMode == 7) f.ViewMode = 0;
  if (!GSelect) return;
  if (GSelect->RadioButton2->isChecked()) GSelect->RadioButton2Click();
  GSelect->show();
  GSelect->raise();
}

void ViewerWindowsMainForm::OpenGraphWindowButton(int n) {
  TForm1& f = form();
  f.PlaybackRunning = 0;
  if (!f.SpeedOverride) f.GrSpeedCode[n] = f.RecorderKind == 2 ? -2 : 1;
  f.SpeedOverride = 0;
  if (f.ViewMode == 7) {
    f.ViewMode = 0;
    if (n >= 3) HideCoverPicture();
  }
  ReleaseMainPaintBox();
  if (f.ViewMode == 0) ClearMainPaintBox(0);
  f.LoadCancelled = 0;
  if (!f.GrOpen[n]) {
    if (LoadGraphWindow(n)) {
      f.GrPaintReady[n] = 1;
      BindGraphWindow(n);
      if (n == 2 || f.RecorderKind != 2) ++f.MixedCount;
    }
  }
  if (f.LoadCancelled) return;
  f.GrOpen[n] = 1;
  SelectGraphWindow(n);
  if (f.ViewMode == 0) GraphWindowForm(n)->show();
  SpeedButton5Click();
  ColourGraphButtons();
  SetTrackBarRange();
  if (f.ViewMode == 0) RaiseGraphWindows();
}

void ViewerWindowsMainForm::SpeedButton1Click() {
  TForm1& f = form();
  f.PlaybackRunning = 0;
  ReleaseMainPaintBox();
  ClearMainPaintBox(0);
  f.LoadCancelled = 0;
  if (f.ViewMode == 7) {
    f.ViewMode = 0;
    GraphWindowForm(1)->hide();
  }
  if (f.ViewMode == 0) HideCoverPicture();
  GrRecolour = {};
  if (OpenGraphWindowCount() > 0) {
    for (int n = 1; n <= 4; ++n) {
      if (f.GrActive[n] != 1) continue;
      SpeedButton5Click();
      if (!LoadGraphWindow(n)) continue;
      f.GrOpen[n] = 1;
      SelectGraphWindow(n);
      BindGraphWindow(n);
      LayoutGraphWindow(CurGrForm, CurGrPaintBox, n, CurGrEdit, CurGrListBox, CurGrScrollBar);
      f.GrPaintReady[n] = 1;
      SetTrackBarRange();
      SpeedButton5Click();
    }
    return;
  }
  f.MixedCount = 0;
  GraphWindow* gr1 = GraphWindowForm(1);
  gr1->move((f.Client->width() - gr1->width()) / 2, (f.Client->height() - gr1->height()) / 2);
  if (!LoadGraphWindow(1)) return;
  f.GrOpen[1] = 1;
  SelectGraphWindow(1);
  if (f.ViewMode == 0) gr1->show();
  f.GrPaintReady[1] = 1;
  BindGraphWindow(1);
  ++f.MixedCount;
  f.BitBtn1->setEnabled(true);
  SetTrackBarRange();
  gr1->PaintBox1Paint();
}

void ViewerWindowsMainForm::SpeedButton2Click() { ArmSpeedMode(SpeedCursorDecrease); }

void ViewerWindowsMainForm::SpeedButton3Click() { ArmSpeedMode(SpeedCursorIncrease); }

void ViewerWindowsMainForm::ArmSpeedMode(int cursor) {
  TForm1& f = form();
  for (std::int32_t& x : SelectedBeats) {
    if (x != 0) DrawBeatFrame(x);
    x = 0;
  }
  SelectedBeatCount = 0;
  if (GraphWindow* gr1 = GraphWindowForm(1)) gr1->ScrollBar1->setEnabled(true);
  MainCursorCode = cursor;
  if (f.MarkerOn[ActiveGraphWindow()]) SpeedButton6Click();
  if (f.SpeedOverride == 0 && f.ViewMode != 7) {
    HideCoverPicture();
    SpeedButton5Click();
  }
  if (f.ViewMode != 7) f.SpeedOverride = 1;
  ShowMainCursorOnWindows();
}

void ViewerWindowsMainForm::SpeedButtonPressed(int direction) {
  form().Timer2->start(speedButtonHold_.press());
  heldDirection_ = direction;
}

void ViewerWindowsMainForm::SpeedButtonReleased() {
  speedButtonHold_.release();
  form().Timer2->stop();
}

void ViewerWindowsMainForm::Timer2Timer() {
  const zeph::viewer::HoldRepeat::Tick tick = speedButtonHold_.tick();
  if (!speedButtonHold_.held()) {
    form().Timer2->stop();
    return;
  }
  form().Timer2->setInterval(tick.nextIntervalMs);
  if (tick.repeat && OnSpeedButtonRepeat) OnSpeedButtonRepeat(heldDirection_);
}

void ViewerWindowsMainForm::SpeedButton4Click() {
  HideCoverPicture();
  SpeedButton5Click();
  if (const auto colour = zeph::platform::dialogs().chooseColor(form().TraceColors[0])) form().TraceColors[0] = *colour;
  for (int n = 1; n <= 4; ++n) {
    if (form().GrActive[n] != 1) continue;
    GrRecolour[n] = 1;
    form().TraceColors[n] = form().TraceColors[0];
    GraphWindowForm(n)->FormPaint();
  }
}

void ViewerWindowsMainForm::SpeedButton5Click() {
  TForm1& f = form();
  ClearMainPaintBox(0);
  HideCoverPicture();
  if (f.ViewMode == 7) f.ViewMode = 0;
  ReleaseMainPaintBox();
  const int top = f.Bevel1->y() + f.Bevel1->height();
  const int active = ActiveGraphWindow();
  ShowSpeedCaption(active);
  std::array<bool, 5> open{};
  for (int n = 1; n <= 4; ++n) open[n] = f.GrOpen[n] != 0;
  const auto placed = zeph::viewer::ArrangeGraphWindows(open, {top, f.Client->width(), f.Client->height(), 0, top});
  if (OpenGraphWindowCount() == 0) return;
  for (int n = 1; n <= 4; ++n) {
    if (!placed[n]) continue;
    GraphWindow* w = GraphWindowForm(n);
    w->setGeometry(*placed[n]);
    if (f.ViewMode == 0) w->show();
    w->PaintBox1Paint();
  }
  SelectGraphWindow(active);
  ColourGraphButtons();
  if (GraphWindow* w = GraphWindowForm(active); w && f.GrOpen[active] && f.ViewMode == 0) {
    w->show();
    w->raise();
  }
}

void ViewerWindowsMainForm::SpeedButton6Click() {
  TForm1& f = form();
  HideCoverPicture();
  int active = 0;
  for (int n = 4; n >= 1 && !active; --n)
    if (f.GrActive[n] == 1) active = n;
  if (!active) return;
  if (f.ViewMode == 0) RaiseGraphWindows();
  GraphWindow* w = GraphWindowForm(active);
  BindGraphWindow(active);
  if (f.MarkerOn[active]) {
    f.MarkerOn[active] = 0;
    w->ListBox1->hide();
    DrawMarkers(w->PaintBox1, active);
  } else {
    f.MarkerOn[active] = 1;
    DrawMarkers(w->PaintBox1, active);
    w->ListBox1->setStyleSheet("background: rgb(247, 255, 255);");
    w->Edit1->setStyleSheet("background: rgb(220, 255, 255);");
    w->ListBox1->show();
    ShowMarkerInterval(w->ListBox1, active);
  }
  w->show();
}

void ViewerWindowsMainForm::SpeedButton11Click() {
  TForm1& f = form();
  HideCoverPicture();
  TrackBar1->setGeometry(0, f.Client->height() - TrackBar1->sizeHint().height(), f.Client->width(),
                         TrackBar1->sizeHint().height());
  if (f.ViewMode == 0) RaiseGraphWindows();
  f.PlaybackStep = zeph::viewer::kPlaybackStartStep;
  f.PlaybackForward = 1;
  f.PlaybackRunning = 1;
}

void ViewerWindowsMainForm::SpeedButton12Click() {
  TForm1& f = form();
  HideCoverPicture();
  f.PlaybackRunning = 0;
  if (f.ViewMode == 0) RaiseGraphWindows();
}

void ViewerWindowsMainForm::SpeedButton13Click() { JumpScreens(0); }

void ViewerWindowsMainForm::SpeedButton14Click() { JumpScreens(1); }

void ViewerWindowsMainForm::JumpScreens(int forward) {
  TForm1& f = form();
  HideCoverPicture();
  for (int n = 4; n >= 1; --n) {
    if (f.GrActive[n] == 1) {
      f.PlaybackStep = GraphWindowForm(n)->PaintBox1->Width();
      break;
    }
  }
  if (f.ViewMode == 0) RaiseGraphWindows();
  f.PlaybackForward = forward;
  f.PlaybackRunning = 1;
}

void ViewerWindowsMainForm::TrackBar1Change() {
  TForm1& f = form();
  const int position = TrackBar1->value();
  bool anyOpen = false;
  bool anyScrolled = false;
  {
    // A window whose scroll bar ends before the position holds the track bar at that end; the other
    // windows still go to the position rather than being pulled back with it.
    const QSignalBlocker quiet(TrackBar1);
    for (int n = 1; n <= 4; ++n) {
      if (!f.GrOpen[n]) continue;
      GraphWindow* w = GraphWindowForm(n);
      const int before = w->ScrollBar1->value();
      w->ScrollBar1->setValue(position);
      w->PaintBox1->show();
      anyOpen = true;
      anyScrolled = anyScrolled || w->ScrollBar1->value() != before;
    }
  }
  // The windows' scroll bars end half a screen before the record's end: a playback tick that scrolls
  // no open window ends playback instead of running on in place.
  if (f.PlaybackRunning == 1 && anyOpen && !anyScrolled) f.PlaybackRunning = 0;
}

void ViewerWindowsMainForm::SetTrackBarRange() {
  TForm1& f = form();
  for (int n = 1; n <= 4; ++n) {
    if (!f.GrOpen[n]) continue;
    f.CurWindowRate = f.WindowRate[n];
    f.WorkBufferLength = f.GrBufferSize[n];
  }
  TrackBar1->setMaximum(std::max(f.WorkBufferLength, 0));
}

namespace {

// Band captions of a mixed print by channel letter; another letter keeps the caption before it.
QString MixedPrintCaption(char letter, const QString& previous) {
  switch (letter) {
    case 'A': return "Air Flow Graphic";
    case 'B': return "Respiratory Graphic";
    case 'C': return "ECG2 Graphic";
    case 'D': return "EEG3 Graphic";
    case 'E': return "ECG1 Graphic";
    case 'F': return "EEG1 Graphic";
    case 'J': return "EEG2 Graphic";
    case 'P': return "PWIRed Graphic";
    case 'S': return "SO2 Graphic";
    case 'T': return "Temp Graphic";
    case 'V': return "Voice Graphic";
    case 'W': return "PWRed Graphic";
    default: return previous;
  }
}

void PrintText(zeph::platform::Canvas& canvas, std::vector<StripText>& printed, QPoint at, const QString& text) {
  canvas.TextOut(at.x(), at.y(), text);
  printed.push_back({at, text});
}

}  // namespace

std::vector<StripText> ViewerWindowsMainForm::DrawSignalStrips(zeph::platform::Canvas& canvas, int scrollPos, int window,
                                                               const StripGeometry& g) {
  using namespace zeph::viewer;
  TForm1& f = form();
  std::vector<StripText> printed;
  canvas.pen.color = Qt::black;
  canvas.pen.mode = zeph::platform::PenMode::Copy;
  canvas.brush.style = zeph::platform::BrushStyle::Clear;
  const int fontHeight = canvas.TextHeight("0");
  const int header = zeph::viewer::HeaderLength(f.RecorderKind);
  const auto fromBcd = [&f](std::uint8_t v) { return zeph::viewer::HeaderClockField(v, f.RecorderKind); };
  const bool mixed = window == 1 && f.MixedMode == 1 && f.MixedCount > 1;
  if (f.MixedMode == 0 && !f.Gr1Caption.isEmpty()) Form2->setWindowTitle(f.Gr1Caption);
  if (mixed) Form2->setWindowTitle(LanguageIndex == 0 ? QString::fromUtf8("Апнеа графики") : "Apnoea Graphics");

  std::vector<int> bandWindows;
  if (mixed) {
    for (int n = 1; n <= 4 && int(bandWindows.size()) < f.MixedCount; ++n)
      if (f.GrOpen[n]) bandWindows.push_back(n);
  } else {
    bandWindows.push_back(window);
  }
  const std::vector<StripBand> bands = StripBands(g.top, g.bandHeight, int(bandWindows.size()));
  const float printScale = g.printerDpi / 300.0f;
  QString caption;
  std::vector<QString> bandCaptions;
  for (std::size_t i = 0; i < bandWindows.size(); ++i) {
    const int w = bandWindows[i];
    const StripBand& band = bands[i];
    const auto& buffer = f.GrSamples[w];
    const int length = int(buffer.size()) - header;
    const int speedCode = f.GrSpeedCode[mixed ? 1 : w];
    f.CurSpeedCode = speedCode;
    if (f.ViewMode != 7) f.PrintStartSample = scrollPos;
    const auto dots = StripDotsPerSample(f.GrBasePixPerSample[w], g.screenDpi, g.printerDpi, speedCode);
    bandCaptions.push_back(QString());
    if (length <= 0 || !dots) continue;
    f.CurPixPerSample = *dots;
    const char letter = char(buffer[0]);
    f.RecordStartDay = fromBcd(buffer[2]);
    f.RecordStartMonth = fromBcd(buffer[3]);
    f.RecordStartHour = fromBcd(buffer[4]);
    f.RecordStartMinute = fromBcd(buffer[5]);
    if (mixed) caption = MixedPrintCaption(letter, caption);
    bandCaptions.back() = caption;
    const StripScale scale = StripVerticalScale(letter, band.height);
    const std::uint8_t* samples = buffer.data() + header;
    const int pageWidth = g.pageWidth;
    const int printRight = StripPrintRight(pageWidth, speedCode);
    const int perPage = StripSamplesPerPage(pageWidth, *dots);
    const int traceWidth = letter == 'S' ? 7 : 3;
    const bool ticksInBand = !mixed || i == 0;
    const auto percentLines = [&](int top, QColor colour) {
      for (int level = 60; level <= 100; level += 10) {
        const int y = top - (level - scale.floor) * 1000 / scale.scale;
        canvas.pen = {colour, 3, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
        PrintText(canvas, printed, {g.left + 2, y}, QStringLiteral("%1%").arg(level));
        canvas.MoveTo(g.left, y);
        canvas.LineTo(printRight, y);
      }
    };
    const bool apnoeaMarks = f.ViewMode == 7 && window == 1;
    const bool eventBand = apnoeaMarks && i == 3;
    const int eventBottom = band.bottom + 3 * band.height;
    ApnoeaPrintTracker events(f.EventLeadIn, g.left);
    const auto printEventBox = [&](const ApnoeaBox& box) {
      canvas.pen = {Qt::black, 1, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
      for (int edge : {box.x1, box.x2}) {
        canvas.MoveTo(edge, g.top);
        canvas.LineTo(edge, eventBottom);
      }
      if (ApnoeaMarkerPrinter) ApnoeaMarkerPrinter(canvas, QRect(QPoint(box.x1, g.top), QPoint(box.x2, eventBottom)), box.code);
    };
    const auto printApnoeaMark = [&](int k, int index, float at) {
      const QPoint last = canvas.penPos();
      const int xi = int(std::trunc(at));
      canvas.pen = {Qt::black, 4, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
      if (k == f.EventLeadIn) {
        const int middle = StripBandMiddle(band, scale, letter);
        canvas.MoveTo(xi, middle);
        canvas.LineTo(xi + 30, middle);
        canvas.LineTo(xi + 10, middle + 10);
        canvas.MoveTo(xi + 30, middle);
        canvas.LineTo(xi + 10, middle - 10);
      }
      if (eventBand) {
        const std::size_t next = std::size_t(index) + 1;
        const auto nextEntry = next < f.ApnoeaMarks.size() ? std::optional<std::int32_t>(f.ApnoeaMarks[next]) : std::nullopt;
        if (const auto box = events.mark(k, xi, nextEntry)) printEventBox(*box);
      }
      canvas.MoveTo(last.x(), last.y());
    };
    float x = float(g.left);
    if (f.PrintStartSample < 0 || f.PrintStartSample >= length) continue;
    canvas.MoveTo(g.left, StripY(band, scale, samples[f.PrintStartSample]));
    for (int k = 0; k < perPage && f.PrintStartSample + k < length; ++k) {
      const int index = f.PrintStartSample + k;
      if (ticksInBand && IsStripTimeTick(k, perPage)) {
        const QPoint last = canvas.penPos();
        if (letter == 'S') percentLines(band.bottom, Qt::black);
        PrintText(canvas, printed, {int(std::trunc(x + 10)), g.top + g.bandHeight - 7 - fontHeight},
                  StripTimeLabel(f.RecordStartHour, f.RecordStartMinute, index, f.SampleRate));
        DrawStripTick(canvas, int(std::trunc(x)), band.bottom);
        canvas.MoveTo(last.x(), last.y());
      }
      canvas.pen = {Qt::black, traceWidth, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
      x += *dots;
      if (speedCode < 0 && x + 1 > pageWidth) break;
      canvas.LineTo(int(std::trunc(x)), StripY(band, scale, samples[index]));
      if (apnoeaMarks && std::size_t(index) < f.ApnoeaMarks.size() && f.ApnoeaMarks[std::size_t(index)] == 1)
        printApnoeaMark(k, index, x);
    }
    if (eventBand)
      if (const auto open = events.finish(pageWidth)) printEventBox(*open);
    const QPoint legendAt(int(std::trunc(pageWidth - printScale * 150)), g.top + fontHeight);
    canvas.pen.width = 1;
    if (mixed) {
      if (i + 1 == bandWindows.size()) PrintText(canvas, printed, legendAt, SpeedLegend(speedCode));
    } else {
      PrintText(canvas, printed, legendAt, SpeedLegend(speedCode));
      PrintText(canvas, printed, {10, g.top + fontHeight}, GraphWindowForm(w)->windowTitle());
      if (f.ViewMode == 7 && w == 4) {
        const int y3 = g.top + 3 * fontHeight;
        canvas.pen = {Qt::black, 4, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
        canvas.MoveTo(10, y3);
        canvas.LineTo(40, y3);
        canvas.LineTo(20, y3 + 10);
        canvas.MoveTo(40, y3);
        canvas.LineTo(20, y3 - 10);
      }
    }
    if (mixed) {
      const int bandTop = g.topMargin + (int(bands.size()) - int(i)) * band.height - band.height;
      PrintText(canvas, printed, {10, bandTop + fontHeight}, bandCaptions.back());
      if (letter == 'S') percentLines(bandTop + band.height, Qt::yellow);
    }
  }
  canvas.pen = {Qt::black, 1, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
  return printed;
}

void ViewerWindowsMainForm::DrawStripTick(zeph::platform::Canvas& canvas, int x, int bottom) {
  canvas.pen = {Qt::black, 7, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
  canvas.MoveTo(x, bottom);
  canvas.LineTo(x, bottom - 10);
}

bool ViewerWindowsMainForm::PrintTraceDetail(QPagedPaintDevice& device, int printerDpi) {
  if (OpenGraphWindowCount() == 0) {
    zeph::platform::MessageBoxA("NO OPEN GRAPHIC  ... !", "ZEPH", zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
    return false;
  }
  const int pageWidth = device.width();
  const int pageHeight = device.height();
  zeph::platform::Canvas canvas(QSize(pageWidth, pageHeight), Qt::white);
  canvas.font.setPixelSize(std::max(printerDpi / 8, 8));
  StripGeometry geometry;
  geometry.topMargin = printerDpi / 2;
  geometry.top = geometry.topMargin;
  geometry.pageWidth = pageWidth;
  geometry.printerDpi = printerDpi;
  geometry.bandHeight = (pageHeight - geometry.topMargin) / OpenGraphWindowCount() - 40;
  canvas.TextOut(10, printerDpi / 8, "Trace Detail");
  const float screenPixelsPerMm = form().PixelsPerMm;
  form().PixelsPerMm = float(printerDpi * 0.0393700787);
  form().PrinterPass = 1;
  for (int n = 1; n <= 4; ++n) {
    if (!form().GrOpen[n]) continue;
    form().DrawGrid(canvas, {geometry.top, pageWidth, geometry.bandHeight}, 1);
    canvas.pen.width = 7;
    DrawSignalStrips(canvas, GraphWindowForm(n)->ScrollBar1->value(), n, geometry);
    geometry.top += geometry.bandHeight + 40;
  }
  form().PrinterPass = 0;
  form().PixelsPerMm = screenPixelsPerMm;
  QPainter painter(&device);
  painter.drawImage(QRect(0, 0, pageWidth, pageHeight), canvas.image());
  return true;
}

bool ViewerWindowsMainForm::PrintTraceDetailWithDialog() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName("Printing Graphics...");
  if (!zeph::platform::dialogs().setUpPrinter(printer)) return false;
  return PrintTraceDetail(printer, printer.resolution());
}

#include "viewer/ViewerWindowsMainForm.h"

#include <QStyle>

#include "platform/Dialogs.h"
#include "platform/OwnControls.h"
#include "platform/WindowFront.h"
#include "shell/core/HelpTopics.h"
#include "shell/core/Language.h"
#include "viewer/GraphicSelect.h"
#include "viewer/core/ArrangeLayout.h"
#include "viewer/core/ChannelFiles.h"
#include "viewer/core/Playback.h"
#include "viewer/core/SpeedCodes.h"
#include "viewer/core/SpeedSteps.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <cmath>

using zeph::platform::PaintBox;
using zeph::shell::kHelpArrange;
using zeph::shell::kHelpColour;
using zeph::shell::kHelpGraphic;
using zeph::shell::kHelpMarker;
using zeph::shell::kHelpZoom;


namespace {

bool HasTrace(const ViewerMainForm& v, int n) { return v.GrPaintReady[n] == 1 && !v.GrSamples[n].empty(); }

// The style's grey document icon looks the same when the style greys it: disabled, it is drawn faint,
// so that "Open file in the active window" reads as unavailable until a study is extracted.
QIcon FaintWhenDisabled(const QIcon& icon) {
  QList<QSize> sizes = icon.availableSizes();
  if (sizes.isEmpty()) sizes = {QSize(16, 16), QSize(24, 24)};  // a scalable icon names no sizes
  QIcon result;
  for (const QSize& size : sizes) {
    const QPixmap normal = icon.pixmap(size);
    QPixmap faint(normal.size());
    faint.setDevicePixelRatio(normal.devicePixelRatio());
    faint.fill(Qt::transparent);
    QPainter painter(&faint);
    painter.setOpacity(0.3);
    painter.drawPixmap(0, 0, normal);
    painter.end();
    result.addPixmap(normal, QIcon::Normal);
    result.addPixmap(faint, QIcon::Disabled);
  }
  return result;
}

}  // namespace

void ViewerWindowsMainForm::ConnectViewerWindowsHandlers() {
  TrackBar1 = new QSlider(Qt::Horizontal, mainWindow().Client);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(0, 2000000000);
  TrackBar1->setSingleStep(40);
  TrackBar1->hide();
  QObject::connect(TrackBar1, &QSlider::valueChanged, mainWindow().Window, [this] { TrackBar1Change(); });
  if (!Label14) {
    Label14 = new QLabel(QStringLiteral("Snore Index"), mainWindow().Client);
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
      {mainWindow().SpeedButton1, "Open", "Open file in the active window", &ViewerWindowsMainForm::SpeedButton1Click},
      {mainWindow().BitBtn1, "GR1", "open GR1 window", &ViewerWindowsMainForm::BitBtn1Click},
      {mainWindow().SpeedButton2, "\u2212", "Decrease of speed", &ViewerWindowsMainForm::SpeedButton2Click},
      {mainWindow().SpeedButton3, "+", "Increase of speed", &ViewerWindowsMainForm::SpeedButton3Click},
      {mainWindow().SpeedButton4, "\u25D0", "Color Graphic", &ViewerWindowsMainForm::SpeedButton4Click},
      {mainWindow().SpeedButton5, "\u25A6", "Arrange", &ViewerWindowsMainForm::SpeedButton5Click},
      {mainWindow().SpeedButton6, "\u2506", "Marker On/Off", &ViewerWindowsMainForm::SpeedButton6Click},
      {mainWindow().SpeedButton11, "\u25B6", "Start", &ViewerWindowsMainForm::SpeedButton11Click},
      {mainWindow().SpeedButton13, "\u25C0\u25C0", "Rewind", &ViewerWindowsMainForm::SpeedButton13Click},
      {mainWindow().SpeedButton14, "\u25B6\u25B6", "Forward", &ViewerWindowsMainForm::SpeedButton14Click},
      {mainWindow().SpeedButton12, "\u25A0", "Stop", &ViewerWindowsMainForm::SpeedButton12Click},
  };
  QToolButton* open = mainWindow().SpeedButton1;
  if (open->icon().isNull())
    open->setIcon(FaintWhenDisabled(mainWindow().Window->style()->standardIcon(QStyle::SP_FileDialogContentsView)));
  for (const Button& b : buttons) {
    if (b.button->text().isEmpty() && b.button->icon().isNull()) b.button->setText(QString::fromUtf8(b.text));
    b.button->setToolTip(b.hint);
    QObject::connect(b.button, &QAbstractButton::clicked, mainWindow().Window, [this, h = b.handler] { (this->*h)(); });
  }
  QPushButton* grButtons[] = {mainWindow().BitBtn2, mainWindow().BitBtn3, mainWindow().BitBtn4};
  for (int n = 2; n <= 4; ++n) {
    grButtons[n - 2]->setText(QStringLiteral("GR%1").arg(n));
    grButtons[n - 2]->setToolTip(QStringLiteral("open GR%1 window").arg(n));
    QObject::connect(grButtons[n - 2], &QPushButton::clicked, mainWindow().Window, [this, n] { OpenGraphWindowButton(n); });
  }
  if (QAction* gr1 = mainWindow().MenuItem("GR11")) QObject::connect(gr1, &QAction::triggered, mainWindow().Window, [this] { BitBtn1Click(); });
  for (int n = 2; n <= 4; ++n)
    if (QAction* item = mainWindow().MenuItem(QStringLiteral("GR%11").arg(n)))
      QObject::connect(item, &QAction::triggered, mainWindow().Window, [this, n] { OpenGraphWindowButton(n); });

  QObject::connect(mainWindow().SpeedButton2, &QAbstractButton::pressed, mainWindow().Window, [this] { SpeedButtonPressed(-1); });
  QObject::connect(mainWindow().SpeedButton3, &QAbstractButton::pressed, mainWindow().Window, [this] { SpeedButtonPressed(1); });
  QObject::connect(mainWindow().SpeedButton2, &QAbstractButton::released, mainWindow().Window, [this] { SpeedButtonReleased(); });
  QObject::connect(mainWindow().SpeedButton3, &QAbstractButton::released, mainWindow().Window, [this] { SpeedButtonReleased(); });
  QObject::connect(mainWindow().Timer2, &QTimer::timeout, mainWindow().Window, [this] { Timer2Timer(); });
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
    if (GrActive[n] == 1) return n;
  return 1;
}

int ViewerWindowsMainForm::OpenGraphWindowCount() const {
  int count = 0;
  for (int n = 1; n <= 4; ++n) count += GrOpen[n] ? 1 : 0;
  return count;
}

zeph::shell::WindowChannels ViewerWindowsMainForm::windowChannels() const {
  zeph::shell::WindowChannels windows;
  for (std::size_t n = 1; n <= 4; ++n) {
    windows.letter[n - 1] = GrSamples[n].empty() ? 'Z' : static_cast<char>(GrSamples[n].front());
    windows.open[n - 1] = GrOpen[n] != 0;
    windows.active[n - 1] = GrActive[n] != 0;
  }
  return windows;
}

void ViewerWindowsMainForm::SetActiveWindows(const std::array<bool, 4>& active) {
  for (std::size_t n = 1; n <= 4; ++n) GrActive[n] = active[n - 1] ? 1 : 0;
}

void ViewerWindowsMainForm::HideGraphicWindows() {
  for (int n = 1; n <= 4; ++n) HideGraphicWindow(n);
}

void ViewerWindowsMainForm::HideGraphicWindow(int window) {
  if (GraphWindow* w = GraphWindowForm(window)) w->hide();
}

void ViewerWindowsMainForm::CloseGraphicWindows(int last) {
  for (int n = 1; n <= last; ++n)
    if (GraphWindow* w = GraphWindowForm(n)) w->close();
}

void ViewerWindowsMainForm::CloseWindowsForNewStudy() {
  PlaybackRunning = 0;
  CurScrollPos = 0;
  for (int w = 1; w <= 4; ++w) {
    GrOpen[w] = GrActive[w] = 0;
    GrScrollPos[w] = 0;
  }
  CloseGraphicWindows(4);
}

void ViewerWindowsMainForm::MarkWindowsEmpty() {
  for (int w = 1; w <= 4; ++w)
    if (!GrSamples[w].empty()) GrSamples[w][0] = 'Z';
}

void ViewerWindowsMainForm::PlaybackTick() {
  if (PlaybackRunning != 1) return;
  zeph::viewer::PlaybackState state{TrackBar1->value(), TrackBar1->maximum(), PlaybackStep, PlaybackForward == 1, true};
  state = zeph::viewer::playbackTick(state);
  {
    const QSignalBlocker quiet(TrackBar1);
    TrackBar1->setValue(state.position);
  }
  PlaybackStep = state.step;
  PlaybackRunning = state.running ? 1 : 0;
  TrackBar1Change();
}

void ViewerWindowsMainForm::HideCoverPicture() {
  mainWindow().Image1->hide();
  mainWindow().Label10->hide();
}

void ViewerWindowsMainForm::SelectGraphWindow(int window) {
  for (int n = 1; n <= 4; ++n) GrActive[n] = 0;
  if (window >= 1 && window <= 4) GrActive[window] = 1;
  ColourGraphButtons();
}

void ViewerWindowsMainForm::ColourGraphButtons() {
  QPushButton* buttons[] = {nullptr, mainWindow().BitBtn1, mainWindow().BitBtn2, mainWindow().BitBtn3, mainWindow().BitBtn4};
  for (int n = 1; n <= 4; ++n) {
    const QColor colour = GrActive[n] == 1 ? QColor(Qt::red) : GrOpen[n] == 1 ? QColor(Qt::blue) : QColor(Qt::black);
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
    if (w && GrOpen[n]) {
      w->show();
      w->raise();
    }
  }
  const int active = ActiveGraphWindow();
  if (GraphWindow* w = GraphWindowForm(active); w && GrOpen[active]) {
    w->show();
    w->raise();
  }
}

void ViewerWindowsMainForm::ShowSpeedCaption(int window) {
  if (window < 1 || window > 4) return;
  if (const auto caption = zeph::viewer::SpeedCaption(GrSpeedCode[window])) mainWindow().Edit1->setText(*caption);
}

void ViewerWindowsMainForm::StepSpeedOnClick(PaintBox* box, QScrollBar* bar, int window) {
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
  const auto readout =
      zeph::viewer::MarkerInterval(MarkerPos[window][0], MarkerPos[window][1], PixelsPerMm,
                                   zeph::viewer::PaperSpeed(GrSpeedCode[window]), LanguageIndex);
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
  if (nearMarker)
    box->setCursor(Qt::SizeHorCursor);
  else if (MainCursorCode == SpeedCursorDecrease || MainCursorCode == SpeedCursorIncrease)
    box->setCursor(Qt::CrossCursor);
  else
    box->unsetCursor();
}

void ViewerWindowsMainForm::ShowCursorTime(QScrollBar* bar, QLineEdit* edit, int window, int x) {
  const auto& samples = GrSamples[window];
  if (samples.size() <= zeph::recorder::channel_header::kMinute || !(GrPixPerSample[window] > 0.0f) || !(SampleRate > 0.0f)) return;
  const auto fromBcd = [kind = recorder().recorderKind()](std::uint8_t v) { return zeph::viewer::HeaderClockField(v, kind); };
  RecordStartHour = fromBcd(samples[zeph::recorder::channel_header::kHour]);
  RecordStartMinute = fromBcd(samples[zeph::recorder::channel_header::kMinute]);
  CurPixPerSample = GrPixPerSample[window];
  const double seconds = std::trunc((bar->value() + x / double(CurPixPerSample)) / zeph::viewer::ChannelClockRate(samples, SampleRate));
  const auto time = zeph::viewer::AddSecondsToStart(RecordStartHour, RecordStartMinute, std::int64_t(seconds));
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
  if (window == 1) events().Gr1LaidOut();
}

void ViewerWindowsMainForm::ClearMainPaintBox(int white) {
  // Whatever stood on the paint box goes: the event panel, the apnoea list and its caption, the cover
  // picture and the about panel.
  for (const char* name : {"Panel6", "ListBox2", "Label11", "Panel5"})
    zeph::platform::HideOwnControl(*mainWindow().Window, QString::fromLatin1(name));
  mainWindow().Image1->hide();
  const int top = mainWindow().Bevel1->height() - mainWindow().Bevel1->y();
  mainWindow().PaintBox1->setGeometry(0, top, mainWindow().Client->width(), std::max(mainWindow().Client->height() - top, 1));
  auto& canvas = mainWindow().PaintBox1->Canvas;
  if (white == 1 || white == 0) {
    const QColor colour = white == 1 ? QColor(Qt::white) : QColor(192, 192, 192);
    canvas.brush.color = colour;
    canvas.pen.color = colour;
  }
  canvas.FillRect(QRect(0, 0, mainWindow().PaintBox1->Width(), mainWindow().PaintBox1->Height()));
  mainWindow().PaintBox1->update();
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
  if (n <= 2) {
    GrLoaded[1] = GrLoaded[2] = 0;
  } else {
    GrLoaded[n] = 0;
  }
  int breathWindows = 0;
  bool higherOpen = false;
  for (int k = 1; k <= 4; ++k) {
    if (!GrOpen[k]) continue;
    if (!GrSamples[k].empty() && GrSamples[k][0] == 'B') ++breathWindows;
    if (k > n) higherOpen = true;
  }
  if (breathWindows == 1 && !higherOpen)
    if (QAction* item = mainWindow().MenuItem("BreathFrequencyDiagram1")) item->setEnabled(false);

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
  GrSamples[n].clear();
  GrSamples[n].shrink_to_fit();
  GrBufferSize[n] = 0;
}

bool ViewerWindowsMainForm::LoadGraphWindow(int window) {
  LoadChannelFile(window);
  if (!LoadCancelled && GrSamples[window].empty()) LoadCancelled = 1;
  return LoadCancelled == 0;
}

void ViewerWindowsMainForm::ReleaseMainPaintBox() {
  LastDiagramKind = 0;
  EnableViewerButtons();
}

bool ViewerWindowsMainForm::ShowHelpInstead(int topic) {
  if (!shell().helpMode()) return false;
  shell().ShowHelpTopic(topic);
  return true;
}

void ViewerWindowsMainForm::BitBtn1Click() {
  if (ShowHelpInstead(kHelpGraphic)) return;
  PlaybackRunning = 0;
  if (!SpeedOverride) GrSpeedCode[1] = recorder().recorderKind() == 2 ? -2 : 1;
  SpeedOverride = 0;
  ReleaseMainPaintBox();
  HideCoverPicture();
  Arrange();
  if (shell().viewMode() == 7) shell().setViewMode(0);
  if (!GSelect) return;
  if (GSelect->RadioButton2->isChecked()) GSelect->RadioButton2Click();
  zeph::platform::ShowInFront(*GSelect);
}

void ViewerWindowsMainForm::OpenGraphWindowButton(int n) {
  if (ShowHelpInstead(kHelpGraphic)) return;
  PlaybackRunning = 0;
  if (!SpeedOverride) GrSpeedCode[n] = recorder().recorderKind() == 2 ? -2 : 1;
  SpeedOverride = 0;
  if (shell().viewMode() == 7) {
    shell().setViewMode(0);
    if (n >= 3) HideCoverPicture();
  }
  ReleaseMainPaintBox();
  if (shell().viewMode() == 0) ClearMainPaintBox(0);
  LoadCancelled = 0;
  if (!GrOpen[n]) {
    if (LoadGraphWindow(n)) {
      GrPaintReady[n] = 1;
      BindGraphWindow(n);
      if (n == 2 || recorder().recorderKind() != 2) ++MixedCount;
    }
  }
  if (LoadCancelled) return;
  GrOpen[n] = 1;
  SelectGraphWindow(n);
  if (shell().viewMode() == 0) GraphWindowForm(n)->show();
  Arrange();
  ColourGraphButtons();
  SetTrackBarRange();
  if (shell().viewMode() == 0) RaiseGraphWindows();
}

void ViewerWindowsMainForm::SpeedButton1Click() {
  shell().CloseAnalysisViews();
  if (ShowHelpInstead(kHelpGraphic)) return;
  PlaybackRunning = 0;
  ReleaseMainPaintBox();
  ClearMainPaintBox(0);
  LoadCancelled = 0;
  if (shell().viewMode() == 7) {
    shell().setViewMode(0);
    GraphWindowForm(1)->hide();
  }
  if (shell().viewMode() == 0) HideCoverPicture();
  GrRecolour = {};
  if (OpenGraphWindowCount() > 0) {
    for (int n = 1; n <= 4; ++n) {
      if (GrActive[n] != 1) continue;
      Arrange();
      if (!LoadGraphWindow(n)) continue;
      GrOpen[n] = 1;
      SelectGraphWindow(n);
      BindGraphWindow(n);
      LayoutGraphWindow(CurGrForm, CurGrPaintBox, n, CurGrEdit, CurGrListBox, CurGrScrollBar);
      GrPaintReady[n] = 1;
      SetTrackBarRange();
      Arrange();
    }
    return;
  }
  MixedCount = 0;
  GraphWindow* gr1 = GraphWindowForm(1);
  gr1->move((mainWindow().Client->width() - gr1->width()) / 2, (mainWindow().Client->height() - gr1->height()) / 2);
  if (!LoadGraphWindow(1)) return;
  GrOpen[1] = 1;
  SelectGraphWindow(1);
  if (shell().viewMode() == 0) gr1->show();
  GrPaintReady[1] = 1;
  BindGraphWindow(1);
  ++MixedCount;
  mainWindow().BitBtn1->setEnabled(true);
  SetTrackBarRange();
  gr1->PaintBox1Paint();
}

void ViewerWindowsMainForm::SpeedButton2Click() { ArmSpeedMode(SpeedCursorDecrease); }

void ViewerWindowsMainForm::SpeedButton3Click() { ArmSpeedMode(SpeedCursorIncrease); }

void ViewerWindowsMainForm::ArmSpeedMode(int cursor) {
  // The picked beats go even when the press only asks for help.
  for (std::int32_t& x : SelectedBeats) {
    if (x != 0) DrawBeatFrame(x);
    x = 0;
  }
  SelectedBeatCount = 0;
  if (ShowHelpInstead(kHelpZoom)) return;
  if (GraphWindow* gr1 = GraphWindowForm(1)) gr1->ScrollBar1->setEnabled(true);
  MainCursorCode = cursor;
  if (MarkerOn[ActiveGraphWindow()]) SpeedButton6Click();
  if (SpeedOverride == 0 && shell().viewMode() != 7) {
    HideCoverPicture();
    Arrange();
  }
  if (shell().viewMode() != 7) SpeedOverride = 1;
  ShowMainCursorOnWindows();
}

void ViewerWindowsMainForm::EndSpeedMode() {
  MainCursorCode = 0;
  ShowMainCursorOnWindows();
}

void ViewerWindowsMainForm::SpeedButtonPressed(int direction) {
  mainWindow().Timer2->start(speedButtonHold_.press());
  heldDirection_ = direction;
}

void ViewerWindowsMainForm::SpeedButtonReleased() {
  speedButtonHold_.release();
  mainWindow().Timer2->stop();
  mainWindow().Timer2->setInterval(zeph::viewer::HoldRepeat::kFirstIntervalMs);
}

void ViewerWindowsMainForm::Timer2Timer() {
  const zeph::viewer::HoldRepeat::Tick tick = speedButtonHold_.tick();
  if (!speedButtonHold_.held()) {
    mainWindow().Timer2->stop();
    return;
  }
  mainWindow().Timer2->setInterval(tick.nextIntervalMs);
  if (tick.repeat && OnSpeedButtonRepeat) OnSpeedButtonRepeat(heldDirection_);
}

void ViewerWindowsMainForm::SpeedButton4Click() {
  if (ShowHelpInstead(kHelpColour)) return;
  HideCoverPicture();
  Arrange();
  if (const auto colour = zeph::platform::dialogs().chooseColor(TraceColors[0])) TraceColors[0] = *colour;
  for (int n = 1; n <= 4; ++n) {
    if (GrActive[n] != 1) continue;
    GrRecolour[n] = 1;
    TraceColors[n] = TraceColors[0];
    GraphWindowForm(n)->FormPaint();
  }
}

void ViewerWindowsMainForm::SpeedButton5Click() {
  if (ShowHelpInstead(kHelpArrange)) return;
  Arrange();
}

void ViewerWindowsMainForm::Arrange() {
  ClearMainPaintBox(0);
  HideCoverPicture();
  if (shell().viewMode() == 7) shell().setViewMode(0);
  ReleaseMainPaintBox();
  const int top = mainWindow().Bevel1->y() + mainWindow().Bevel1->height();
  const int active = ActiveGraphWindow();
  ShowSpeedCaption(active);
  std::array<bool, 5> open{};
  for (int n = 1; n <= 4; ++n) open[n] = GrOpen[n] != 0;
  const auto placed = zeph::viewer::ArrangeGraphWindows(open, {top, mainWindow().Client->width(), mainWindow().Client->height(), 0, top});
  if (OpenGraphWindowCount() == 0) return;
  for (int n = 1; n <= 4; ++n) {
    if (!placed[n]) continue;
    GraphWindow* w = GraphWindowForm(n);
    w->setGeometry(*placed[n]);
    // Above whatever the main window shows in its client area (the apnoea summary's pies and lists).
    if (shell().viewMode() == 0) {
      w->show();
      w->raise();
    }
    w->PaintBox1Paint();
  }
  SelectGraphWindow(active);
  ColourGraphButtons();
  if (GraphWindow* w = GraphWindowForm(active); w && GrOpen[active] && shell().viewMode() == 0) {
    w->show();
    w->raise();
  }
}

void ViewerWindowsMainForm::SpeedButton6Click() {
  if (ShowHelpInstead(kHelpMarker)) return;
  HideCoverPicture();
  int active = 0;
  for (int n = 4; n >= 1 && !active; --n)
    if (GrActive[n] == 1) active = n;
  if (!active) return;
  if (shell().viewMode() == 0) RaiseGraphWindows();
  GraphWindow* w = GraphWindowForm(active);
  BindGraphWindow(active);
  if (MarkerOn[active]) {
    MarkerOn[active] = 0;
    w->ListBox1->hide();
    DrawMarkers(w->PaintBox1, active);
  } else {
    MarkerOn[active] = 1;
    DrawMarkers(w->PaintBox1, active);
    w->ListBox1->setStyleSheet("background: rgb(247, 255, 255);");
    w->Edit1->setStyleSheet("background: rgb(220, 255, 255);");
    w->ListBox1->show();
    ShowMarkerInterval(w->ListBox1, active);
  }
  w->show();
}

void ViewerWindowsMainForm::SpeedButton11Click() {
  HideCoverPicture();
  if (ShowHelpInstead(kHelpGraphic)) return;
  TrackBar1->setGeometry(0, mainWindow().Client->height() - TrackBar1->sizeHint().height(), mainWindow().Client->width(),
                         TrackBar1->sizeHint().height());
  if (shell().viewMode() == 0) RaiseGraphWindows();
  PlaybackStep = zeph::viewer::kPlaybackStartStep;
  PlaybackForward = 1;
  PlaybackRunning = 1;
}

void ViewerWindowsMainForm::SpeedButton12Click() {
  HideCoverPicture();
  if (ShowHelpInstead(kHelpGraphic)) return;
  StopPlayback();
}

void ViewerWindowsMainForm::StopPlayback() {
  HideCoverPicture();
  PlaybackRunning = 0;
  if (shell().viewMode() == 0) RaiseGraphWindows();
}

void ViewerWindowsMainForm::SpeedButton13Click() { JumpScreens(0); }

void ViewerWindowsMainForm::SpeedButton14Click() { JumpScreens(1); }

void ViewerWindowsMainForm::JumpScreens(int forward) {
  HideCoverPicture();
  if (ShowHelpInstead(kHelpGraphic)) return;
  for (int n = 4; n >= 1; --n) {
    if (GrActive[n] == 1) {
      PlaybackStep = GraphWindowForm(n)->PaintBox1->Width();
      break;
    }
  }
  if (shell().viewMode() == 0) RaiseGraphWindows();
  PlaybackForward = forward;
  PlaybackRunning = 1;
}

void ViewerWindowsMainForm::setTrackBarPosition(std::int32_t position) { TrackBar1->setValue(position); }

void ViewerWindowsMainForm::TrackBar1Change() {
  const int position = TrackBar1->value();
  events().TrackBarMoved(position);
  bool anyOpen = false;
  bool anyScrolled = false;
  {
    // A window whose scroll bar ends before the position holds the track bar at that end; the other
    // windows still go to the position rather than being pulled back with it.
    const QSignalBlocker quiet(TrackBar1);
    for (int n = 1; n <= 4; ++n) {
      if (!GrOpen[n]) continue;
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
  if (PlaybackRunning == 1 && anyOpen && !anyScrolled) PlaybackRunning = 0;
}

void ViewerWindowsMainForm::SetTrackBarRange() {
  for (int n = 1; n <= 4; ++n) {
    if (!GrOpen[n]) continue;
    CurWindowRate = WindowRate[n];
    WorkBufferLength = GrBufferSize[n];
  }
  TrackBar1->setMaximum(std::max(WorkBufferLength, 0));
}

std::vector<StripText> ViewerWindowsMainForm::DrawSignalStrips(zeph::platform::Canvas& canvas, int scrollPos, int window,
                                                               const StripGeometry& geometry) {
  if (const auto caption = zeph::viewer::StripPrintCaption(*this, window, LanguageIndex); caption && Form2)
    Form2->setWindowTitle(*caption);
  zeph::viewer::StripContext context{CurrentRenderContext(), {}, ApnoeaMarkerPrinter};
  for (int n = 1; n <= 4; ++n)
    if (const GraphWindow* w = GraphWindowForm(n)) context.windowCaptions[std::size_t(n)] = w->windowTitle();
  return zeph::viewer::DrawSignalStrips(*this, canvas, scrollPos, window, geometry, context);
}

// The viewer's tool bar: its buttons wired up, the GR1..GR4 buttons, "Open file in the active window",
// speed mode and the hold-to-repeat of the speed buttons, "Color Graphic", "Arrange" and "Marker On/Off".
#include "viewer/ViewerWindowsMainForm.h"

#include "platform/Dialogs.h"
#include "platform/WindowFront.h"
#include "shell/core/HelpTopics.h"
#include "viewer/GraphWindow.h"
#include "viewer/GraphicSelect.h"
#include "viewer/core/ArrangeLayout.h"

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
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using zeph::shell::kHelpArrange;
using zeph::shell::kHelpColour;
using zeph::shell::kHelpGraphic;
using zeph::shell::kHelpMarker;
using zeph::shell::kHelpZoom;

namespace {

// The style's grey document icon looks the same when the style greys it: disabled, it is drawn faint,
// so that "Open file in the active window" reads as unavailable until a study is extracted.
QIcon FaintWhenDisabled(const QIcon& icon) {
  // Builds each icon size twice: the normal pixmap, and a copy at 30 % opacity on a transparent
  // background registered for the Disabled mode.
  QList<QSize> sizes = icon.availableSizes();
  if (sizes.isEmpty()) sizes = {QSize(16, 16), QSize(24, 24)};  // a scalable icon names no sizes
  QIcon result;
  for (const QSize& size : sizes) {
    const QPixmap normal = icon.pixmap(size);
    QPixmap faint(normal.size());
    // The ratio is copied so the faint pixmap covers the same logical size on scaled screens.
    faint.setDevicePixelRatio(normal.devicePixelRatio());
    faint.fill(Qt::transparent);
    QPainter painter(&faint);
    painter.setOpacity(0.3);
    painter.drawPixmap(0, 0, normal);
    // Painting is ended so the faint pixmap is finished before it goes into the icon.
    painter.end();
    result.addPixmap(normal, QIcon::Normal);
    result.addPixmap(faint, QIcon::Disabled);
  }
  return result;
}

}  // namespace

// Nothing here guards against a second call. Each call adds another connection per signal, so
// every click would then run its handler twice, and a second TrackBar1 would be built.
void ViewerWindowsMainForm::ConnectViewerWindowsHandlers() {
  TrackBar1 = new QSlider(Qt::Horizontal, mainWindow().Client);
  TrackBar1->setObjectName("TrackBar1");
  // The maximum is replaced by SetTrackBarRange once a window opens.
  TrackBar1->setRange(0, 2000000000);
  TrackBar1->setSingleStep(40);
  TrackBar1->hide();
  QObject::connect(TrackBar1, &QSlider::valueChanged, mainWindow().Window, [this] { TrackBar1Change(); });
  // Label14 is created only when no label was handed in.
  if (!Label14) {
    Label14 = new QLabel(QStringLiteral("Snore Index"), mainWindow().Client);
    Label14->setObjectName("Label14");
    Label14->hide();
  }

  // The member-function pointer lets one loop connect every tool button to its handler.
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
  // The caption table has given captions and hints in the interface language already: these are only
  // the designed ones of buttons that have none.
  for (const Button& b : buttons) {
    // Text is only a fallback. Open gets its icon above, so it never shows "Open".
    if (b.button->text().isEmpty() && b.button->icon().isNull()) b.button->setText(QString::fromUtf8(b.text));
    if (b.button->toolTip().isEmpty()) b.button->setToolTip(b.hint);
    // The handler is captured by value. The main window is the context, so the connections end
    // with it.
    QObject::connect(b.button, &QAbstractButton::clicked, mainWindow().Window, [this, h = b.handler] { (this->*h)(); });
  }
  // GR2..GR4 share one handler that takes the window number, so they are not in the table. n − 2
  // indexes this array.
  QPushButton* grButtons[] = {mainWindow().BitBtn2, mainWindow().BitBtn3, mainWindow().BitBtn4};
  for (int n = 2; n <= 4; ++n) {
    if (grButtons[n - 2]->toolTip().isEmpty()) grButtons[n - 2]->setToolTip(QStringLiteral("open GR%1 window").arg(n));
    QObject::connect(grButtons[n - 2], &QPushButton::clicked, mainWindow().Window, [this, n] { OpenGraphWindowButton(n); });
  }
  ColourGraphButtons();
  // Review → Graphics → "Graphic 1".."Graphic 4" do what the GR buttons do.
  const char* graphicItems[] = {"GR11", "GR21", "GR31", "GR41"};
  for (int n = 1; n <= 4; ++n) {
    QAction* item = mainWindow().MenuItem(graphicItems[n - 1]);
    // A menu item the main window does not have is skipped.
    if (!item) continue;
    QObject::connect(item, &QAction::triggered, mainWindow().Window, [this, n] {
      // Graphic 1 goes through BitBtn1Click, which shows the selection dialog rather than loading
      // directly.
      if (n == 1) BitBtn1Click();
      else OpenGraphWindowButton(n);
    });
  }

  // Qt emits pressed, released and then clicked. A press starts the hold-repeat here, and the
  // click connected above then arms speed mode.
  QObject::connect(mainWindow().SpeedButton2, &QAbstractButton::pressed, mainWindow().Window, [this] { SpeedButtonPressed(-1); });
  QObject::connect(mainWindow().SpeedButton3, &QAbstractButton::pressed, mainWindow().Window, [this] { SpeedButtonPressed(1); });
  QObject::connect(mainWindow().SpeedButton2, &QAbstractButton::released, mainWindow().Window, [this] { SpeedButtonReleased(); });
  QObject::connect(mainWindow().SpeedButton3, &QAbstractButton::released, mainWindow().Window, [this] { SpeedButtonReleased(); });
  QObject::connect(mainWindow().Timer2, &QTimer::timeout, mainWindow().Window, [this] { Timer2Timer(); });
}

// Stops playback and gives GR1 its default speed code: −2 for recorder kind 2, else 1. That is
// skipped once after ArmSpeedMode set SpeedOverride, and the override is consumed either way.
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
  // When the second radio button is checked, its click handler runs again before the dialog is
  // brought to the front.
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
    // Leaving view mode 7 hides the cover picture only for windows 3 and 4.
    if (n >= 3) HideCoverPicture();
  }
  ReleaseMainPaintBox();
  if (shell().viewMode() == 0) ClearMainPaintBox(0);
  LoadCancelled = 0;
  // Only a window not yet open is loaded. Window 2 always adds to MixedCount; the others add only
  // when the recorder kind is not 2.
  if (!GrOpen[n]) {
    if (LoadGraphWindow(n)) {
      GrPaintReady[n] = 1;
      BindGraphWindow(n);
      if (n == 2 || recorder().recorderKind() != 2) ++MixedCount;
    }
  }
  // LoadCancelled was cleared above, so an already open window skips loading and goes on to be
  // selected and arranged.
  if (LoadCancelled) return;
  GrOpen[n] = 1;
  SelectGraphWindow(n);
  if (shell().viewMode() == 0) GraphWindowForm(n)->show();
  Arrange();
  ColourGraphButtons();
  // Runs after GrOpen[n] is set, so the new window's length counts in the track bar's range.
  SetTrackBarRange();
  if (shell().viewMode() == 0) RaiseGraphWindows();
}

void ViewerWindowsMainForm::SpeedButton1Click() {
  // Runs before the help check, so even a help click closes the analysis views.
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
  // With windows open, each active window is reloaded in place. A failed load skips that window
  // without marking it open.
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
  // With no window open, GR1 is loaded fresh, centred in the client area, and MixedCount restarts
  // at 1.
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
    // Each nonzero picked beat goes to DrawBeatFrame before its slot is zeroed.
    if (x != 0) DrawBeatFrame(x);
    x = 0;
  }
  SelectedBeatCount = 0;
  if (ShowHelpInstead(kHelpZoom)) return;
  if (GraphWindow* gr1 = GraphWindowForm(1)) gr1->ScrollBar1->setEnabled(true);
  MainCursorCode = cursor;
  // Turns the active window's marker list off through the marker button's toggle.
  if (MarkerOn[ActiveGraphWindow()]) SpeedButton6Click();
  // Only the first arming outside view mode 7 arranges the windows. SpeedOverride then makes the
  // next GR button keep its speed code.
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
  // The press supplies the first interval. heldDirection_ is −1 for the minus button and +1 for
  // the plus button.
  mainWindow().Timer2->start(speedButtonHold_.press());
  heldDirection_ = direction;
}

void ViewerWindowsMainForm::SpeedButtonReleased() {
  speedButtonHold_.release();
  mainWindow().Timer2->stop();
  // The interval is reset so a later start does not begin at the last, faster repeat interval.
  mainWindow().Timer2->setInterval(zeph::viewer::HoldRepeat::kFirstIntervalMs);
}

void ViewerWindowsMainForm::Timer2Timer() {
  const zeph::viewer::HoldRepeat::Tick tick = speedButtonHold_.tick();
  // A release between ticks stops the timer here without a repeat.
  if (!speedButtonHold_.held()) {
    mainWindow().Timer2->stop();
    return;
  }
  mainWindow().Timer2->setInterval(tick.nextIntervalMs);
  // The repeat runs only when the tick asks for it and a callback is set.
  if (tick.repeat && OnSpeedButtonRepeat) OnSpeedButtonRepeat(heldDirection_);
}

void ViewerWindowsMainForm::SpeedButton4Click() {
  if (ShowHelpInstead(kHelpColour)) return;
  HideCoverPicture();
  Arrange();
  // A cancelled dialog keeps the old colour, but active windows are still recoloured with it and
  // repainted. Entry 0 holds the colour all windows share.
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
  // Windows are placed below the bottom edge of Bevel1.
  const int top = mainWindow().Bevel1->y() + mainWindow().Bevel1->height();
  const int active = ActiveGraphWindow();
  ShowSpeedCaption(active);
  std::array<bool, 5> open{};
  for (int n = 1; n <= 4; ++n) open[n] = GrOpen[n] != 0;
  const auto placed = zeph::viewer::ArrangeGraphWindows(open, {top, mainWindow().Client->width(), mainWindow().Client->height(), 0, top});
  // With nothing open, it returns after clearing the main paint box and resetting view mode 7,
  // without touching any window.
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
    // Each placed window is repainted at its new size.
    w->PaintBox1Paint();
  }
  SelectGraphWindow(active);
  ColourGraphButtons();
  // The active window is raised last so it ends on top of the others.
  if (GraphWindow* w = GraphWindowForm(active); w && GrOpen[active] && shell().viewMode() == 0) {
    w->show();
    w->raise();
  }
}

void ViewerWindowsMainForm::SpeedButton6Click() {
  if (ShowHelpInstead(kHelpMarker)) return;
  HideCoverPicture();
  int active = 0;
  // The active window is the highest-numbered one with GrActive set. With none, the button does
  // nothing.
  for (int n = 4; n >= 1 && !active; --n)
    if (GrActive[n] == 1) active = n;
  if (!active) return;
  if (shell().viewMode() == 0) RaiseGraphWindows();
  GraphWindow* w = GraphWindowForm(active);
  BindGraphWindow(active);
  // Toggles the markers; DrawMarkers is called in both directions. Turning off hides the list
  // first, and turning on draws before the list is shown and filled.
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

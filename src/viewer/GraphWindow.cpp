/*
 * Implements one graphic window as a child widget: a drawn caption strip with a close button, and
 * below it a client area. The client area holds the paint box, a horizontal scroll bar, a
 * read-only edit and a hidden list box. The window keeps no signal state of its own. Each handler
 * passes its window index to the ViewerWindowsMainForm, whose per-window arrays (samples,
 * paint-ready and recolour flags, markers, trace colours) drive all drawing, layout and selection.
 * resizeEvent places the caption and client area and then calls FormResize. A change of window
 * title also changes the text of the caption strip.
 */
#include "viewer/GraphWindow.h"

#include "viewer/ViewerWindowsMainForm.h"

#include "platform/OwnControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace {
constexpr int kCaptionHeight = 20;
}

GraphWindow::GraphWindow(ViewerWindowsMainForm& viewer, int window, const QString& objectName, const QString& caption,
                         QSize size, QWidget* parent)
    : QWidget(parent ? parent : viewer.mainWindow().Client), viewer_(viewer), window_(window) {
  setObjectName(objectName);
  // A form of its own inside the main window's client area: the main form's controls are not its.
  zeph::platform::MarkEmbeddedForm(*this);
  setWindowTitle(caption);
  setAutoFillBackground(true);
  captionStrip_ = new QLabel(caption, this);
  captionStrip_->setObjectName("CaptionStrip");
  captionStrip_->setStyleSheet("background: rgb(0, 84, 166); color: white; padding-left: 4px; font-weight: bold;");
  closeButton_ = new QToolButton(this);
  closeButton_->setObjectName("CloseButton");
  closeButton_->setText(QString::fromUtf8("×"));
  connect(closeButton_, &QToolButton::clicked, this, [this] { FormClose(); });

  ClientArea = new QWidget(this);
  ClientArea->setObjectName("ClientArea");
  PaintBox1 = new zeph::platform::PaintBox(ClientArea, "PaintBox1");
  PaintBox1->setMouseTracking(true);
  ScrollBar1 = new QScrollBar(Qt::Horizontal, ClientArea);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar1->setRange(0, 2000000000);
  ScrollBar1->setSingleStep(3);
  ScrollBar1->setPageStep(350);
  Edit1 = new QLineEdit(ClientArea);
  Edit1->setObjectName("Edit1");
  Edit1->setReadOnly(true);
  Edit1->setFixedWidth(110);
  ListBox1 = new QListWidget(ClientArea);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFixedSize(110, 24);
  ListBox1->setStyleSheet("background: silver;");
  ListBox1->hide();
  resize(size);
  hide();
  // Qt holds back the resize event of a hidden widget until it is shown, so the client area is
  // placed here. This lets FormResize lay out against the size just set.
  ClientArea->setGeometry(0, kCaptionHeight, ClientWidth(), ClientHeight());
  FormResize();
  viewer_.ResetMarkers(PaintBox1, window_);

  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
  PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
  PaintBox1->OnMouseMove = [this](QMouseEvent* e) {
    PaintBox1MouseMove(int(e->position().x()), int(e->position().y()));
  };
  PaintBox1->OnMouseDown = [this](QMouseEvent* e) {
    PaintBox1MouseDown(e->button(), int(e->position().x()), int(e->position().y()));
  };
  PaintBox1->OnMouseUp = [this](QMouseEvent* e) {
    // A release counts as a click only inside the paint box, so a press dragged out and released
    // elsewhere selects nothing.
    if (PaintBox1->rect().contains(e->position().toPoint())) PaintBox1Click();
  };
  PaintBox1->OnDblClick = [this] { PaintBox1DblClick(); };
}

int GraphWindow::ClientWidth() const { return width(); }

// Clamped at 0 so a window shorter than its caption gives no negative height: a window 15 px tall
// gives 0, not -5.
int GraphWindow::ClientHeight() const { return std::max(height() - kCaptionHeight, 0); }

void GraphWindow::ScrollBar1Change() {
  // The trace is redrawn with erasing first, but only once the window is marked ready to paint and
  // has samples.
  if (viewer_.GrPaintReady[window_] && !viewer_.GrSamples[window_].empty()) viewer_.DrawSignalTrace(PaintBox1, ScrollBar1, zeph::viewer::TraceMode::EraseFirst, window_);
  // During playback the track bar follows this window's scroll position, converted by
  // WindowToTrackBar.
  if (viewer_.PlaybackRunning == 1 && viewer_.TrackBar1)
    viewer_.TrackBar1->setValue(viewer_.WindowToTrackBar(window_, ScrollBar1->value()));
  // The scrolled position also becomes where this window's event search starts.
  viewer_.EventSearchStart[window_] = ScrollBar1->value();
  // Only window indexes 3 and above show the cursor time in Edit1.
  if (window_ >= 3) viewer_.ShowCursorTime(ScrollBar1, Edit1, window_, 0);
}

void GraphWindow::PaintBox1MouseMove(int x, int) {
  viewer_.DragMarkers(this, PaintBox1, x, window_);
  viewer_.ShowMarkerInterval(ListBox1, window_);
  if (window_ >= 3) viewer_.ShowCursorTime(ScrollBar1, Edit1, window_, x);
}

void GraphWindow::PaintBox1MouseDown(Qt::MouseButton, int x, int) {
  viewer_.ToggleMarkerGrab(PaintBox1, window_, x);
}

void GraphWindow::PaintBox1DblClick() {
  // A double click acts only while the main cursor is one of the two speed cursors. It then steps
  // the speed, draws the markers again and selects this window.
  if (viewer_.MainCursorCode != SpeedCursorDecrease && viewer_.MainCursorCode != SpeedCursorIncrease) return;
  viewer_.StepSpeedOnClick(PaintBox1, ScrollBar1, window_);
  if (viewer_.MarkerOn[window_]) viewer_.DrawMarkers(PaintBox1, window_);
  viewer_.SelectGraphWindow(window_);
}

void GraphWindow::PaintBox1Paint() {
  viewer_.PrinterPass = 0;
  if (viewer_.GrPaintReady[window_] == 1 && !viewer_.GrSamples[window_].empty()) viewer_.SetupGraphWindow(PaintBox1, ScrollBar1, window_);
  if (viewer_.MarkerOn[window_]) viewer_.DrawMarkers(PaintBox1, window_);
}

void GraphWindow::PaintBox1Click() {
  viewer_.SelectGraphWindow(window_);
  viewer_.ShowSpeedCaption(window_);
}

void GraphWindow::FormPaint() {
  // This runs only when the viewer has flagged the window for recolouring. The flag is cleared at
  // the end, so the recolouring happens once per flag.
  if (viewer_.GrRecolour[window_] != 1) return;
  const bool hasTrace = viewer_.GrPaintReady[window_] == 1 && !viewer_.GrSamples[window_].empty();
  if (viewer_.MarkerOn[window_]) viewer_.DrawMarkers(PaintBox1, window_);
  if (hasTrace) viewer_.DrawSignalTrace(PaintBox1, ScrollBar1, zeph::viewer::TraceMode::Draw, window_);
  // The pen changes between two identical passes of markers and trace, so the second pass draws in
  // this window's trace colour.
  PaintBox1->Canvas.pen.color = viewer_.TraceColors[window_];
  if (viewer_.MarkerOn[window_]) viewer_.DrawMarkers(PaintBox1, window_);
  if (hasTrace) viewer_.DrawSignalTrace(PaintBox1, ScrollBar1, zeph::viewer::TraceMode::Draw, window_);
  viewer_.GrRecolour[window_] = 0;
}

void GraphWindow::FormClick() {
  viewer_.SelectGraphWindow(window_);
}

void GraphWindow::FormResize() {
  viewer_.LayoutGraphWindow(this, PaintBox1, window_, Edit1, ListBox1, ScrollBar1);
  if (window_ >= 3) viewer_.ShowCursorTime(ScrollBar1, Edit1, window_, 0);
}

void GraphWindow::FormClose() {
  // The widget is only hidden, not destroyed, before the viewer is told that this window closed.
  hide();
  viewer_.CloseGraphWindow(window_);
}

void GraphWindow::resizeEvent(QResizeEvent*) {
  captionStrip_->setGeometry(0, 0, width(), kCaptionHeight);
  // The close button is a square the height of the caption, at the right end of the strip.
  closeButton_->setGeometry(width() - kCaptionHeight, 0, kCaptionHeight, kCaptionHeight);
  ClientArea->setGeometry(0, kCaptionHeight, ClientWidth(), ClientHeight());
  FormResize();
}

void GraphWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QColor(0, 84, 166));
  // The border is shrunk by one pixel on the right and bottom so that all four edges fall inside
  // the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GraphWindow::mousePressEvent(QMouseEvent*) { FormClick(); }

void GraphWindow::changeEvent(QEvent* event) {
  // The null check is needed because the constructor sets the title before the caption strip is
  // created.
  if (event->type() == QEvent::WindowTitleChange && captionStrip_) captionStrip_->setText(windowTitle());
  QWidget::changeEvent(event);
}

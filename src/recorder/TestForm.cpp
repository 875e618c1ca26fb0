/*
 * Builds the stay-on-top "RS Test Screen": three trace lists (sent, received, one channel's
 * values), speed-command buttons, a channel spin box, and a chart with its scroll bar and panel.
 * The link feeds it through AddTraceLines and TraceChannelValue; the second also shows the window.
 * A show made by the program places the window below the main window's tool bar and sets the
 * trace-mode button from the recorder's TraceAllData, which the fifth button toggles. Closing the
 * window goes through the shell's test on/off handler. Form7 points at the live instance.
 */
#include "recorder/TestForm.h"

#include "platform/ProgramShow.h"
#include "platform/WindowFrame.h"
#include "recorder/RecorderServiceMainForm.h"
#include "recorder/core/TraceWindowPlace.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

// Cleared by the destructor only while it still points at the instance being destroyed.
TForm7* Form7 = nullptr;

namespace {

// Used twice: as the starting size and as the wanted outer size handed to traceWindowFrame.
constexpr QSize kDesignedSize(900, 620);

// A fixed-pitch font keeps trace columns aligned; uniform item sizes lets the list skip measuring
// each added line.
QListWidget* traceList(QWidget* parent, int pointSize) {
  auto* list = new QListWidget(parent);
  QFont fixed("Monospace", pointSize);
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  list->setFont(fixed);
  list->setUniformItemSizes(true);
  return list;
}

// With no hint the button gets no tool tip.
QToolButton* button(QWidget* parent, const char* caption, const char* hint = nullptr) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  if (hint) b->setToolTip(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

// Qt::Window makes the widget its own top-level window even with a parent; the hint keeps it above
// the main window.
TForm7::TForm7(RecorderServiceMainForm& recorder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), recorder_(recorder) {
  setObjectName("Form7");
  setWindowTitle("RS Test Screen");
  QFont bold("Times New Roman");
  bold.setBold(true);
  setFont(bold);
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel("Send to HOLTER", this);
  Label2 = new QLabel("Receive from HOLTER", this);
  Label3 = new QLabel("ECG1 DATA", this);
  ListBox1 = traceList(this, 12);
  ListBox2 = traceList(this, 9);
  ListBox3 = traceList(this, 9);
  ChanUpDown = new QSpinBox(this);
  // Only positions 0 to 2 add a value in TraceChannelValue; 3 to 10 add nothing.
  ChanUpDown->setRange(0, 10);
  SpeedButton1 = button(this, "Clear");
  SpeedButton2 = button(this, "SET RS 57600", "Set Com Speed = 57600 kbs");
  SpeedButton3 = button(this, "SET RS 115200", "Set Com Speed = 115200 kbs");
  SpeedButton4 = button(this, "REQ to RS", "Send request for COM Speed");
  SpeedButton5 = button(this, "Commands");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(Label3, 0, 2);
  grid->addWidget(ListBox1, 1, 0);
  grid->addWidget(ListBox2, 1, 1);
  grid->addWidget(ListBox3, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4,
                                                    SpeedButton5, ChanUpDown})
    buttons->addWidget(w);
  grid->addLayout(buttons, 2, 0, 1, 3);
  Chart1 = new zeph::platform::PaintBox(this, "Chart1");
  Chart1->setMinimumHeight(120);
  ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
  ScrollBar1->setObjectName("ScrollBar1");
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  grid->addWidget(Chart1, 3, 0, 1, 3);
  grid->addWidget(ScrollBar1, 4, 0, 1, 2);
  grid->addWidget(Panel1, 4, 2);
  resize(kDesignedSize);

  connect(SpeedButton1, &QToolButton::clicked, this, &TForm7::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm7::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TForm7::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TForm7::SpeedButton4Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TForm7::SpeedButton5Click);
  // The order matters: ChanUpDownChanging reads shownPosition_ before it is updated, so moving
  // from 1 to 2 names channel 1, then stores 2.
  connect(ChanUpDown, &QSpinBox::valueChanged, this, [this] {
    ChanUpDownChanging();
    shownPosition_ = ChanUpDown->value();
  });
}

TForm7::~TForm7() {
  if (Form7 == this) Form7 = nullptr;
}

// Each list is scrolled to its end so the newest exchange stays in view.
void TForm7::AddTraceLines(const zeph::recorder::TraceLines& lines) {
  ListBox1->addItems(lines.send);
  ListBox2->addItems(lines.receive);
  ListBox1->scrollToBottom();
  ListBox2->scrollToBottom();
}

// Position 1 appends frame[1] in decimal; any position above 2 adds nothing, yet the window is
// still shown.
void TForm7::TraceChannelValue(const zeph::recorder::OnLineFrameBytes& frame) {
  const int position = ChanUpDown->value();
  if (position <= 2) {
    ListBox3->addItem(QString::number(frame[static_cast<std::size_t>(position)]));
    ListBox3->scrollToBottom();
  }
  show();
}

// FormShow runs only when zeph::platform::shownByProgram accepts the event; other shows skip the
// placement and the button refresh.
void TForm7::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (zeph::platform::shownByProgram(*event)) FormShow();
}

// Same text rule as SpeedButton5Click: TraceAllData 1 shows "All Data", anything else "Commands".
void TForm7::FormShow() {
  PlaceBelowToolBar();
  SpeedButton5->setText(recorder_.TraceAllData == 1 ? "All Data" : "Commands");
}

// Each showing opens the window at its designed size at the right of the screen, below the main
// window's tool bar (smaller where the screen's free area is smaller).
void TForm7::PlaceBelowToolBar() {
  const zeph::services::MainWindowControls& main = recorder_.mainWindow();
  // Without the main window, its bevel or its screen the window keeps its current geometry.
  if (!main.Window || !main.Bevel1 || !main.Window->screen()) return;
  // traceWindowFrame works on outer frames, so both sizes get the margins added and the result has
  // them taken off again for setGeometry.
  const QMargins margins = zeph::platform::ExpectedFrameMargins(*this, *main.Window);
  const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
  // The global y of the bevel's bottom edge is the top the window is placed against.
  const int belowToolBar = main.Bevel1->mapToGlobal(QPoint(0, main.Bevel1->height())).y();
  const QRect place = zeph::recorder::traceWindowFrame(main.Window->screen()->availableGeometry(), belowToolBar,
                                                       kDesignedSize + frame, minimumSizeHint() + frame);
  setGeometry(place - margins);
}

void TForm7::closeEvent(QCloseEvent* event) {
  // Closing turns test mode off through the shell's menu handler before the close is accepted.
  recorder_.shell().TestONOFF1Click();
  event->accept();
}

// Clears only the three lists; the chart and its panel keep their contents.
void TForm7::SpeedButton1Click() {
  ListBox2->clear();
  ListBox1->clear();
  ListBox3->clear();
}

// The port opens with the first link check of the session: a speed button pressed before any exchange
// opens the link first, so that its command reaches the recorder (or a box says the port is missing)
// instead of leaving no line at all.
void TForm7::OpenLinkIfClosed() {
  if (recorder_.Port.isOpen()) return;
  std::uint8_t linked = 0;
  // The flag written into linked is not read here.
  recorder_.RecorderCommand('0', &linked);
}

void TForm7::SendSpeed(std::uint32_t speed) {
  // The speed goes out little-endian: 57600 (0xE100) as 00 E1 00 00, 115200 (0x1C200) as 00 C2 01
  // 00.
  std::uint8_t bytes[4] = {static_cast<std::uint8_t>(speed), static_cast<std::uint8_t>(speed >> 8),
                           static_cast<std::uint8_t>(speed >> 16), static_cast<std::uint8_t>(speed >> 24)};
  OpenLinkIfClosed();
  recorder_.RecorderCommand('s', bytes);
}

void TForm7::SpeedButton2Click() { SendSpeed(57600); }

void TForm7::SpeedButton3Click() { SendSpeed(115200); }

void TForm7::SpeedButton4Click() {
  OpenLinkIfClosed();
  // A null argument sends 's' with no speed bytes, the request for the current speed.
  recorder_.RecorderCommand('s', nullptr);
}

void TForm7::SpeedButton5Click() {
  // Any nonzero value becomes 0, so the flag only ever holds 0 or 1 after a click.
  recorder_.TraceAllData = recorder_.TraceAllData ? 0 : 1;
  // The port is purged only when switching to all-data, not when switching back.
  if (recorder_.TraceAllData == 1) recorder_.Port.purge();
  SpeedButton5->setText(recorder_.TraceAllData == 1 ? "All Data" : "Commands");
}

void TForm7::ChanUpDownChanging() {
  const QString name = zeph::recorder::traceChannelName(shownPosition_);
  // An empty name leaves the label's text as it was.
  if (!name.isEmpty()) Label3->setText(name);
}

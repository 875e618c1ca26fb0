// The analysis window's tool bar: its buttons, the event box, the progress bar and the status, the
// strip's speed steps "<<-" and ">>+", and the event playback with its interval.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/review/PlaybackSpeed.h"
#include "platform/DescendingSpinBox.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace zeph::ecganalysis;

namespace {

// Height in pixels handed to ToolRows for the tool bar.
constexpr int kToolBarHeight = 29;

// Auto-raised tool buttons draw no frame until the mouse is over them. The hint is read as UTF-8,
// so it may carry Cyrillic text.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(QString::fromUtf8(hint));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

void TSigAnalyse::BuildToolBar() {
  Panel1 = new ToolRows(this, kToolBarHeight);
  QHBoxLayout* bar = Panel1->Buttons();
  // Both buttons are built and connected but never placed in a layout. SpeedButton2 also starts
  // disabled.
  SpeedButton1 = ToolButton(Panel1, "SpeedButton1", {}, "");
  SpeedButton1->hide();
  SpeedButton2 = ToolButton(Panel1, "SpeedButton2", {}, "");
  SpeedButton2->hide();
  SpeedButton2->setEnabled(false);
  connect(SpeedButton1, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton2Click);

  // Table-driven creation: each entry writes its button through the member pointer and connects
  // the handler, in table order, left to right.
  struct Command {
    QToolButton** button;
    const char* name;
    const char* text;
    const char* hint;
    void (TSigAnalyse::*handler)();
  };
  const Command commands[] = {
      {&SpeedButton6, "SpeedButton6", "sinQRS", "Доминантен sinQRS", &TSigAnalyse::SpeedButton6Click},
      {&SpeedButton24, "SpeedButton24", "Нов", "Стартиране на нов анализ", &TSigAnalyse::SpeedButton24Click},
      {&SpeedButton7, "SpeedButton7", "Търси", "Търсене ", &TSigAnalyse::SpeedButton7Click},
      {&SpeedButton21, "SpeedButton21", "Рапорт", "Разпечатване на рапорт", &TSigAnalyse::SpeedButton21Click},
      {&SpeedButton9, "SpeedButton9", "Възст.", "Възстановяване", &TSigAnalyse::SpeedButton9Click},
      {&SpeedButton8, "SpeedButton8", "Запис", "Запис", &TSigAnalyse::SpeedButton8Click},
      {&SpeedButton19, "SpeedButton19", "<<-", "Скорост на записа <<-", &TSigAnalyse::SpeedButton19Click},
      {&SpeedButton20, "SpeedButton20", ">>+", "Скорост на записа >>+", &TSigAnalyse::SpeedButton20Click},
  };
  for (const Command& c : commands) {
    *c.button = ToolButton(Panel1, c.name, QString::fromUtf8(c.text), c.hint);
    bar->addWidget(*c.button);
    connect(*c.button, &QToolButton::clicked, this, c.handler);
  }
  SpeedButton23 = ToolButton(Panel1, "SpeedButton23", "PM", "");
  // Index 1 puts "PM" right after "sinQRS", the first entry of the table.
  bar->insertWidget(1, SpeedButton23);
  // These commands start disabled; other handlers enable them later, as VesGroupClass does for
  // "Запис".
  for (QToolButton* b : {SpeedButton7, SpeedButton8, SpeedButton19, SpeedButton20, SpeedButton24}) b->setEnabled(false);

  QHBoxLayout* state = Panel1->State();
  ProgressBar1 = new QProgressBar(Panel1);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  // Stretch 1 lets the progress bar take the row's leftover width.
  state->addWidget(ProgressBar1, 1);

  Panel5 = new QFrame(Panel1);
  Panel5->setObjectName("Panel5");
  Panel5->setFrameShape(QFrame::Panel);
  Panel5->setAutoFillBackground(true);
  auto* event = new QHBoxLayout(Panel5);
  event->setContentsMargins(2, 0, 2, 0);
  SpeedButton5 = ToolButton(Panel5, "SpeedButton5", QStringLiteral("◄"), "View event");
  SpeedButton3 = ToolButton(Panel5, "SpeedButton3", QStringLiteral("►"), "View event");
  Panel5Caption = new QLabel(QStringLiteral("EVENT"), Panel5);
  Panel5Caption->setAlignment(Qt::AlignCenter);
  Panel5Caption->setMinimumWidth(110);
  event->addWidget(SpeedButton5);
  event->addWidget(Panel5Caption, 1);
  event->addWidget(SpeedButton3);
  connect(SpeedButton5, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton5Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton3Click);
  state->addWidget(Panel5);

  SpeedButton25 = ToolButton(Panel1, "SpeedButton25", {}, "");
  // Sets the paused "play" glyph before the button is placed in the layout.
  LoadPlayGlyph(false);
  connect(SpeedButton25, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton25Click);
  state->addWidget(SpeedButton25);
  UpDown1 = new zeph::platform::DescendingSpinBox(Panel1);
  UpDown1->setObjectName("UpDown1");
  // The interval is 100 to 5000 ms in 100 ms steps, 1000 ms to start.
  UpDown1->setRange(100, 5000);
  UpDown1->setSingleStep(100);
  UpDown1->setValue(1000);
  UpDown1->setSuffix(" ms");
  // Each change goes both to the status text and to Timer2's interval, so a running playback takes
  // the new pace.
  connect(UpDown1, &QSpinBox::valueChanged, this, [this](int ms) {
    StatusPanel0->setText(PlaybackSpeedText(ms));
    Timer2->setInterval(ms);
  });
  state->addWidget(UpDown1);

  StatusBar1 = new QStatusBar(Panel1);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel0 = new QLabel(StatusBar1);
  StatusPanel1 = new QLabel(StatusBar1);
  // Panel 0 and panel 1 share the status bar in a 3:2 ratio.
  StatusBar1->addWidget(StatusPanel0, 3);
  StatusBar1->addWidget(StatusPanel1, 2);
  state->addWidget(StatusBar1, 2);
}

// A tool button at the end of the buttons' row.
QToolButton* TSigAnalyse::AddToolButton(const char* name, const char* text, const char* hint) {
  // Unlike the tabled buttons, this one is not disabled or connected; the caller does that.
  QToolButton* button = ToolButton(Panel1, name, QString::fromUtf8(text), hint);
  Panel1->Buttons()->addWidget(button);
  return button;
}

// "<<-": one more sample per column, at most five; the scroll bar's range is set before the redraw.
void TSigAnalyse::SpeedButton19Click() {
  // The value is clamped in int before the cast back to uint8. At the maximum a click changes
  // nothing, and "<<-" is turned off.
  Review.Strip.Decimation = static_cast<std::uint8_t>(std::min<int>(Review.Strip.Decimation + 1, kMaxDecimation));
  SpeedButton20->setEnabled(true);
  SpeedButton19->setEnabled(Review.Strip.Decimation < kMaxDecimation);
  // More samples per column shorten the strip in columns, so the scroll maximum is computed anew
  // and applied before ScrollBar1Change redraws.
  Review.UpdateScrollMax(analysis_.Analysis.N);
  ScrollBar1->setRange(kStripScrollMin, Review.ScrollMax);
  ScrollBar1Change();
}

// ">>+": one sample per column less, at least one.
void TSigAnalyse::SpeedButton20Click() {
  Review.Strip.Decimation = static_cast<std::uint8_t>(std::max<int>(Review.Strip.Decimation - 1, 1));
  SpeedButton19->setEnabled(true);
  SpeedButton20->setEnabled(Review.Strip.Decimation > 1);
  Review.UpdateScrollMax(analysis_.Analysis.N);
  ScrollBar1->setRange(kStripScrollMin, Review.ScrollMax);
  ScrollBar1Change();
}

void TSigAnalyse::SpeedButton25Click() {
  // The same button toggles between start and stop; the glyph follows the new state.
  Review.EventPlayOn = !Review.EventPlayOn;
  LoadPlayGlyph(Review.EventPlayOn);
  // The timer starts with the spin box's current interval; stopping leaves the interval as set.
  if (Review.EventPlayOn) Timer2->start(UpDown1->value());
  else Timer2->stop();
  ScrollBar1Change();
}

// One playback step: the next page while the page view is shown (playback stops at the last page),
// otherwise the next event in the direction of the last step.
void TSigAnalyse::Timer2Timer() {
  if (Pages.PageViewActive) {
    // A false return means there is no further page. EndOfPages handles the end, and the page
    // scroll bar is left unchanged.
    if (!NextPlaybackPage(Pages)) {
      EndOfPages();
      return;
    }
    ScrollBar3->setValue(Pages.PageNumber);
    return;
  }
  // Outside the page view, a tick acts like a click on the event box's "►" or "◄" button.
  if (Review.EventPlayForward) SpeedButton3Click();
  else SpeedButton5Click();
}

// The play button's glyph from "vcrplay.bmp" or "vcrpause.bmp" of the program folder; the style's own
// symbols stand in when the file is missing.
void TSigAnalyse::LoadPlayGlyph(bool running) {
  // The file is looked up afresh on every toggle, in the shell's base folder.
  const QString file = QDir(analysis_.shell().baseFolder()).filePath(running ? "vcrpause.bmp" : "vcrplay.bmp");
  SpeedButton25->setIcon(QFile::exists(file) ? QIcon(file)
                                             : style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

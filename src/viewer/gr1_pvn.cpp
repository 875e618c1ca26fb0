/*
 * Graphic window 1 builds the event review's hidden widgets and hands them, with a relayout
 * callback, to the event review through AttachGr1. Scrolling redraws its trace according to shared
 * viewer flags and passes the position to the track bar, the event search start and the review. In
 * view mode 7, moving the mouse shows a readout of channels 2 and 4 at the moment under the
 * cursor. A left click picks beats, and painting redraws windows 1 and 2 once after a report.
 * Showing the window sets its texts in the interface language.
 */
#include "viewer/gr1_pvn.h"

#include "platform/ProgramShow.h"
#include "shell/core/Language.h"
#include "viewer/ViewerWindowsMainForm.h"
#include "viewer/core/ChannelFiles.h"
#include "viewer/core/HoverReadouts.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>

// Cleared by the destructor only while it still points to that instance.
TForm2* Form2 = nullptr;

// Window index 1 with a default size of 756 × 350. The review widgets start hidden; the review
// decides when to show them.
TForm2::TForm2(ViewerWindowsMainForm& viewer, QWidget* parent) : GraphWindow(viewer, 1, "Form2", "No open GRAPHIC !", QSize(756, 350), parent) {
  Panel1 = new QFrame(ClientArea);
  Panel1->setObjectName("Panel1");
  Panel1->hide();
  PaintBox2 = new zeph::platform::PaintBox(Panel1, "PaintBox2");
  Panel2 = new QLabel(ClientArea);
  Panel2->setObjectName("Panel2");
  Panel2->hide();
  Panel3 = new QFrame(ClientArea);
  Panel3->setObjectName("Panel3");
  Panel3->hide();
  Label1 = new QLabel(Panel3);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(Panel3);
  Label2->setObjectName("Label2");
  LabeledEdit1Label = new QLabel(Panel3);
  LabeledEdit1Label->setObjectName("LabeledEdit1Label");
  Panel4 = new QLabel(ClientArea);
  Panel4->setObjectName("Panel4");
  Panel4->setAlignment(Qt::AlignCenter);
  Panel4->hide();
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  // The action's text is set in FormShow, like the other captions.
  N6 = PopupMenu1->addAction(QString());
  N6->setObjectName("N6");
  // The event review fills the popup, the strip's handlers and the search settings.
  viewer.events().AttachGr1({.form = this,
                             .PaintBox1 = PaintBox1,
                             .ScrollBar1 = ScrollBar1,
                             .Panel1 = Panel1,
                             .PaintBox2 = PaintBox2,
                             .Panel2 = Panel2,
                             .Panel3 = Panel3,
                             .Panel4 = Panel4,
                             .Label1 = Label1,
                             .Label2 = Label2,
                             .LabeledEdit1Label = LabeledEdit1Label,
                             .PopupMenu1 = PopupMenu1,
                             .N6 = N6,
                             .relayout = [this] { FormResize(); }});
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::ScrollBar1Change() {
  const bool hasTrace = viewer_.GrPaintReady[1] == 1 && !viewer_.GrSamples[1].empty();
  // A one-shot request: the flag clears even when there is no trace to draw.
  if (viewer_.Gr1PopupRedraw) {
    if (hasTrace) viewer_.DrawSignalTrace(PaintBox1, ScrollBar1, zeph::viewer::TraceMode::EraseFirst, 1);
    viewer_.Gr1PopupRedraw = false;
  }
  // More than 5 settle ticks forces a scroll redraw. In view mode 7, fewer than 5 clear it, and
  // exactly 5 leaves it as it was.
  if (viewer_.shell().jumpSettleTicks() > 5) viewer_.Gr1ScrollRedraw = 1;
  // No redraw while a printer pass is running.
  if (viewer_.Gr1ScrollRedraw == 1 && viewer_.PrinterPass == 0 && hasTrace) viewer_.DrawSignalTrace(PaintBox1, ScrollBar1, zeph::viewer::TraceMode::EraseFirst, 1);
  if (viewer_.shell().viewMode() == 7 && viewer_.shell().jumpSettleTicks() < 5) viewer_.Gr1ScrollRedraw = 0;
  viewer_.Gr1ScrollPos = ScrollBar1->value();
  // The track bar follows only during playback or in mixed mode, and only when it exists.
  if ((viewer_.PlaybackRunning == 1 || viewer_.MixedMode == 1) && viewer_.TrackBar1) viewer_.TrackBar1->setValue(ScrollBar1->value());
  viewer_.EventSearchStart[1] = ScrollBar1->value();
  viewer_.events().Gr1Scrolled(ScrollBar1->value());
}

void TForm2::PaintBox1MouseMove(int x, int y) {
  GraphWindow::PaintBox1MouseMove(x, y);
  if (viewer_.shell().viewMode() != 7) return;
  const int h = PaintBox1->Height();
  const auto band = zeph::viewer::HoverBandAt(y, h);
  if (!band) return;
  // A non-positive pixels-per-sample falls back to 1 so the division below stays defined.
  const double px = viewer_.CurPixPerSample > 0.0f ? viewer_.CurPixPerSample : 1.0;
  // The sample index is the scroll position plus the cursor's offset in samples, truncated toward
  // zero.
  const std::int64_t s = static_cast<std::int64_t>(ScrollBar1->value() + x / px);
  const int header = zeph::viewer::HeaderLength(viewer_.recorder().recorderKind());
  // Each channel is read at the moment under the mouse in its own samples.
  const float studyRate = viewer_.SampleRate;
  const double gr1Ratio = zeph::viewer::StudySampleRatio(viewer_.GrSamples[1], studyRate);
  auto channelOf = [&](int window) {
    const auto& buffer = viewer_.GrSamples[window];
    zeph::viewer::HoverChannel channel;
    // A buffer no longer than its header leaves the channel's samples empty.
    if (buffer.size() > std::size_t(header)) channel.samples = std::span<const std::uint8_t>(buffer).subspan(header);
    channel.rate = zeph::viewer::ChannelClockRate(buffer, studyRate);
    channel.at = zeph::viewer::SameMoment(s, gr1Ratio, zeph::viewer::StudySampleRatio(buffer, studyRate));
    return channel;
  };
  const zeph::viewer::HoverReadout readout = zeph::viewer::HoverReadoutFor(*band, channelOf(2), channelOf(4));
  // Hides the main window's Panel1 while the readout label is shown.
  viewer_.mainWindow().Panel1->hide();
  viewer_.Label14->setText(readout.text);
  viewer_.Label14->adjustSize();
  viewer_.Label14->setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(readout.textColor, readout.background));
  if (readout.showSampleInEdit) viewer_.mainWindow().Edit1->setText(QString::number(s));
  viewer_.Label14->show();
}

void TForm2::PaintBox1MouseDown(Qt::MouseButton button, int x, int y) {
  // A click in the lower half of the box selects band 2, the upper half band 1.
  viewer_.Gr1ClickBand = y > PaintBox1->Height() / 2 ? 2 : 1;
  viewer_.ToggleMarkerGrab(PaintBox1, 1, x);
  viewer_.Gr1ClickX = x;
  // Beats are picked only with the left button and no main cursor mode. Frames of deselected beats
  // are redrawn before the added one.
  if (button == Qt::LeftButton && viewer_.MainCursorCode == 0) {
    const zeph::viewer::BeatPick pick =
        zeph::viewer::PickBeat(viewer_.SelectedBeats, viewer_.SelectedBeatCount, x, zeph::viewer::BeatPickTolerance(viewer_.GrSpeedCode[1]));
    for (std::int32_t removed : pick.removed) viewer_.DrawBeatFrame(removed);
    if (pick.added) viewer_.DrawBeatFrame(*pick.added);
    viewer_.SelectedBeatsShown = viewer_.SelectedBeatCount;
  }
  // Scrolling stays disabled while any beat is selected.
  ScrollBar1->setEnabled(viewer_.SelectedBeatCount == 0);
}

void TForm2::PaintBox1Paint() {
  GraphWindow::PaintBox1Paint();
  if (viewer_.Gr1RepaintAfterReport) {
    // Windows 1 and 2 are drawn twice each, and only those with a ready, non-empty trace.
    for (int pass = 0; pass < 2; ++pass) {
      for (int window : {1, 2}) {
        GraphWindow* form = viewer_.GraphWindowForm(window);
        if (viewer_.GrPaintReady[window] == 1 && !viewer_.GrSamples[window].empty())
          viewer_.DrawSignalTrace(form->PaintBox1, form->ScrollBar1, zeph::viewer::TraceMode::Draw, window);
      }
    }
    // Cleared before the review is told the position, so the next paint skips this block.
    viewer_.Gr1RepaintAfterReport = false;
    viewer_.events().Gr1Scrolled(ScrollBar1->value());
  }
  // The wait panel is hidden on every paint.
  Panel4->hide();
}

void TForm2::PaintBox1Click() {
  GraphWindow::PaintBox1Click();
  viewer_.Gr1ClickedBox = 1;
}

void TForm2::FormShow() {
  // Index 1 selects English; any other index gives the Bulgarian texts.
  const bool english = LanguageIndex == 1;
  Panel4->setText(english ? "Please wait! Processing..." : QString::fromUtf8("Изчакайте! Анализ..."));
  Label1->setText(english ? "Search parameter tuning" : QString::fromUtf8("Настройки за търсене на събития"));
  N6->setText(english ? QString::fromUtf8("Аnalyse disable ") : QString::fromUtf8("Забрани анализа "));
  Label2->setText(english ? "Recomended factor 95%" : QString::fromUtf8("Преп. коеф. на подобие"));
  LabeledEdit1Label->setText(english ? "Similarity factor" : QString::fromUtf8("Коефицент на подобие"));
  viewer_.events().Gr1Shown();
}

// The speed cursors keep the base window's double click.
void TForm2::PaintBox1DblClick() {
  if (viewer_.MainCursorCode == SpeedCursorDecrease || viewer_.MainCursorCode == SpeedCursorIncrease)
    GraphWindow::PaintBox1DblClick();
  else
    viewer_.events().ToggleBeatPrintMark();
}

void TForm2::showEvent(QShowEvent* event) {
  // FormShow runs only for shows the program itself triggered, before the base class handles the
  // event.
  if (zeph::platform::shownByProgram(*event)) FormShow();
  GraphWindow::showEvent(event);
}

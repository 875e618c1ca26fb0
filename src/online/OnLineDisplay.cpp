// The monitor's display: the window laid out for a run (OnLineDisplay(0)) and each live frame drawn
// (OnLineDisplay(1)).
#include "online/OnlineMainForm.h"

#include "online/ShowProgress.h"
#include "online/StressPanels.h"
#include "online/monitor/MonitorLayout.h"
#include "platform/PaintBox.h"
#include "platform/WindowFront.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>

using namespace zeph::online;

void OnlineMainForm::OnLineDisplay(int mode) {
  if (!ProgressForm) return;
  TProgressForm& w = *ProgressForm;
  if (mode != 0) {
    engine_->Frame(recorder().onLineFrame());
    if (const QRect dirty = engine_->frameDirty(); !dirty.isEmpty()) w.PaintBox1->update(dirty);
    if (engine_->digitalRefreshes() != shownRefreshes_) {
      shownRefreshes_ = engine_->digitalRefreshes();
      for (int n : {1, 2, 3, 6}) w.ListBox(n)->update();
    }
    const bool drawing = ComplexDrawActive == 1;
    if (drawing || complexDrawing_) w.ListBox(4)->update();
    complexDrawing_ = drawing;
    return;
  }
  LayOutMonitor();
  if (ChannelListsValid == 1) InitOnlineFilter();
  engine_->SetUp(BandHeight, BandWidth);
  zeph::platform::ShowInFront(w);
  w.PaintBox1->show();
  w.PaintBox1->update();
  if (selection_.isTicked(kStElevation)) w.ListBox(4)->setFocus();
  // The stress panels were laid out after the patient page was shown: the page comes in front again.
  if (!w.PatDataPanel->isHidden()) w.BringPageToFront();
  StartStream();
}

void OnlineMainForm::LayOutMonitor() {
  TProgressForm& w = *ProgressForm;
  const zeph::services::MainWindowControls& f = mainWindow();
  // The window covers the main window's client area below the tool bar.
  const int toolBar = f.Bevel1->height();
  const QSize client(f.Client->width(), std::max(1, f.Client->height() - toolBar));
  w.ShowPageAlone(false);
  w.setGeometry(QRect(f.Client->mapToGlobal(QPoint(0, toolBar)), client));
  MonitorLayoutInput in;
  in.screenWidth = shell().screenWidth();
  // A stress run: the test reset, and its panels above the bands.
  if (ChannelListsValid == 1 && selection_.stressTest() != StressTest::None) {
    w.Stress->TestReset();
    in.panelsHeight = w.Stress->LayOutPanels(client, in.screenWidth);
  }
  in.client = client;
  in.image1Width = w.Image1->width();
  in.listsValid = ChannelListsValid == 1;
  in.lists = this;
  const MonitorLayout layout = layOutMonitor(in);

  for (int n = 1; n <= 6; ++n) {
    zeph::platform::PaintBox* box = w.ListBox(n);
    box->setGeometry(layout.listBoxes[static_cast<std::size_t>(n)]);
    box->Canvas.resize(box->size());
    box->Canvas.Clear(Qt::black);
    const bool shown = layout.boxShown[static_cast<std::size_t>(n)];
    box->setVisible(shown);
    // The window may still be hidden (its first run): the box is raised by its own state.
    if (shown) box->raise();
    surfaces_.boxes[static_cast<std::size_t>(n)] = {&box->Canvas, layout.valueFontSize[static_cast<std::size_t>(n)],
                                                    layout.headerFontSize};
  }
  w.PaintBox1->setGeometry(layout.paintBox);
  w.PaintBox1->Canvas.resize(w.PaintBox1->size());
  w.Image1->move(layout.image1.topLeft());
  w.Image1->hide();  // shown at each beat
  w.Image2->move(layout.image2.topLeft());
  w.Image2->setVisible(layout.boxShown[6]);
  w.Shape1->move(layout.shape1);
  w.Shape1->setVisible(layout.shape1Shown);
  for (QWidget* picture : {static_cast<QWidget*>(w.Image1), static_cast<QWidget*>(w.Image2), static_cast<QWidget*>(w.Shape1)})
    picture->raise();
  w.CheckBox8->move(layout.paintBox.left() + 4, layout.paintBox.top() + 4);
  w.CheckBox8->show();
  w.CheckBox8->raise();
  if (w.PatDataPanel->isVisible()) w.PlacePageOverMonitor();

  surfaces_.bands = &w.PaintBox1->Canvas;
  surfaces_.bandsLeft = layout.paintBox.left();
  surfaces_.bandsHeight = layout.paintBox.height();
  zeph::platform::PaintBox* complex = w.ListBox(4);
  surfaces_.complex = {&complex->Canvas, complex->width(), complex->height()};
  ComplexBoxShown = layout.boxShown[4] ? 1 : 0;
  ComplexAmpScale = layout.complexAmpScale;
  BandHeight = layout.bandHeight;
  BandWidth = layout.bandWidth;
}

// The live frames start: in the Test menu's monitor mode the receive thread is let go as it is,
// otherwise the recorder is asked for them.
void OnlineMainForm::StartStream() {
  if (MonitorMode == 1) recorder().ResumeOnLineThread();
  else recorder().SendCommandRetry('e');
}

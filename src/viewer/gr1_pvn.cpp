#include "viewer/gr1_pvn.h"

#include "shell/PVNMain.h"
#include "shell/core/Language.h"
#include "viewer/core/HoverReadouts.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : GraphWindow(1, "Form2", "No open GRAPHIC !", QSize(756, 350), parent) {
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
  N6 = PopupMenu1->addAction(QString());
  N6->setObjectName("N6");
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::ScrollBar1Change() {
  if (!Form1) return;
  TForm1& f = *Form1;
  const bool hasTrace = f.GrPaintReady[1] == 1 && !f.GrSamples[1].empty();
  if (f.Gr1PopupRedraw) {
    if (hasTrace) f.DrawSignalTrace(PaintBox1, ScrollBar1, zeph::viewer::TraceMode::EraseFirst, 1);
    f.Gr1PopupRedraw = false;
  }
  if (f.JumpSettleTicks > 5) f.Gr1ScrollRedraw = 1;
  if (f.Gr1ScrollRedraw == 1 && f.PrinterPass == 0 && hasTrace) f.DrawSignalTrace(PaintBox1, ScrollBar1, zeph::viewer::TraceMode::EraseFirst, 1);
  if (f.ViewMode == 7 && f.JumpSettleTicks < 5) f.Gr1ScrollRedraw = 0;
  f.Gr1ScrollPos = ScrollBar1->value();
  if ((f.PlaybackRunning == 1 || f.MixedMode == 1) && f.TrackBar1) f.TrackBar1->setValue(ScrollBar1->value());
  f.EventSearchStart[1] = ScrollBar1->value();
}

void TForm2::PaintBox1MouseMove(int x, int y) {
  GraphWindow::PaintBox1MouseMove(x, y);
  if (!Form1 || Form1->ViewMode != 7) return;
  TForm1& f = *Form1;
  const int h = PaintBox1->Height();
  const auto band = zeph::viewer::HoverBandAt(y, h);
  if (!band) return;
  const double px = f.CurPixPerSample > 0.0f ? f.CurPixPerSample : 1.0;
  const std::int64_t s = static_cast<std::int64_t>(ScrollBar1->value() + x / px);
  const int header = zeph::viewer::HeaderLength(f.RecorderKind);
  auto samplesOf = [&](int window) {
    const auto& buffer = f.GrSamples[window];
    return buffer.size() > std::size_t(header) ? std::span<const std::uint8_t>(buffer).subspan(header)
                                               : std::span<const std::uint8_t>();
  };
  const zeph::viewer::HoverReadout readout = zeph::viewer::HoverReadoutFor(*band, s, samplesOf(2), samplesOf(4));
  f.Panel1->hide();
  f.Label14->setText(readout.text);
  f.Label14->setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(readout.textColor, readout.background));
  if (readout.showSampleInEdit) f.Edit1->setText(QString::number(s));
  f.Label14->show();
}

void TForm2::PaintBox1MouseDown(Qt::MouseButton button, int x, int y) {
  if (!Form1) return;
  TForm1& f = *Form1;
  f.Gr1ClickBand = y > PaintBox1->Height() / 2 ? 2 : 1;
  f.ToggleMarkerGrab(PaintBox1, 1, x);
  f.Gr1ClickX = x;
  if (button == Qt::LeftButton && f.MainCursorCode == 0) {
    const zeph::viewer::BeatPick pick =
        zeph::viewer::PickBeat(f.SelectedBeats, f.SelectedBeatCount, x, zeph::viewer::BeatPickTolerance(f.GrSpeedCode[1]));
    for (std::int32_t removed : pick.removed) f.DrawBeatFrame(removed);
    if (pick.added) f.DrawBeatFrame(*pick.added);
    f.SelectedBeatsShown = f.SelectedBeatCount;
  }
  ScrollBar1->setEnabled(f.SelectedBeatCount == 0);
}

void TForm2::PaintBox1Paint() {
  GraphWindow::PaintBox1Paint();
  if (!Form1) return;
  TForm1& f = *Form1;
  if (f.Gr1RepaintAfterReport) {
    for (int pass = 0; pass < 2; ++pass) {
      for (int window : {1, 2}) {
        GraphWindow* form = f.GraphWindowForm(window);
        if (f.GrPaintReady[window] == 1 && !f.GrSamples[window].empty())
          f.DrawSignalTrace(form->PaintBox1, form->ScrollBar1, zeph::viewer::TraceMode::Draw, window);
      }
    }
    f.Gr1RepaintAfterReport = false;
  }
  Panel4->hide();
}

void TForm2::PaintBox1Click() {
  GraphWindow::PaintBox1Click();
  if (Form1) Form1->Gr1ClickedBox = 1;
}

void TForm2::FormShow() {
  const bool english = LanguageIndex == 1;
  Panel4->setText(english ? "Please wait! Processing..." : QString::fromUtf8("Изчакайте! Анализ..."));
  Label1->setText(english ? "Search parameter tuning" : QString::fromUtf8("Настройки за търсене на събития"));
  N6->setText(english ? QString::fromUtf8("Аnalyse disable ") : QString::fromUtf8("Забрани анализа "));
  Label2->setText(english ? "Recomended factor 95%" : QString::fromUtf8("Преп. коеф. на подобие"));
  LabeledEdit1Label->setText(english ? "Similarity factor" : QString::fromUtf8("Коефицент на подобие"));
}

void TForm2::showEvent(QShowEvent* event) {
  FormShow();
  GraphWindow::showEvent(event);
}

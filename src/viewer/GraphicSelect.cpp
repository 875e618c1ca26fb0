#include "viewer/GraphicSelect.h"

#include "shell/PVNMain.h"
#include "viewer/GraphWindow.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TGSelect* GSelect = nullptr;

TGSelect::TGSelect(QWidget* parent) : QDialog(parent ? parent : Form1) {
  setObjectName("GSelect");
  setWindowTitle("Number of Graphics");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
  setFixedSize(223, 175);
  GroupBox1 = new QGroupBox("  Number of Grafics in GR1 ", this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 8, 207, 100);
  RadioButton1 = new QRadioButton("One Graphic only...", GroupBox1);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton1->setGeometry(12, 28, 180, 22);
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton("All open Graphics...", GroupBox1);
  RadioButton2->setObjectName("RadioButton2");
  RadioButton2->setGeometry(12, 60, 180, 22);
  SpeedButton1 = new QPushButton("OK", this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setGeometry(20, 124, 80, 28);
  SpeedButton2 = new QPushButton("Cancel", this);
  SpeedButton2->setObjectName("SpeedButton2");
  SpeedButton2->setGeometry(122, 124, 80, 28);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  // Radio buttons act when they become selected; the GR1 button runs the mixed choice itself.
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
  if (Form1) move(Form1->x() + (Form1->Client->width() - width()) / 2, y());
}

TGSelect::~TGSelect() {
  if (GSelect == this) GSelect = nullptr;
}

void TGSelect::FormPaint() {}

void TGSelect::paintEvent(QPaintEvent* event) {
  FormPaint();
  QDialog::paintEvent(event);
}

void TGSelect::SpeedButton1Click() {
  hide();
  if (!Form1) return;
  TForm1& f = *Form1;
  f.LastDiagramKind = 0;
  f.ClearMainPaintBox(0);
  if (!f.GrOpen[1]) {
    f.LoadCancelled = 0;
    if (!f.LoadGraphWindow(1)) return;
    ++f.MixedCount;
  }
  f.GrPaintReady[1] = 1;
  f.BindGraphWindow(1);
  f.GrOpen[1] = 1;
  f.SelectGraphWindow(1);
  if (f.ViewMode == 0) f.GraphWindowForm(1)->show();
  f.SpeedButton5Click();
  f.ColourGraphButtons();
  f.SetTrackBarRange();
  if (f.ViewMode == 0) f.RaiseGraphWindows();
}

void TGSelect::RadioButton2Click() { ShowBandsInGr1(true); }

void TGSelect::RadioButton1Click() { ShowBandsInGr1(false); }

void TGSelect::ShowBandsInGr1(bool allOpen) {
  if (!Form1) return;
  TForm1& f = *Form1;
  if (!f.GrOpen[1]) {
    SpeedButton1Click();
    f.MixedMode = allOpen ? 1 : 0;
    return;
  }
  hide();
  f.MixedMode = allOpen ? 1 : 0;
  f.MixedCount = allOpen ? f.OpenGraphWindowCount() : 1;
  GraphWindow* gr1 = f.GraphWindowForm(1);
  if (f.MixedCount != 0 && !f.GrSamples[1].empty()) f.SetupGraphWindow(gr1->PaintBox1, gr1->ScrollBar1, 1);
  f.RaiseGraphWindows();
}

void TGSelect::SpeedButton2Click() {
  if (Form1 && RadioButton1->isChecked()) Form1->MixedMode = 0;
  hide();
}

/*
 * Builds the "Number of Graphics" dialog and carries out its choice on the viewer. OK loads GR1
 * when needed and shows it. The two radio buttons switch GR1 between its own channel and bands of
 * all open windows, and Cancel backs out. The dialog holds controls only: GrOpen, MixedMode,
 * MixedCount and the paint flags it changes all live in the viewer it was built with. It is placed
 * when it shows rather than when it is built, because the main window has no final size until
 * then.
 */
#include "viewer/GraphicSelect.h"

#include "platform/DialogKeys.h"
#include "platform/ProgramShow.h"
#include "platform/WindowFit.h"

#include "viewer/GraphWindow.h"
#include "viewer/ViewerWindowsMainForm.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The one dialog, reachable from elsewhere. The destructor clears it only while it still points at
// that instance, so a pointer to a newer dialog is not wiped.
TGSelect* GSelect = nullptr;

TGSelect::TGSelect(ViewerWindowsMainForm& viewer, QWidget* parent)
    : QDialog(parent ? parent : viewer.mainWindow().Window), viewer_(viewer) {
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
  // The dialog keys reach the same handlers as the mouse: OK directly, and the cancel action by
  // clicking Cancel, so SpeedButton2Click's MixedMode rule runs for keys too.
  zeph::platform::InstallDialogKeys(*this, {SpeedButton1, [this] { SpeedButton2->click(); }});
  // Radio buttons act when they become selected; the GR1 button runs the mixed choice itself.
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  // clicked fires only on user clicks, not on setChecked, so the setChecked(true) above does not
  // run RadioButton1Click while the dialog is built.
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
}

TGSelect::~TGSelect() {
  if (GSelect == this) GSelect = nullptr;
}

void TGSelect::FormPaint() {}

void TGSelect::paintEvent(QPaintEvent* event) {
  FormPaint();
  QDialog::paintEvent(event);
}

// The dialog stands in the middle of the main window's client area. It is placed when it shows, at
// the width its title needs: while the forms are built the main window does not have its size yet.
void TGSelect::showEvent(QShowEvent* event) {
  // Only shows that the helper reports as made by the program are sized and centred; any other
  // show keeps the current place.
  if (zeph::platform::shownByProgram(*event)) {
    zeph::platform::fitWindowToTexts(this);
    const QWidget& client = *viewer_.mainWindow().Client;
    const QPoint origin = client.mapToGlobal(QPoint(0, 0));
    // Centred with the frame geometry, so the title bar is counted. For example, a client area 800
    // wide starting at x 0 and a frame 240 wide put the left edge at 280.
    move(origin.x() + (client.width() - frameGeometry().width()) / 2,
         origin.y() + (client.height() - frameGeometry().height()) / 2);
  }
  QDialog::showEvent(event);
}

void TGSelect::SpeedButton1Click() {
  // Setting LastDiagramKind to 0 and clearing the main paint box leave any diagram view;
  // EnableViewerButtons enables its buttons again only when LastDiagramKind is 0.
  hide();
  viewer_.LastDiagramKind = 0;
  viewer_.ClearMainPaintBox(0);
  // When GR1 is closed, a channel is loaded into it first. LoadCancelled is cleared beforehand
  // because LoadChannelFile sets it to 1 when no path is chosen. A failed load returns with the
  // dialog hidden and GR1 still closed; a successful one counts GR1 in MixedCount.
  if (!viewer_.GrOpen[1]) {
    viewer_.LoadCancelled = 0;
    if (!viewer_.LoadGraphWindow(1)) return;
    ++viewer_.MixedCount;
  }
  // Set before binding because RedrawTrace and the close and speed paths draw a window only when
  // its GrPaintReady is 1.
  viewer_.GrPaintReady[1] = 1;
  viewer_.BindGraphWindow(1);
  viewer_.GrOpen[1] = 1;
  viewer_.SelectGraphWindow(1);
  // Only view mode 0 shows GR1 and raises the graphic windows here.
  if (viewer_.shell().viewMode() == 0) viewer_.GraphWindowForm(1)->show();
  viewer_.Arrange();
  viewer_.ColourGraphButtons();
  viewer_.SetTrackBarRange();
  if (viewer_.shell().viewMode() == 0) viewer_.RaiseGraphWindows();
}

void TGSelect::RadioButton2Click() { ShowBandsInGr1(true); }

void TGSelect::RadioButton1Click() { ShowBandsInGr1(false); }

// With GR1 closed this falls back to OK and sets MixedMode after the load. With GR1 open,
// MixedCount becomes the number of open windows for "all", or 1 for "one", and GR1 is rebuilt only
// if that count is non-zero and GR1 holds samples.
void TGSelect::ShowBandsInGr1(bool allOpen) {
  if (!viewer_.GrOpen[1]) {
    SpeedButton1Click();
    viewer_.MixedMode = allOpen ? 1 : 0;
    return;
  }
  hide();
  viewer_.MixedMode = allOpen ? 1 : 0;
  viewer_.MixedCount = allOpen ? viewer_.OpenGraphWindowCount() : 1;
  GraphWindow* gr1 = viewer_.GraphWindowForm(1);
  if (viewer_.MixedCount != 0 && !viewer_.GrSamples[1].empty()) viewer_.SetupGraphWindow(gr1->PaintBox1, gr1->ScrollBar1, 1);
  viewer_.RaiseGraphWindows();
}

void TGSelect::SpeedButton2Click() {
  // Cancel with "One Graphic only" checked forces MixedMode to 0; with "All open Graphics" checked
  // it keeps the mode the radio click set.
  if (RadioButton1->isChecked()) viewer_.MixedMode = 0;
  hide();
}

// The graphic windows GR1 to GR4 as the main form keeps them: which are open and active, their
// buttons' colours, raising and binding them, the main paint box under them, and strip printing.
#include "viewer/ViewerWindowsMainForm.h"

#include "platform/OwnControls.h"
#include "shell/core/Language.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

// Window numbers 1 to 4 map one-to-one onto Form2 to Form5; 0, negative or larger numbers fall to
// nullptr, so every caller below skips such numbers rather than touching a form.
GraphWindow* ViewerWindowsMainForm::GraphWindowForm(int window) const {
  switch (window) {
    case 1: return Form2;
    case 2: return Form3;
    case 3: return Form4;
    case 4: return Form5;
    default: return nullptr;
  }
}

// Scanning downward means that when several windows carry the flag, the highest number wins; only
// a value of exactly 1 counts as active.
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
    // A window's channel letter is the first byte of its sample buffer; an empty buffer reports
    // 'Z', the same letter MarkWindowsEmpty writes over a loaded one.
    windows.letter[n - 1] = GrSamples[n].empty() ? 'Z' : static_cast<char>(GrSamples[n].front());
    windows.open[n - 1] = GrOpen[n] != 0;
    windows.active[n - 1] = GrActive[n] != 0;
  }
  return windows;
}

void ViewerWindowsMainForm::SetActiveWindows(const std::array<bool, 4>& active) {
  // The caller's array is 0-based (active[0] is GR1), while GrActive is indexed by window number.
  for (std::size_t n = 1; n <= 4; ++n) GrActive[n] = active[n - 1] ? 1 : 0;
}

void ViewerWindowsMainForm::HideGraphicWindows() {
  for (int n = 1; n <= 4; ++n) HideGraphicWindow(n);
}

void ViewerWindowsMainForm::HideGraphicWindow(int window) {
  if (GraphWindow* w = GraphWindowForm(window)) w->hide();
}

// Closes windows 1 to last; numbers above 4 find no form and are skipped.
void ViewerWindowsMainForm::CloseGraphicWindows(int last) {
  for (int n = 1; n <= last; ++n)
    if (GraphWindow* w = GraphWindowForm(n)) w->close();
}

void ViewerWindowsMainForm::CloseWindowsForNewStudy() {
  // Playback stops and every scroll position goes back to 0, so the next study starts from its
  // first sample in all windows.
  PlaybackRunning = 0;
  CurScrollPos = 0;
  for (int w = 1; w <= 4; ++w) {
    // The flags are cleared before the forms close, so the button colouring below already sees no
    // open or active window.
    GrOpen[w] = GrActive[w] = 0;
    GrScrollPos[w] = 0;
  }
  CloseGraphicWindows(4);
  ColourGraphButtons();  // no GR button may still mark a window of the study before as open
}

void ViewerWindowsMainForm::MarkWindowsEmpty() {
  // Only the letter byte is overwritten; the samples stay in memory, but windowChannels now
  // reports each loaded window as 'Z'.
  for (int w = 1; w <= 4; ++w)
    if (!GrSamples[w].empty()) GrSamples[w][0] = 'Z';
}

void ViewerWindowsMainForm::HideCoverPicture() {
  mainWindow().Image1->hide();
  mainWindow().Label10->hide();
}

void ViewerWindowsMainForm::SelectGraphWindow(int window) {
  // Afterwards at most one window is active; a number outside 1 to 4 leaves none active, and
  // ActiveGraphWindow then answers GR1.
  for (int n = 1; n <= 4; ++n) GrActive[n] = 0;
  if (window >= 1 && window <= 4) GrActive[window] = 1;
  ColourGraphButtons();
}

// The GR buttons' small caption, and its colour: red for the active window, blue for an open one. The
// colour holds only while a button is enabled: a disabled one stays grey, as the other tools.
void ViewerWindowsMainForm::ColourGraphButtons() {
  // Entry 0 is a placeholder so that buttons[n] belongs to window n.
  QPushButton* buttons[] = {nullptr, mainWindow().BitBtn1, mainWindow().BitBtn2, mainWindow().BitBtn3, mainWindow().BitBtn4};
  for (int n = 1; n <= 4; ++n) {
    // Active is tested first, so a window that is both open and active shows red.
    const QColor colour = GrActive[n] == 1 ? QColor(Qt::red) : GrOpen[n] == 1 ? QColor(Qt::blue) : QColor(Qt::black);
    buttons[n]->setStyleSheet(
        QStringLiteral("QPushButton { padding: 0px; font-size: 7pt; } QPushButton:enabled { color: %1; }").arg(colour.name()));
  }
}

void ViewerWindowsMainForm::BindGraphWindow(int window) {
  GraphWindow* w = GraphWindowForm(window);
  // An invalid window number keeps the previous binding of the CurGr pointers unchanged.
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
    // Only the two speed modes give the graph paint boxes the cross cursor; any other cursor code
    // restores the default.
    if (MainCursorCode == SpeedCursorDecrease || MainCursorCode == SpeedCursorIncrease)
      w->PaintBox1->setCursor(Qt::CrossCursor);
    else
      w->PaintBox1->unsetCursor();
  }
}

void ViewerWindowsMainForm::RaiseGraphWindows() {
  ShowMainCursorOnWindows();
  // Every open window is raised in number order first, and then the active one is raised again so
  // that it ends on top.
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

void ViewerWindowsMainForm::ClearMainPaintBox(int white) {
  // Whatever stood on the paint box goes: the event panel, the apnoea list and its caption, the cover
  // picture and the about panel.
  for (const char* name : {"Panel6", "ListBox2", "Label11", "Panel5"})
    zeph::platform::HideOwnControl(*mainWindow().Window, QString::fromLatin1(name));
  mainWindow().Image1->hide();
  const int top = mainWindow().Bevel1->height() - mainWindow().Bevel1->y();
  // The height is kept at 1 or more, so the box never gets a zero or negative height when the
  // client area is short.
  mainWindow().PaintBox1->setGeometry(0, top, mainWindow().Client->width(), std::max(mainWindow().Client->height() - top, 1));
  auto& canvas = mainWindow().PaintBox1->Canvas;
  // White 1 paints white and 0 paints light grey; any other value keeps the canvas's current brush
  // and pen colours.
  if (white == 1 || white == 0) {
    const QColor colour = white == 1 ? QColor(Qt::white) : QColor(192, 192, 192);
    canvas.brush.color = colour;
    canvas.pen.color = colour;
  }
  canvas.FillRect(QRect(0, 0, mainWindow().PaintBox1->Width(), mainWindow().PaintBox1->Height()));
  mainWindow().PaintBox1->update();
}

bool ViewerWindowsMainForm::LoadGraphWindow(int window) {
  LoadChannelFile(window);
  // A buffer that is still empty after loading counts as a cancel even when the load itself set no
  // cancel, so the caller sees false in both cases.
  if (!LoadCancelled && GrSamples[window].empty()) LoadCancelled = 1;
  return LoadCancelled == 0;
}

void ViewerWindowsMainForm::ReleaseMainPaintBox() {
  LastDiagramKind = 0;
  EnableViewerButtons();
}

bool ViewerWindowsMainForm::ShowHelpInstead(int topic) {
  // Returns true after showing the topic; the calling button handler is then expected to return
  // without doing its own work.
  if (!shell().helpMode()) return false;
  shell().ShowHelpTopic(topic);
  return true;
}

std::vector<StripText> ViewerWindowsMainForm::DrawSignalStrips(zeph::platform::Canvas& canvas, int scrollPos, int window,
                                                               const StripGeometry& geometry) {
  // Form2 is GR1's form; the caption is set only when StripPrintCaption produces one and that form
  // exists.
  if (const auto caption = zeph::viewer::StripPrintCaption(*this, window, LanguageIndex); caption && Form2)
    Form2->setWindowTitle(*caption);
  zeph::viewer::StripContext context{CurrentRenderContext(), {}, ApnoeaMarkerPrinter};
  // Captions go in by window number, entry 0 unused; a window whose form does not exist keeps an
  // empty caption.
  for (int n = 1; n <= 4; ++n)
    if (const GraphWindow* w = GraphWindowForm(n)) context.windowCaptions[std::size_t(n)] = w->windowTitle();
  return zeph::viewer::DrawSignalStrips(*this, canvas, scrollPos, window, geometry, context);
}

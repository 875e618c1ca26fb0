/*
 * Keeps the viewer's state for each of GR1 to GR4 and ties it to loading and drawing. A channel
 * file is chosen by dialog in view mode 0, or by a fixed name in other modes, then checked for
 * folder, size and content. It is stored as the window's sample image and, for recorder kind 1,
 * resampled to the display rate. Drawing goes through SetupGraphWindow, which rebuilds a window
 * and its scroll range, and DrawSignalTrace, which draws at the current position. Both take a
 * render context built from the form's scales, the recorder and the on-line monitor's legend,
 * while ResetViewForNewStudy and ShowStudyAtRate set the speed codes and pixel scales the drawing
 * reads.
 */
#include "viewer/ViewerMainForm.h"

#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "platform/core/SystemErrorText.h"
#include "recorder/formats/ChannelHeader.h"
#include "shell/core/Language.h"
#include "viewer/core/EventRecord.h"
#include "viewer/core/SpeedCodes.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include <cerrno>
#include <optional>

using namespace zeph::viewer;
using zeph::platform::PaintBox;

namespace {

// Taken relative to the program's base folder; channel files are accepted only from here.
const QString WatchFolder = "data/watch";

// A file of data/watch by its name, matched without regard to case.
QString watchFile(const QDir& watch, const QString& name) {
  // An exact-case match is tried first, then the first entry equal to the name ignoring case. With
  // no match, the path of the name as given is returned, so the later open reports the missing
  // file.
  const QStringList found = watch.entryList({name}, QDir::Files | QDir::CaseSensitive);
  if (!found.isEmpty()) return watch.filePath(found.first());
  for (const QString& entry : watch.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return watch.filePath(entry);
  return watch.filePath(name);
}

// Why an open channel file is too long to be read (longer than the longest study at its rate), or
// nothing; checked before a byte of its samples is read.
std::optional<QString> ChannelFileTooLong(QFile& file, int headerLength) {
  // Only two header bytes are peeked, which leaves the read position at the start for the readAll
  // that follows. A shorter file passes here and is left to the content check.
  const QByteArray header = file.peek(2);
  if (header.size() < 2) return std::nullopt;
  const auto rateCode = static_cast<std::uint8_t>(header[zeph::recorder::channel_header::kRateCode]);
  // The limit comes from the file's rate code and the header length. A file even one byte over it
  // is refused with a message giving both sizes, the hour limit and the rate.
  const qint64 largest = zeph::recorder::largestChannelFileSize(rateCode, headerLength);
  if (file.size() <= largest) return std::nullopt;
  return byLanguage("файлът е %1 байта, а изследване от най-много %2 часа при %3 отчета в секунда е до %4 байта.",
                    "the file is %1 bytes; a study of at most %2 hours at %3 samples a second is up to %4 bytes.")
      .arg(QString::number(file.size()), QString::number(zeph::recorder::kLongestStudyHours),
           QString::number(zeph::recorder::channelSampleRate(rateCode)), QString::number(largest));
}

}  // namespace


void ViewerMainForm::ConnectViewerHandlers() {}

void ViewerMainForm::DecodeEventRecord(const std::uint8_t* record) {
  const auto fields = zeph::viewer::DecodeEventRecord(record);
  DecodedEventCode = fields.code;
  DecodedEventValue = fields.value;
}

std::uint8_t ViewerMainForm::UpdatePrintSelections(std::int32_t key, std::int32_t value, std::uint8_t mode) {
  return zeph::viewer::UpdatePrintSelections(PrintSelections, key, value, mode);
}

const PrintSelection& ViewerMainForm::printSelection(int slot) const {
  static const PrintSelection none;
  // Slots 0 through PrintSelectionSlots are accepted; any other slot returns a shared empty
  // selection instead of indexing the array.
  return slot >= 0 && slot <= PrintSelectionSlots ? PrintSelections[static_cast<std::size_t>(slot)] : none;
}

void ViewerMainForm::ClearPrintSelections() { PrintSelections = {}; }

void ViewerMainForm::FilterBuffer(const std::uint8_t* buffer, std::int32_t length, std::uint8_t detect) {
  // A null buffer or a non-positive length is ignored. Otherwise the buffer is filtered with the
  // shared filter state against the current and saved event marks.
  if (!buffer || length <= 0) return;
  zeph::viewer::FilterBuffer(SharedFilter, std::span(buffer, static_cast<std::size_t>(length)), detect,
                             events().eventMarks(), events().savedEventMarks());
}

QWidget* ViewerMainForm::graphWindow(int n) const {
  // GR1..GR4 map to Form2..Form5; any other number gives null, which callers test.
  switch (n) {
    case 1: return Form2;
    case 2: return Form3;
    case 3: return Form4;
    case 4: return Form5;
    default: return nullptr;
  }
}

void ViewerMainForm::LoadChannelFile(int window) {
  if (window < 1 || window > GraphWindowCount) return;
  // The channel filter replaces the dialog filter unless KeepDialogFilter was set for this one
  // call; the flag is cleared at once.
  if (!KeepDialogFilter) OpenDialogFilter = ChannelFileFilter;
  KeepDialogFilter = 0;
  const QDir watch(QDir(shell().baseFolder()).filePath(WatchFolder));

  QString path;
  const int viewMode = shell().viewMode();
  // View mode 0 asks the user. Other modes use the mode's fixed file name in the watch folder, and
  // a mode without one leaves the path empty.
  if (viewMode == 0) {
    zeph::platform::FileDialogRequest request;
    request.caption = "Watch data...";
    request.folder = watch.absolutePath();
    request.filter = OpenDialogFilter;
    path = zeph::platform::dialogs().openFile(request);
  } else if (const QString name = FixedChannelFileName(viewMode); !name.isEmpty()) {
    path = watchFile(watch, name);
  }
  // An empty path, a cancelled dialog included, sets LoadCancelled. The error returns below do not
  // set it, so callers can tell a cancel from a failure.
  if (path.isEmpty()) {
    LoadCancelled = 1;
    return;
  }

  // All windows are hidden first. In view mode 0 the open ones are shown and raised again; other
  // modes keep them hidden and set GR1's speed code instead.
  for (int n = 1; n <= GraphWindowCount; ++n)
    if (QWidget* w = graphWindow(n)) w->hide();
  if (viewMode == 0) {
    for (int n = 1; n <= GraphWindowCount; ++n)
      if (QWidget* w = graphWindow(n); w && GrOpen[n]) {
        w->show();
        w->raise();
      }
  } else {
    GrSpeedCode[1] = SpeedCode2;
  }

  const QString caption = "Watch data...";
  const QFileInfo chosen(path);
  // Files outside the watch folder are refused, even when the dialog was navigated elsewhere.
  if (chosen.absoluteDir() != QDir(watch.absolutePath())) {
    zeph::platform::MessageBoxA("Channel files are opened from the folder " + WatchFolder + " of the program.",
                                caption, zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    zeph::platform::MessageBoxA(byLanguage("Файлът не може да бъде отворен: ", "Cannot open ") + chosen.fileName() +
                                    ": " + zeph::platform::systemErrorText(errno),
                                caption, zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
    return;
  }
  // The size is checked before anything is read, so an oversized file is never loaded into memory;
  // the content check after readAll covers the rest.
  if (const auto tooLong = ChannelFileTooLong(file, HeaderLength(recorder().recorderKind()))) {
    zeph::platform::MessageBoxA(chosen.fileName() + ": " + *tooLong, caption,
                                zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
    return;
  }
  const QByteArray bytes = file.readAll();
  std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  if (const auto problem = ChannelFileProblem(image, HeaderLength(recorder().recorderKind()))) {
    zeph::platform::MessageBoxA(chosen.fileName() + ": " + *problem, caption,
                                zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
    return;
  }
  // The first byte names the channel; it is read before the image is moved into GrSamples.
  const char letter = static_cast<char>(image[0]);
  GrBufferSize[window] = static_cast<std::int32_t>(image.size());
  GrSamples[window] = std::move(image);
  GrScrollPos[window] = 0;
  GrLoaded[window] = 1;
  // For recorder kind 1, every loaded window, the new one included, is resampled before the letter
  // sets captions and menus.
  if (recorder().recorderKind() == 1) ResampleChannels();
  applyChannelLetter(window, letter);
}

void ViewerMainForm::applyChannelLetter(int window, char letter) {
  // An unknown letter changes nothing. A known one sets the window title (GR1 has its own
  // caption), enables the channel's menu items and report check box, and keeps GR1's caption.
  const auto entry = ChannelLetter(letter);
  if (!entry) return;
  if (QWidget* w = graphWindow(window)) w->setWindowTitle(window == 1 ? entry->gr1Caption : entry->caption);
  for (const QString& name : entry->menuItems)
    if (QAction* item = mainWindow().MenuItem(name)) item->setEnabled(true);
  if (!entry->reportCheckBox.isEmpty()) report().EnableReportCheckBox(entry->reportCheckBox);
  if (window == 1) Gr1Caption = entry->gr1Caption;
}

void ViewerMainForm::ResampleChannels() {
  for (int n = 1; n <= GraphWindowCount; ++n) {
    if (!GrLoaded[n]) continue;
    // Only bytes that are both held in the vector and counted by GrBufferSize are resampled, so a
    // larger size never reads past the vector.
    const std::size_t held = std::min<std::size_t>(GrSamples[n].size(), std::max(GrBufferSize[n], 0));
    auto resampled = ResampleChannel(std::span<const std::uint8_t>(GrSamples[n].data(), held), DisplayRate);
    // A channel that cannot be resampled keeps its samples and its rate.
    if (!resampled) continue;
    GrBufferSize[n] = static_cast<std::int32_t>(resampled->size());
    GrSamples[n] = std::move(*resampled);
    std::vector<std::uint8_t>& image = GrSamples[n];
    const char letter = static_cast<char>(image[0]);
    // The channel's rate becomes the display rate. When a detector hook is set, breath detection
    // runs on 'A' in view mode 1 and on 'B' in mode 2, and 'S' channels go through RaiseSo2Floor.
    if (const int at = RateLetterIndex(letter); at >= 0) ChannelRate[static_cast<std::size_t>(at)] = DisplayRate;
    const int viewMode = shell().viewMode();
    if (BreathDetector && letter == 'A' && viewMode == 1) BreathDetector(image, 1);
    if (BreathDetector && letter == 'B' && viewMode == 2) BreathDetector(image, 2);
    if (letter == 'S') RaiseSo2Floor(image);
    // Setting every window's rate positive is what makes resampledRate report the per-channel
    // rates.
    WindowRate.fill(DisplayRate);
  }
}

void ViewerMainForm::EnableViewerButtons() {
  zeph::services::MainWindowControls& f = mainWindow();
  QToolButton* const buttons[] = {f.SpeedButton11, f.SpeedButton12, f.SpeedButton13, f.SpeedButton14, f.SpeedButton6,
                                  f.SpeedButton4,  f.SpeedButton2,  f.SpeedButton3,  f.SpeedButton8};
  // While a diagram is shown, the nine buttons are disabled and speed mode ends. Otherwise they
  // are enabled only once the study is extracted, and are left as they are before that.
  if (LastDiagramKind != 0) {
    for (QToolButton* b : buttons)
      if (b) b->setEnabled(false);
    f.Window->setCursor(Qt::ArrowCursor);
    EndSpeedMode();
  } else if (recorder().studyExtracted()) {
    for (QToolButton* b : buttons)
      if (b) b->setEnabled(true);
  }
}

void ViewerMainForm::ShowStudyAtRate(float rate, int speedCode) {
  CurSpeedCode = speedCode;
  SampleRate = DisplayRate = rate;
  // Pixels per sample from the screen's dots per inch. For example, 96 dpi at 250 samples a second
  // gives 96*25/(25.4*250), about 0.378; every window's base and current scale start at this
  // value.
  const float pixPerSample = static_cast<float>(mainWindow().Window->logicalDpiX() * 25.0 / (25.4 * rate));
  for (int w = 1; w <= GraphWindowCount; ++w) GrBasePixPerSample[w] = GrPixPerSample[w] = pixPerSample;
  CurPixPerSample = pixPerSample;
}

void ViewerMainForm::ResetViewForNewStudy() {
  SpeedOverride = 0;
  const int kind = recorder().recorderKind();
  // Only recorder kinds 1 and 2 reset the speed codes, to 1 and -2 with the matching captions in
  // the main edit; other kinds keep their codes.
  if (kind == 1 || kind == 2) {
    const int code = kind == 1 ? 1 : -2;
    CurSpeedCode = code;
    for (int n = 1; n <= GraphWindowCount; ++n) GrSpeedCode[n] = code;
    mainWindow().Edit1->setText(kind == 1 ? " 25mm/s" : " 50mm/s");
  }
  for (auto* flags : {&GrOpen, &GrActive, &GrPaintReady, &MarkerOn}) flags->fill(0);
  GrLoaded.fill(0);
  LastDiagramKind = 0;
  WindowRate.fill(0);
  CurWindowRate = 0;
  WorkBufferLength = 0;
  GrBufferSize.fill(0);
  // Screen dots per inch divided by 25.4 give dots per millimetre. PixelsPerMm starts at the
  // screen scale, and PrintStripBands swaps it only for the length of a print.
  ScreenPixelsPerMm = shell().screenPixelsPerInch() * 0.0393700787;
  PixelsPerMm = ScreenPixelsPerMm;
  MixedMode = 0;
  MixedCount = 0;
  RenderScratch.fill(0);
  WindowScaleTable.fill(0);
}

// Rebuilt from the live fields on each call, so during a print pass the grid sees the printer
// scale and the PrinterPass flag.
RenderContext ViewerMainForm::CurrentRenderContext() const {
  RenderContext context;
  context.recorderKind = recorder().recorderKind();
  context.sampleRate = SampleRate;
  context.viewMode = shell().viewMode();
  context.apnoeaMarks = ApnoeaMarks;
  context.eventLeadIn = EventLeadIn;
  GridSurface& grid = context.grid;
  grid.pixelsPerMm = PixelsPerMm;
  grid.printerPass = PrinterPass == 1;
  const zeph::services::OnLineGridLegend legend = monitor().onLineGridLegend();
  grid.onLineDisplay = legend.displayActive;
  grid.complexMeasured = legend.measured;
  grid.measures = legend.measures;
  grid.onLineBoxWidth = legend.boxWidth;
  return context;
}

RenderContext ViewerMainForm::BoxRenderContext(const PaintBox& box) const {
  RenderContext context = CurrentRenderContext();
  // Adds the box's device pixel ratio to the shared context.
  context.grid.screenPixels = static_cast<float>(box.devicePixelRatioF());
  return context;
}

void ViewerMainForm::DrawGrid(zeph::platform::Canvas& canvas, const GridArea& area, int mode) {
  zeph::viewer::DrawGrid(canvas, area, mode, CurrentRenderContext().grid);
}

void ViewerMainForm::showGraphCaption(const std::optional<QString>& caption) {
  // A missing caption leaves the title alone; only GR1 (Form2) takes a caption from drawing.
  if (caption && Form2) Form2->setWindowTitle(*caption);
}

void ViewerMainForm::SetupGraphWindow(PaintBox* box, QScrollBar* bar, int n) {
  if (!box || !bar) return;
  // The canvas is resized to the box first, so a resized window is drawn at its full size.
  box->Canvas.resize(box->size());
  const PaintGeometry geometry{0, 0, box->Width(), box->Height()};
  // The bar's state goes in as a model; the core function adjusts range and position, and the new
  // values are copied back below.
  ScrollBarModel model{bar->value(), bar->minimum(), bar->maximum()};
  const auto caption = zeph::viewer::SetupGraphWindow(*this, box->Canvas, geometry, model, n, BoxRenderContext(*box));
  {
    // The window is drawn at the new position already: the bar's change handler must not draw again.
    const QSignalBlocker blocker(bar);
    bar->setRange(model.min, model.max);
    bar->setValue(model.position);
  }
  showGraphCaption(caption);
  box->update();
}

void ViewerMainForm::DrawSignalTrace(PaintBox* box, QScrollBar* bar, TraceMode mode, int n) {
  // Draws at the bar's current value without touching its range; the mode chooses the kind of
  // drawing.
  if (!box || !bar) return;
  const PaintGeometry geometry{0, 0, box->Width(), box->Height()};
  showGraphCaption(
      zeph::viewer::DrawSignalTrace(*this, box->Canvas, geometry, bar->value(), mode, n, BoxRenderContext(*box)));
  box->update();
}

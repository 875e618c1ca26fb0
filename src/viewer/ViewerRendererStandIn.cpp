/*
 * Reads a channel file into a window's sample buffer and draws it as a trace over ECG paper.
 * LoadChannelFile keeps the whole file, header included, in GrSamples[n]; SetupGraphWindow sizes
 * the scroll bar, paints the background and grid, then calls DrawSignalTrace, which draws from the
 * scroll bar's position through TracePass. TracePass draws in NotXor mode, so going over the same
 * samples again removes the trace; GrScrollPos and VisibleSamples remember the last pass for that
 * erase.
 */
#include "viewer/ViewerRendererStandIn.h"

#include "platform/Dialogs.h"
#include "shell/PVNMain.h"
#include "viewer/core/SpeedCodes.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>

#include <cmath>

// Valid only while this object is the ViewerRendererStandIn part of a TForm1.
TForm1& ViewerRendererStandIn::standInForm() { return static_cast<TForm1&>(*this); }

void ViewerRendererStandIn::LoadChannelFile(int n) {
  TForm1& f = standInForm();
  const QString watch = QDir(f.BaseFolder.isEmpty() ? QDir::currentPath() : f.BaseFolder).filePath("data/watch");
  QString name;
  static const char* const kFixed[] = {"", "AFL1.dat", "BRT1.dat", "SAT1.dat", "ECG11.dat"};
  // A view mode outside 0..4 leaves name empty, so the load counts as cancelled.
  if (f.ViewMode == 0) {
    zeph::platform::FileDialogRequest request;
    request.caption = "Watch data...";
    request.folder = watch;
    request.filter = "Data Files (*.dat)|ECG*.DAT;BRT*.DAT;SAT*.DAT;TMP*.DAT;PW*.DAT;AF*.DAT";
    name = zeph::platform::dialogs().openFile(request);
  } else if (f.ViewMode >= 1 && f.ViewMode <= 4) {
    name = QDir(watch).filePath(kFixed[f.ViewMode]);
  }
  if (name.isEmpty()) {
    LoadCancelled = 1;
    return;
  }
  QFile file(name);
  // An unreadable file is reported and returns before GrSamples[n] or any scale is touched.
  if (!file.open(QIODevice::ReadOnly)) {
    zeph::platform::MessageBoxA("Cannot open " + name, "ZEPH", zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
    LoadCancelled = 1;
    return;
  }
  const QByteArray bytes = file.readAll();
  f.GrSamples[n].assign(bytes.begin(), bytes.end());
  // GrBufferSize counts the header bytes too; the drawing routines subtract HeaderLength
  // themselves.
  f.GrBufferSize[n] = static_cast<std::int32_t>(bytes.size());
  GrScrollPos[n] = 0;
  GrLoaded[n] = 1;
  // A second byte of k gives 128 / (k + 1) samples per second, e.g. 3 gives 32. SampleRate is
  // shared, so the last file loaded sets it for every window. A file of one byte keeps the
  // previous rate.
  if (bytes.size() > 1) SampleRate = 128.0f / (static_cast<std::uint8_t>(bytes[1]) + 1);
  WindowRate[n] = SampleRate;
  // All five base scales follow the new rate, not only window n's.
  for (float& base : GrBasePixPerSample) base = zeph::viewer::BasePixelsPerSample(96.0, SampleRate);
  // An empty file takes 'Z', which matches neither letter, so its title is left alone.
  const char letter = bytes.isEmpty() ? 'Z' : bytes[0];
  const QString caption = letter == 'E' || letter == 'C' ? "ECG Graphic" : QString();
  if (!caption.isEmpty()) {
    f.GraphWindowForm(n)->setWindowTitle(caption);
    if (n == 1) Gr1Caption = caption;
  }
}

void ViewerRendererStandIn::EnableViewerButtons() {}

// Lines every 5 mm. At the default 96/25.4 pixels per mm that is about 18.9 px. The first line is
// one step in, and horizontal lines count up from the area's bottom. The mode argument is not
// used.
void ViewerRendererStandIn::DrawGrid(zeph::platform::Canvas& canvas, int top, int width, int height, int) {
  canvas.pen = {QColor(198, 236, 255), 1, zeph::platform::PenStyle::Solid, zeph::platform::PenMode::Copy};
  const float step = PixelsPerMm * 5.0f;
  for (float x = step; x < width; x += step) {
    canvas.MoveTo(int(x), top);
    canvas.LineTo(int(x), top + height);
  }
  for (float y = step; y < height; y += step) {
    canvas.MoveTo(0, top + height - int(y));
    canvas.LineTo(width, top + height - int(y));
  }
}

void ViewerRendererStandIn::SetupGraphWindow(zeph::platform::PaintBox* box, QScrollBar* bar, int n) {
  TForm1& f = standInForm();
  const float px = zeph::viewer::PixelsPerSample(GrBasePixPerSample[n], f.GrSpeedCode[n]);
  if (!(px > 0.0f)) return;
  // The scroll maximum stops half a screen before the buffer's end. A 10000-byte buffer, an 800-px
  // box and 0.5 px per sample give 10000 − 800 = 9200. A buffer shorter than that uses the box
  // width.
  const double m = f.GrBufferSize[n] - box->Width() / (2.0 * px);
  const int max = m >= 0 ? int(m) : box->Width();
  // Blocked so that setting range and value emits no valueChanged to connected handlers.
  bar->blockSignals(true);
  bar->setRange(0, max);
  bar->setValue(int(GrScrollPos[n]));
  bar->blockSignals(false);
  VisibleSamples[n] = int(box->Width() / px);
  // Order matters: the trace is drawn NotXor over the finished grid.
  box->Canvas.Clear(QColor(253, 255, 255));
  DrawGrid(box->Canvas, 0, box->Width(), box->Height(), n);
  box->Canvas.pen.color = f.TraceColors[n];
  DrawSignalTrace(box, bar, 0, n);
}

void ViewerRendererStandIn::TracePass(zeph::platform::PaintBox* box, int n, std::uint32_t from, int count) {
  TForm1& f = standInForm();
  const auto& samples = f.GrSamples[n];
  const int header = HeaderLength();
  const int length = f.GrBufferSize[n] - header;
  const int h = box->Height();
  // Maps a byte of 0 to the bottom and 255 to the top. With h = 200, a sample of 128 lands at 200
  // − 25600/255 = 100.
  const auto y = [&](std::uint32_t i) { return h - samples[header + i] * h / 255; };
  auto& canvas = box->Canvas;
  canvas.pen.mode = zeph::platform::PenMode::NotXor;
  float x = 0.0f;
  if (count <= 0 || int(from) >= length) return;
  // Sample from + j is drawn at x = (j + 1) × CurPixPerSample, so the first segment is level.
  canvas.MoveTo(0, y(from));
  for (int j = 0; j < count && int(from) + j < length; ++j) {
    x += CurPixPerSample;
    canvas.LineTo(int(x), y(from + j));
  }
}

void ViewerRendererStandIn::DrawSignalTrace(zeph::platform::PaintBox* box, QScrollBar* bar, int erase, int n) {
  TForm1& f = standInForm();
  const int length = f.GrBufferSize[n] - HeaderLength();
  // The old position is kept in CurScrollPos so that the erase pass covers exactly what was drawn
  // last.
  CurScrollPos = GrScrollPos[n];
  CurPixPerSample = zeph::viewer::PixelsPerSample(GrBasePixPerSample[n], f.GrSpeedCode[n]);
  GrPixPerSample[n] = CurPixPerSample;
  if (!(CurPixPerSample > 0.0f) || length <= 0) return;
  const int p = bar->value();
  // Draws the rest of the data when it fits on screen, else a full screen. With length 1000, px 2
  // and width 400: at p = 900, 100 × 2 = 200 < 400 gives 100; at p = 0 it gives 400 / 2 = 200.
  const int count = box->Width() > (length - p) * CurPixPerSample ? length - p : int(box->Width() / CurPixPerSample);
  if (erase) TracePass(box, n, CurScrollPos, VisibleSamples[n]);
  // A negative scroll value is clamped to 0.
  GrScrollPos[n] = std::uint32_t(std::max(p, 0));
  TracePass(box, n, GrScrollPos[n], count);
  VisibleSamples[n] = count;
  box->update();
}

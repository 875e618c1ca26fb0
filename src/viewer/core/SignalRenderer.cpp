#include "viewer/core/SignalRenderer.h"

#include "viewer/core/ChannelFiles.h"
#include "viewer/core/EcgGain.h"
#include "viewer/core/Markers.h"
#include "viewer/core/SpeedCodes.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zeph::viewer {

using platform::Canvas;
using platform::PenMode;
using platform::PenStyle;

namespace {

// Sample units span a band: 255 units (× 1000 for integer arithmetic), SO2 45 units above 60 %.
constexpr int FullScale = 255000;
constexpr int So2Scale = 45000;
constexpr int So2Floor = 60;

struct Band {
  std::span<const std::uint8_t> samples;  // after the header
  char letter = 0;
  int bottom = 0;
  int height = 0;
  BandPart part;  // the part kept for the trace: the whole band, or in the mixed view the part between
                  // the band's caption line and its time line
  int traceBottom = 0;  // the row of the lowest level: the part's bottom, or that of an ECG trace
                        // drawn at the view's one ECG gain, centred in the part
  int scale = 0;  // sample units × 1000 per pixel
  int floor = 0;
  QString caption;  // written in the mixed view when not empty
  std::array<int, 256> rows{};  // the row of each sample value

  int levelRow(int level) const { return traceBottom - (level - floor) * 1000 / scale; }
  // Once bottom, scale and floor are set (scale above 0).
  void tabulateRows() {
    for (int v = 0; v < 256; ++v) rows[static_cast<std::size_t>(v)] = levelRow(v);
  }
};

struct PassFrame {
  int left = 0;
  int width = 0;
  float px = 0;
  double sampleRate = 0;
  int startHour = 0, startMinute = 0;
  bool apnoeaView = false;
  std::span<const std::int32_t> apnoeaMarks;
  double markStep = 1;  // samples of the band per entry of the apnoea marks (kept at the study's rate)
  int eventLeadIn = 0;
  bool apnoeaArrow = false;
  QColor traceColor;
};

int fontPointSize(const Canvas& c) {
  const int pixels = c.font.pixelSize();
  return pixels > 0 ? static_cast<int>(std::lround(pixels * 72.0 / 96.0)) : c.font.pointSize();
}

// The dotted lines of 60 to 100 % of an SO2 band, flipped with the trace.
void percentageGrid(Canvas& c, const PassFrame& f, const Band& b) {
  for (int level = So2Floor; level <= 100; level += 10) {
    c.pen.color = Qt::darkGreen;
    c.pen.style = PenStyle::Dot;
    const int y = b.levelRow(level);
    c.MoveTo(f.left, y);
    c.LineTo(f.width, y);
  }
  c.pen.color = f.traceColor;
  c.pen.style = PenStyle::Solid;
}

// Their labels at the right, written over the finished trace with no ground, so that the trace keeps
// every pixel under them (a letter's own pixels take the letter's colour); where the lines lie closer
// than a text line, the labels of 70 and 90 % stand in a second column left of the others.
void percentageLabels(Canvas& c, const PassFrame& f, const Band& b) {
  const QFontMetrics fm(c.font);
  const bool staggered = b.levelRow(So2Floor) - b.levelRow(So2Floor + 10) < fm.height();
  const int secondColumn = fm.horizontalAdvance(QStringLiteral("100%")) + fm.height() / 2;
  const platform::Brush ground = c.brush;
  c.brush.style = platform::BrushStyle::Clear;
  for (int level = So2Floor; level <= 100; level += 10) {
    const int x = f.left + f.width - 5 * fontPointSize(c) - (staggered && level % 20 == 10 ? secondColumn : 0);
    c.TextOut(x, b.levelRow(level), QString::number(level) + "%");
  }
  c.brush = ground;
}

// An event's start or end: a red dotted line over the trace's part of the band (in the mixed view clear
// of its caption line and time line), at the event's lead-in in GR1 with an arrow.
void apnoeaMark(Canvas& c, const PassFrame& f, const Band& b, float x, std::int64_t j, int lastY) {
  if (b.part.height <= 0) return;
  const int unitsPerPixel = FullScale / b.part.height;
  if (unitsPerPixel == 0) return;
  const int h2 = FullScale / unitsPerPixel;
  const QColor saved = c.pen.color;
  const int xi = static_cast<int>(x);
  c.pen.color = Qt::red;
  if (f.apnoeaArrow && j == f.eventLeadIn) {
    const int ya = b.part.bottom - h2 / 2;
    c.MoveTo(xi + 1, ya);
    c.LineTo(xi + 10, ya);
    c.LineTo(xi + 7, ya + 3);
    c.MoveTo(xi + 10, ya);
    c.LineTo(xi + 7, ya - 3);
  }
  c.pen.style = PenStyle::Dot;
  c.MoveTo(xi, b.part.bottom);
  c.LineTo(xi, b.part.bottom - h2);
  c.pen.style = PenStyle::Solid;
  c.pen.color = saved;
  c.MoveTo(xi, lastY);
}

// Where a pass has got to: the pen's x, the y of the last sample, and for px <= 1 the column being
// collected (the span of its rows, which starts at the last sample before it, and the share of a pixel
// collected).
struct PassWalk {
  float x = 0;
  int lastY = 0;
  int colTop = 0, colBottom = 0;
  float accumulator = 0;
};

// A whole pixel collected: the column as one vertical line one pixel on, from the last sample before
// it over the rows of its own samples, both ends drawn, so that it joins the column before and reaches
// its highest and lowest sample. y is the row of its last sample.
void drawColumn(Canvas& c, PassWalk& w, int y) {
  w.x = w.x + 1;
  c.MoveTo(static_cast<int>(w.x), w.colTop);
  c.LineTo(static_cast<int>(w.x), w.colBottom + 1);
  w.colTop = w.colBottom = y;
}

// The next sample, at row y: a line segment when a sample spans more than a pixel, otherwise into the
// current column, which is drawn once a whole pixel has been collected.
void walkTo(Canvas& c, float px, PassWalk& w, int y) {
  if (px > 1) {
    w.x = w.x + px;
    c.LineTo(static_cast<int>(w.x), y);
  } else {
    w.colBottom = std::max(w.colBottom, y);
    w.colTop = std::min(w.colTop, y);
    w.accumulator += px;
    if (w.accumulator > 1.0f) {
      drawColumn(c, w, y);
      w.accumulator -= 1.0f;
    }
  }
  w.lastY = y;
}

// Where the columns of a pass end at a scale of px <= 1 pixels per sample: column i takes the samples
// after the last one of column i - 1 up to sample ends[i]. Every pass collects its share of a pixel
// from 0, so the ends depend on the scale alone; they are worked out once and kept for the next pass.
const std::vector<std::int64_t>& columnEnds(float px, std::int64_t samples) {
  struct Scale {
    float px;
    std::vector<std::int64_t> ends;
    std::int64_t reached;  // samples collected so far, and the share of a pixel left over
    float accumulator;
  };
  thread_local std::vector<Scale> scales;
  auto scale = std::find_if(scales.begin(), scales.end(), [px](const Scale& s) { return s.px == px; });
  if (scale == scales.end()) {
    if (scales.size() >= 8) scales.erase(scales.begin());
    scales.push_back({px, {}, 0, 0.0f});
    scale = scales.end() - 1;
  }
  for (; scale->reached < samples; ++scale->reached) {
    scale->accumulator += px;
    if (scale->accumulator > 1.0f) {
      scale->ends.push_back(scale->reached);
      scale->accumulator -= 1.0f;
    }
  }
  return scale->ends;
}

// The columns of samples 0 .. k - 1 at px <= 1: each is the span of its samples' rows, which the
// rows of its smallest and largest sample give (a larger sample never lies lower).
void drawColumns(Canvas& c, float px, const Band& b, const std::uint8_t* samples, std::int64_t k, PassWalk& w) {
  std::int64_t first = 0;
  for (const std::int64_t last : columnEnds(px, k)) {
    if (last >= k) break;
    std::uint8_t low = 255, high = 0;
    for (std::int64_t j = first; j <= last; ++j) {
      low = std::min(low, samples[j]);
      high = std::max(high, samples[j]);
    }
    w.colBottom = std::max(w.colBottom, b.rows[low]);
    w.colTop = std::min(w.colTop, b.rows[high]);
    drawColumn(c, w, b.rows[samples[last]]);
    first = last + 1;
  }
}

// The band's caption in the mixed view, the SO2 percentages and the time label, written once the
// first sample is drawn; the pen goes back to the trace.
void passTexts(Canvas& c, const PassFrame& f, const Band& b, std::int64_t p0, const PassWalk& w) {
  if (!b.caption.isEmpty()) {
    c.fontColor = Qt::blue;
    c.TextOut(10, b.bottom - b.height + MixedCaptionInset, b.caption);
    c.fontColor = Qt::black;
  }
  if (b.letter == 'S') percentageGrid(c, f, b);
  c.TextOut(TimeLabelX, b.bottom - TimeLabelRise,
            TimeLabel(static_cast<std::uint32_t>(p0), f.sampleRate, f.startHour, f.startMinute));
  c.MoveTo(static_cast<int>(w.x), w.lastY);
}

// The entry of the apnoea marks that sample `sample` of the band falls in.
std::int64_t markEntry(const PassFrame& f, std::int64_t sample) {
  return f.markStep == 1 ? sample : static_cast<std::int64_t>(std::floor(double(sample) / f.markStep));
}

// Whether the apnoea view marks an event's start or end among samples p0 .. p0 + k - 1.
bool apnoeaMarkAmong(const PassFrame& f, std::int64_t p0, std::int64_t k) {
  if (!f.apnoeaView) return false;
  const auto marks = static_cast<std::int64_t>(f.apnoeaMarks.size());
  const std::int64_t from = std::clamp<std::int64_t>(markEntry(f, p0), 0, marks);
  const std::int64_t to = std::clamp<std::int64_t>(markEntry(f, p0 + k - 1) + 1, from, marks);
  return std::find(f.apnoeaMarks.begin() + from, f.apnoeaMarks.begin() + to, 1) != f.apnoeaMarks.begin() + to;
}

// The lines of one pass make one stroke of the canvas: where they meet or overlap (the up- and
// down-stroke of a narrow R peak, a mark crossing the trace) the pixel is flipped once, not cancelled.
class PassStroke {
 public:
  explicit PassStroke(Canvas& c) : c_(c) { c_.BeginStroke(); }
  ~PassStroke() { c_.EndStroke(); }
  PassStroke(const PassStroke&) = delete;
  PassStroke& operator=(const PassStroke&) = delete;

 private:
  Canvas& c_;
};

// One pass over samples p0 .. p0 + k - 1 of the band, flipping each pixel it covers once. The erase
// pass and the draw pass are this same routine, so drawing the same samples twice leaves nothing.
// Samples outside the channel are not read.
void strokePass(Canvas& c, const PassFrame& f, const Band& b, std::int64_t p0, std::int64_t k);

void drawPass(Canvas& c, const PassFrame& f, const Band& b, std::int64_t p0, std::int64_t k) {
  const auto n = static_cast<std::int64_t>(b.samples.size());
  if (k <= 0 || p0 < 0 || p0 >= n) return;
  strokePass(c, f, b, p0, std::min(k, n - p0));
  if (b.letter == 'S' && k > 1) percentageLabels(c, f, b);
}

// The pass's lines as one stroke of the canvas, over samples that lie in the channel.
void strokePass(Canvas& c, const PassFrame& f, const Band& b, std::int64_t p0, std::int64_t k) {
  const PassStroke stroke(c);
  const std::uint8_t* samples = b.samples.data() + p0;
  const std::int64_t apnoeaMarks = f.apnoeaView ? static_cast<std::int64_t>(f.apnoeaMarks.size()) : 0;
  PassWalk w;
  w.x = static_cast<float>(f.left);
  w.lastY = b.rows[samples[0]];
  c.MoveTo(f.left, w.lastY);
  w.colTop = w.colBottom = w.lastY;
  if (f.px <= 1 && !apnoeaMarkAmong(f, p0, k)) {
    // Column by column: no column ends at the first sample, so the texts come before every column.
    if (k > 1) passTexts(c, f, b, p0, w);
    drawColumns(c, f.px, b, samples, k, w);
    return;
  }
  // A mark stands at the first sample of the band that falls in its entry.
  const std::int64_t firstEntry = markEntry(f, p0);
  for (std::int64_t j = 0; j < k; ++j) {
    if (j == 1) passTexts(c, f, b, p0, w);
    walkTo(c, f.px, w, b.rows[samples[j]]);
    const std::int64_t entry = markEntry(f, p0 + j);
    if (j > 0 && entry == markEntry(f, p0 + j - 1)) continue;
    if (entry >= 0 && entry < apnoeaMarks && f.apnoeaMarks[static_cast<std::size_t>(entry)] == 1)
      apnoeaMark(c, f, b, w.x, entry - firstEntry, w.lastY);
  }
}

struct LetterStyle {
  QString caption;
  QColor color;
};

std::optional<LetterStyle> mixedStyle(char letter) {
  switch (letter) {
    case 'A': return LetterStyle{"Air Flow Graphic", Qt::blue};
    case 'B': return LetterStyle{"Respiratory Graphic", Qt::magenta};
    case 'C': return LetterStyle{"Ch 2", Qt::blue};
    case 'E': return LetterStyle{"Ch 1", QColor(0, 128, 192)};
    case 'P': return LetterStyle{"PW Graphic", QColor(128, 0, 128)};
    case 'S': return LetterStyle{"SO2 Graphic", Qt::black};
    case 'T': return LetterStyle{"Temp Graphic", QColor(128, 0, 0)};
    default: return std::nullopt;
  }
}


// The 1 mV step of the mixed view in its top band's caption line, after the caption, standing on the
// line's foot a little above the trace's part, at the view's ECG scale; drawn in copy mode like the grid.
void millivoltStep(Canvas& c, const Band& b, const GridSurface& grid, int ecgScale) {
  const int height = MillivoltStepHeight(ecgScale);
  if (b.part.height <= 0 || height <= 0) return;
  const int firstStrongLine = static_cast<int>(5 * grid.pixelsPerMm);
  const int afterCaption = b.caption.isEmpty() ? 0 : 10 + c.TextWidth(b.caption) + QFontMetrics(c.font).height() / 2;
  const platform::Pen saved = c.pen;
  const QColor savedFont = c.fontColor;
  c.pen = {Qt::blue, 1, PenStyle::Solid, PenMode::Copy};
  c.fontColor = Qt::blue;
  DrawMillivoltStep(c, std::max(firstStrongLine, afterCaption), b.part.bottom - b.part.height - MixedCaptionInset, height);
  c.pen = saved;
  c.fontColor = savedFont;
}

bool isWindow(int n) { return n >= 1 && n <= GraphWindowCount; }

char letterOf(const std::vector<std::uint8_t>& image) { return image.empty() ? 0 : static_cast<char>(image[0]); }

// The part each band keeps for its trace (band 0 at the bottom) and the scale every ECG band is drawn at.
struct BandLayout {
  std::vector<BandPart> parts;
  int ecgScale = 0;
};

// The bands of `windows` stacked in the box (one band filling it outside the mixed view); GR1's mixed
// view keeps lines for its texts, its top band's caption line holding the 1 mV step, and draws every
// ECG band at the gain of that step.
BandLayout layBands(const GraphViewState& v, const std::vector<int>& windows, const PaintGeometry& box,
                    bool mixedView, int textHeight, float screenPixels) {
  const int bands = static_cast<int>(windows.size());
  const int bandHeight = bands > 1 ? box.height / bands : box.height;
  BandLayout layout;
  std::vector<GainBand> gains;
  for (int i = 0; i < bands; ++i) {
    const bool topBand = i == bands - 1;
    const MixedLines lines = mixedView ? MixedBandLines(textHeight, bandHeight, topBand) : MixedLines{};
    const int bottom = bands > 1 ? box.top + (bands - i) * bandHeight : box.height;
    const BandPart part{bottom - lines.below, bandHeight - lines.above - lines.below};
    layout.parts.push_back(part);
    const int w = windows[static_cast<std::size_t>(i)];
    gains.push_back({part, IsEcgChannel(letterOf(v.GrSamples[w])), mixedView && topBand});
  }
  const int ecgHeight = SharedEcgHeight(gains);
  layout.ecgScale = EcgScale(ecgHeight, screenPixels);
  return layout;
}

// The band's scale and the row of its lowest level: an ECG band at the view's ECG scale, centred in its
// part; any other band spanning its part (SO2 from 60 %).
void scaleBand(Band& b, const BandLayout& layout) {
  if (IsEcgChannel(b.letter) && layout.ecgScale > 0) {
    b.scale = layout.ecgScale;
    b.traceBottom = CentredTrace(b.part, FullScale / layout.ecgScale).bottom;
    return;
  }
  b.scale = b.part.height > 0 ? (b.letter == 'S' ? So2Scale : FullScale) / b.part.height : 0;
  b.traceBottom = b.part.bottom;
}

std::vector<int> openWindows(const GraphViewState& view) {
  std::vector<int> open;
  for (int w = 1; w <= GraphWindowCount; ++w)
    if (view.GrOpen[w]) open.push_back(w);
  return open;
}

}  // namespace

MixedLines MixedBandLines(int textHeight, int bandHeight, bool millivoltStep) {
  MixedLines lines{textHeight + 2 * MixedCaptionInset, TimeLabelRise + 1};
  if (millivoltStep) {
    // The step is 1 mV, 53.5 of the 255 units the trace's part spans (and one pixel), with an inset
    // above and below it.
    const int room = bandHeight - lines.below - 2 * MixedCaptionInset - 1;
    const int trace = room * 2550 / (2550 + 535);
    lines.above = std::max(lines.above, bandHeight - lines.below - trace);
  }
  // The trace keeps at least a third of the band.
  lines.above = std::max(0, std::min(lines.above, bandHeight - lines.below - bandHeight / 3));
  return lines;
}

QString TimeLabel(std::uint32_t p0, double sampleRate, int startHour, int startMinute) {
  std::int64_t seconds = sampleRate > 0 ? static_cast<std::int64_t>(p0 / sampleRate) : 0;
  std::int64_t minute = startMinute, hour = startHour;
  if (seconds > 59) {
    minute += seconds / 60;
    seconds %= 60;
  }
  if (minute > 59) {
    hour += minute / 60;
    minute %= 60;
  }
  hour %= 24;
  return QString("%1:%2:%3  ").arg(hour).arg(minute, 2, 10, QChar('0')).arg(seconds, 2, 10, QChar('0'));
}

std::optional<QString> DrawSignalTrace(GraphViewState& v, Canvas& c, const PaintGeometry& box, int barPosition,
                                       TraceMode mode, int n, const RenderContext& context) {
  if (!isWindow(n)) return std::nullopt;
  std::optional<QString> caption;
  if (v.MixedMode == 0) caption = v.Gr1Caption;

  // A single view always draws one band; the mixed view at most one band per open window.
  const std::vector<int> open = openWindows(v);
  const int bandCount = std::min<int>(std::max(v.MixedCount, 0), static_cast<int>(open.size()));
  const bool mixed = v.MixedMode == 1 && n == 1 && bandCount > 1;
  const int bands = mixed ? bandCount : 1;
  const int bandHeight = mixed ? box.height / bands : box.height;
  if (mixed) caption = MixedCaption;
  // GR1's mixed view keeps lines for its texts; the top band's line holds the 1 mV step.
  const bool mixedView = v.MixedMode == 1 && n == 1;
  const std::vector<int> windows = mixed ? std::vector<int>(open.begin(), open.begin() + bands) : std::vector<int>{n};
  const BandLayout layout =
      layBands(v, windows, box, mixedView, QFontMetrics(c.font).height(), context.grid.screenPixels);

  const int header = HeaderLength(context.recorderKind);
  QString bandCaption;
  QColor bandColor = v.TraceColors[n];
  for (int i = 0; i < bands; ++i) {
    const int w = windows[static_cast<std::size_t>(i)];
    const std::vector<std::uint8_t>& image = v.GrSamples[w];
    const auto stored = static_cast<std::int64_t>(std::clamp<std::int64_t>(v.GrBufferSize[w], 0, image.size()));
    const std::int64_t length = std::max<std::int64_t>(stored - header, 0);
    v.WorkBuffer = length > 0 ? image.data() + header : nullptr;
    v.WorkBufferLength = static_cast<std::int32_t>(length);

    // Every band keeps its channel's own time scale; in the mixed view a band whose channel is faster
    // or slower than GR1's starts at the same moment as GR1's, and the window's scales stay GR1's.
    const int posWindow = mixed ? 1 : n;
    const double ratio = StudySampleRatio(image, static_cast<float>(context.sampleRate));
    const double leadRatio = StudySampleRatio(v.GrSamples[posWindow], static_cast<float>(context.sampleRate));
    v.CurScrollPos = v.GrScrollPos[posWindow];
    v.CurSpeedCode = v.GrSpeedCode[posWindow];
    const float px = static_cast<float>(PixelsPerSample(v.GrBasePixPerSample[w], v.CurSpeedCode) / ratio);
    v.CurPixPerSample = static_cast<float>(px * ratio / leadRatio);
    v.GrPixPerSample[posWindow] = v.CurPixPerSample;

    if (image.size() > static_cast<std::size_t>(zeph::recorder::channel_header::kMinute)) {
      namespace h = zeph::recorder::channel_header;
      auto field = [&](int at) { return HeaderClockField(image[at], context.recorderKind); };
      v.RecordStartHour = field(h::kHour);
      v.RecordStartMinute = field(h::kMinute);
      v.RecordStartDay = field(h::kDay);
      v.RecordStartMonth = field(h::kMonth);
    }
    const char letter = letterOf(image);
    if (mixed) {
      if (const auto style = mixedStyle(letter)) {
        bandCaption = style->caption;
        bandColor = style->color;
      }
      c.pen.color = bandColor;
    }
    c.pen.style = PenStyle::Solid;
    c.pen.width = 1;

    Band band;
    band.samples = std::span<const std::uint8_t>(v.WorkBuffer, static_cast<std::size_t>(length));
    band.letter = letter;
    band.height = bandHeight;
    band.bottom = mixed ? box.top + (bands - i) * bandHeight : box.height;
    band.part = layout.parts[static_cast<std::size_t>(i)];
    scaleBand(band, layout);
    band.floor = letter == 'S' ? So2Floor : 0;
    if (band.scale > 0) band.tabulateRows();
    if (mixedView) band.caption = bandCaption;
    if (mixedView && i == bands - 1) millivoltStep(c, band, context.grid, layout.ecgScale);

    PassFrame frame;
    frame.left = box.left;
    frame.width = box.width;
    frame.px = px;
    frame.sampleRate = ChannelClockRate(image, context.sampleRate);
    frame.startHour = v.RecordStartHour;
    frame.startMinute = v.RecordStartMinute;
    frame.apnoeaView = context.viewMode == ApnoeaViewMode;
    frame.apnoeaMarks = context.apnoeaMarks;
    frame.markStep = ratio;
    frame.eventLeadIn = context.eventLeadIn;
    frame.apnoeaArrow = n == 1;
    frame.traceColor = c.pen.color;

    const std::int64_t p = SameMoment(std::max(barPosition, 0), leadRatio, ratio);
    const std::int64_t erasedFrom = SameMoment(v.CurScrollPos, leadRatio, ratio);
    std::int64_t count = 0;
    if (px > 0) {
      if (box.width > static_cast<double>(length - p) * px) count = length - p;
      else count = static_cast<std::int64_t>(box.width / px);
    }
    count = std::max<std::int64_t>(count, 0);
    const bool drawable = band.scale > 0;

    if (mode == TraceMode::EraseFirst && drawable)
      drawPass(c, frame, band, erasedFrom, mixed ? v.RenderScratch[w] : v.VisibleSamples[n]);
    if (n != 1 || !mixed || i == bands - 1) v.GrScrollPos[n] = static_cast<std::uint32_t>(std::max(barPosition, 0));
    if (drawable) drawPass(c, frame, band, p, count);
    else count = 0;

    v.VisibleSamples[n] = static_cast<std::int32_t>(count);
    if (mixed) v.RenderScratch[w] = static_cast<std::int32_t>(count);
    c.pen.width = 1;
  }
  return caption;
}

std::optional<QString> SetupGraphWindow(GraphViewState& v, Canvas& c, const PaintGeometry& box, ScrollBarModel& bar,
                                        int n, const RenderContext& context) {
  if (!isWindow(n)) return std::nullopt;
  float base = v.GrBasePixPerSample[n];
  for (int w = 1; w <= GraphWindowCount; ++w)
    if (v.GrOpen[w]) base = v.GrBasePixPerSample[w];
  // The window's own channel sets its time scale (a channel faster than the study's is drawn finer).
  const float px = static_cast<float>(PixelsPerSample(base, v.GrSpeedCode[n]) /
                                      StudySampleRatio(v.GrSamples[n], static_cast<float>(context.sampleRate)));

  // The end of the data can be scrolled to the middle of the window.
  const std::int64_t samples = std::max<std::int64_t>(v.GrBufferSize[n] - HeaderLength(context.recorderKind), 0);
  int maximum = box.width;
  if (px > 0) {
    const double m = static_cast<double>(samples) - box.width / (2.0 * px);
    if (m >= 0) maximum = static_cast<int>(std::min(m, 2147483647.0));
  }
  bar.min = 0;
  bar.max = std::max(maximum, 0);
  bar.position = static_cast<int>(std::min<std::int64_t>(v.GrScrollPos[n], bar.max));

  v.VisibleSamples[n] = px > 0 ? static_cast<std::int32_t>(box.width / px) : 0;

  c.pen.mode = PenMode::White;
  c.Rectangle(box.left, box.top, box.width, box.height);
  c.pen.mode = PenMode::NotXor;
  GridSurface grid = context.grid;
  grid.calibrationStep = !(v.MixedMode == 1 && n == 1);  // the mixed view draws it in its top band
  DrawGrid(c, GridArea{box.top, box.width, box.height}, n, grid);
  c.pen.color = v.TraceColors[n];
  return DrawSignalTrace(v, c, box, bar.position, TraceMode::Draw, n, context);
}

}  // namespace zeph::viewer

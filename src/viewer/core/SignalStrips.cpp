#include "viewer/core/SignalStrips.h"

#include "recorder/formats/ChannelHeader.h"
#include "viewer/core/ChannelFiles.h"
#include "viewer/core/EcgGain.h"
#include "viewer/core/EcgGrid.h"
#include "viewer/core/Markers.h"
#include "viewer/core/SpeedSteps.h"
#include "viewer/core/StripPrintLayout.h"

#include <cmath>

namespace zeph::viewer {
namespace {

using platform::Canvas;
using platform::Pen;
using platform::PenMode;
using platform::PenStyle;

Pen SolidPen(QColor colour, int width) { return {colour, width, PenStyle::Solid, PenMode::Copy}; }

// Band captions of a mixed print by channel letter; another letter keeps the caption before it.
QString MixedPrintCaption(char letter, const QString& previous) {
  switch (letter) {
    case 'A': return "Air Flow Graphic";
    case 'B': return "Respiratory Graphic";
    case 'C': return "ECG2 Graphic";
    case 'D': return "EEG3 Graphic";
    case 'E': return "ECG1 Graphic";
    case 'F': return "EEG1 Graphic";
    case 'J': return "EEG2 Graphic";
    case 'P': return "PWIRed Graphic";
    case 'S': return "SO2 Graphic";
    case 'T': return "Temp Graphic";
    case 'V': return "Voice Graphic";
    case 'W': return "PWRed Graphic";
    default: return previous;
  }
}

bool IsMixedPrint(const GraphViewState& view, int window) {
  return window == 1 && view.MixedMode == 1 && view.MixedCount > 1;
}

// The windows whose channels make the bands: the open windows in window order for a mixed print.
std::vector<int> BandWindows(const GraphViewState& view, int window) {
  if (!IsMixedPrint(view, window)) return {window};
  std::vector<int> windows;
  for (int n = 1; n <= GraphWindowCount && int(windows.size()) < view.MixedCount; ++n)
    if (view.GrOpen[n]) windows.push_back(n);
  return windows;
}

// One band as it is printed: its window, channel, scale and page.
struct BandPrint {
  std::size_t index = 0;
  int window = 1;
  StripBand band;
  StripBand part;   // the part of the band kept for the trace
  StripBand trace;  // the part the trace is scaled into: an ECG trace at the strip's one ECG gain,
                    // centred in its part; any other the part itself
  StripScale scale;
  char letter = 0;
  const std::uint8_t* samples = nullptr;
  int length = 0;
  int speedCode = 1;
  float dots = 0;
  int perPage = 0;
  float clockRate = 0;  // samples per second the time labels count
  int start = 0;        // the band's first sample: the strip's start moment in its own channel
  double markStep = 1;  // samples of the band per entry of the apnoea marks (kept at the study's rate)
};

class StripPrinter {
 public:
  StripPrinter(GraphViewState& view, Canvas& canvas, const StripGeometry& g, const StripContext& context, int window)
      : view_(view), canvas_(canvas), g_(g), context_(context), window_(window),
        mixed_(IsMixedPrint(view, window)), header_(HeaderLength(context.render.recorderKind)) {}

  std::vector<StripText> Print(int scrollPos) {
    canvas_.pen.color = Qt::black;
    canvas_.pen.mode = PenMode::Copy;
    canvas_.brush.style = platform::BrushStyle::Clear;
    fontHeight_ = canvas_.TextHeight("0");
    const std::vector<int> windows = BandWindows(view_, window_);
    bands_ = StripBands(g_.top, g_.bandHeight, int(windows.size()));
    ecgHeight_ = SharedEcgHeight(GainBands(windows));
    for (std::size_t i = 0; i < windows.size(); ++i) PrintBand(i, windows[i], scrollPos);
    canvas_.pen = SolidPen(Qt::black, 1);
    return std::move(printed_);
  }

 private:
  void Text(QPoint at, const QString& text, const StripBand& frame) {
    canvas_.TextOut(at.x(), at.y(), text);
    const QRect box(at, QSize(canvas_.TextWidth(text), canvas_.TextHeight(text)));
    printed_.push_back({at, text, box, QRect(g_.left, frame.bottom - frame.height, g_.pageWidth - g_.left, frame.height)});
  }

  // The band that carries the time axis: the single band, or the bottom one of a mixed print.
  bool TimeAxis(std::size_t index) const { return !mixed_ || index == 0; }
  bool TimeAxis(const BandPrint& b) const { return TimeAxis(b.index); }
  // The band that holds the 1 mV step: the single band, or the top one of a mixed print.
  bool StepBand(std::size_t index) const { return index + 1 == bands_.size(); }
  bool StepBand(const BandPrint& b) const { return StepBand(b.index); }

  static char LetterOf(const std::vector<std::uint8_t>& buffer) {
    return buffer.empty() ? 0 : char(buffer[recorder::channel_header::kLetter]);
  }

  // The part of band `index` kept for the trace of a channel of `letter`.
  StripBand TracePart(std::size_t index, char letter) const {
    return StripTraceArea(bands_[index], fontHeight_, TimeAxis(index), letter, StepBand(index));
  }

  // The bands as the strip's one ECG gain is chosen from them.
  std::vector<GainBand> GainBands(const std::vector<int>& windows) const {
    std::vector<GainBand> gains;
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const char letter = LetterOf(view_.GrSamples[windows[i]]);
      gains.push_back({TracePart(i, letter), IsEcgChannel(letter), StepBand(i)});
    }
    return gains;
  }
  int CaptionY(const StripBand& band) const { return band.bottom - band.height + StripCaptionInset(fontHeight_); }

  bool ApnoeaView() const { return context_.render.viewMode == ApnoeaViewMode; }

  void PrintBand(std::size_t index, int w, int scrollPos) {
    const auto& buffer = view_.GrSamples[w];
    const int lead = mixed_ ? 1 : w;
    BandPrint b;
    b.index = index;
    b.window = w;
    b.band = bands_[index];
    b.length = int(buffer.size()) - header_;
    b.speedCode = view_.GrSpeedCode[lead];
    view_.CurSpeedCode = b.speedCode;
    view_.CurScrollPos = view_.GrScrollPos[lead];
    view_.WorkBufferLength = std::max(view_.GrBufferSize[w] - header_, 0);
    view_.WorkBuffer = view_.WorkBufferLength > 0 && b.length > 0 ? buffer.data() + header_ : nullptr;
    if (!ApnoeaView()) view_.PrintStartSample = scrollPos;
    // Each band keeps its channel's own time scale and starts at the strip's moment: the start counts
    // samples of the scrolled window (GR1 in the mixed view, the apnoea view's channels otherwise).
    const float studyRate = float(context_.render.sampleRate);
    b.markStep = StudySampleRatio(buffer, studyRate);
    const int from = mixed_ || ApnoeaView() ? 1 : w;
    b.start = int(SameMoment(view_.PrintStartSample, StudySampleRatio(view_.GrSamples[from], studyRate), b.markStep));
    const auto dots = StripDotsPerSample(view_.GrBasePixPerSample[w], g_.screenDpi, g_.printerDpi, b.speedCode);
    bandCaptions_.push_back(QString());
    if (b.length <= 0 || !dots) return;
    b.dots = float(*dots / b.markStep);
    view_.CurPixPerSample = b.dots;
    b.letter = LetterOf(buffer);
    b.clockRate = ChannelClockRate(buffer, float(context_.render.sampleRate));
    ReadStartTime(buffer);
    if (mixed_) caption_ = MixedPrintCaption(b.letter, caption_);
    bandCaptions_.back() = caption_;
    b.part = TracePart(index, b.letter);
    b.trace = IsEcgChannel(b.letter) && ecgHeight_ > 0 ? CentredTrace(b.part, ecgHeight_) : b.part;
    b.scale = StripVerticalScale(b.letter, b.trace.height);
    b.samples = buffer.data() + header_;
    b.perPage = StripSamplesPerPage(g_.pageWidth, b.dots);
    view_.PrintRight = StripPrintRight(g_.pageWidth, b.speedCode);
    // A start outside the channel prints nothing of the band, not even its labels.
    if (b.start < 0 || b.start >= b.length) return;
    PrintTrace(b);
    PrintLabels(b);
  }

  void ReadStartTime(const std::vector<std::uint8_t>& buffer) {
    namespace h = recorder::channel_header;
    const int kind = context_.render.recorderKind;
    view_.RecordStartDay = HeaderClockField(buffer[h::kDay], kind);
    view_.RecordStartMonth = HeaderClockField(buffer[h::kMonth], kind);
    view_.RecordStartHour = HeaderClockField(buffer[h::kHour], kind);
    view_.RecordStartMinute = HeaderClockField(buffer[h::kMinute], kind);
  }

  void PrintTrace(const BandPrint& b) {
    const bool apnoeaMarks = ApnoeaView() && window_ == 1;
    ApnoeaPrintTracker events(context_.render.eventLeadIn, g_.left);
    const int start = b.start;
    const int traceWidth = b.letter == 'S' ? 7 : 3;
    float x = float(g_.left);
    canvas_.MoveTo(g_.left, StripY(b.trace, b.scale, b.samples[start]));
    for (int k = 0; k < b.perPage && start + k < b.length; ++k) {
      const int index = start + k;
      if (TimeAxis(b) && IsStripTimeTick(k, b.perPage)) TimeTick(b, x, index);
      canvas_.pen = SolidPen(Qt::black, traceWidth);
      x += b.dots;
      if (b.speedCode < 0 && x + 1 > g_.pageWidth) break;
      canvas_.LineTo(int(std::trunc(x)), StripY(b.trace, b.scale, b.samples[index]));
      // A mark stands at the first sample of the band that falls in its entry.
      const auto& marks = context_.render.apnoeaMarks;
      const std::int64_t entry = MarkEntry(b, index);
      if (apnoeaMarks && (k == 0 || entry != MarkEntry(b, index - 1)) && entry >= 0 &&
          std::size_t(entry) < marks.size() && marks[std::size_t(entry)] == 1)
        ApnoeaMark(b, events, int(entry - MarkEntry(b, start)), entry, x);
    }
    if (EventBand(b))
      if (const auto open = events.finish(g_.pageWidth)) EventBox(b, *open);
  }

  void TimeTick(const BandPrint& b, float x, int index) {
    const QPoint last = canvas_.penPos();
    Text({int(std::trunc(x + 10)), g_.top + g_.bandHeight - 7 - fontHeight_},
         StripTimeLabel(view_.RecordStartHour, view_.RecordStartMinute, index, b.clockRate), b.band);
    const int tickX = int(std::trunc(x));
    canvas_.pen = SolidPen(Qt::black, 7);
    canvas_.MoveTo(tickX, b.band.bottom);
    canvas_.LineTo(tickX, b.band.bottom - 10);
    canvas_.MoveTo(last.x(), last.y());
  }

  // The lines of 60 to 100 % across the trace's part of the band, drawn over the trace, each labelled at
  // the left with its text centred on it, on no ground, so that the trace under a label keeps every dot
  // (where the lines lie closer than a text line, the labels of 70 and 90 % stand in a second column
  // beside the others); a line starts after its label.
  void PercentLines(const BandPrint& b, QColor colour) {
    const bool staggered = StripY(b.trace, b.scale, 60) - StripY(b.trace, b.scale, 70) < fontHeight_;
    const int secondColumn = canvas_.TextWidth(QStringLiteral("100%")) + fontHeight_ / 2;
    for (int level = 60; level <= 100; level += 10) {
      const int y = StripY(b.trace, b.scale, level);
      const QString label = QStringLiteral("%1%").arg(level);
      const int x = g_.left + 2 + (staggered && level % 20 == 10 ? secondColumn : 0);
      Text({x, y - fontHeight_ / 2}, label, b.band);
      canvas_.pen = SolidPen(colour, 3);
      canvas_.MoveTo(x + canvas_.TextWidth(label) + fontHeight_ / 4, y);
      canvas_.LineTo(view_.PrintRight, y);
    }
  }

  // The events' boxes stand in the fourth band of the apnoea view's mixed print.
  bool EventBand(const BandPrint& b) const { return ApnoeaView() && window_ == 1 && b.index == 3; }

  static std::int64_t MarkEntry(const BandPrint& b, std::int64_t sample) {
    return b.markStep == 1 ? sample : std::int64_t(std::floor(double(sample) / b.markStep));
  }

  // A mark of entry `entry` of the marks, `k` entries after the strip's start.
  void ApnoeaMark(const BandPrint& b, ApnoeaPrintTracker& events, int k, std::int64_t entry, float at) {
    const QPoint last = canvas_.penPos();
    const int xi = int(std::trunc(at));
    canvas_.pen = SolidPen(Qt::black, 4);
    if (k == context_.render.eventLeadIn) {
      const int middle = StripBandMiddle(b.trace, b.scale, b.letter);
      canvas_.MoveTo(xi, middle);
      canvas_.LineTo(xi + 30, middle);
      canvas_.LineTo(xi + 10, middle + 10);
      canvas_.MoveTo(xi + 30, middle);
      canvas_.LineTo(xi + 10, middle - 10);
    }
    if (EventBand(b)) {
      const auto& marks = context_.render.apnoeaMarks;
      const std::size_t next = std::size_t(entry) + 1;
      const auto nextEntry = next < marks.size() ? std::optional<std::int32_t>(marks[next]) : std::nullopt;
      if (const auto box = events.mark(k, xi, nextEntry)) EventBox(b, *box);
    }
    canvas_.MoveTo(last.x(), last.y());
  }

  void EventBox(const BandPrint& b, const ApnoeaBox& box) {
    const int bottom = b.band.bottom + 3 * b.band.height;
    canvas_.pen = SolidPen(Qt::black, 1);
    for (int edge : {box.x1, box.x2}) {
      canvas_.MoveTo(edge, g_.top);
      canvas_.LineTo(edge, bottom);
    }
    if (context_.apnoeaMarker) context_.apnoeaMarker(canvas_, QRect(QPoint(box.x1, g_.top), QPoint(box.x2, bottom)), box.code);
  }

  // The paper speed at the right of the top band's caption line, where the text fits on the page.
  void PrintSpeedLegend(const BandPrint& b, const StripBand& topBand) {
    const float printScale = g_.printerDpi / 300.0f;
    const QString legend = SpeedLegend(b.speedCode);
    const int x = std::min(int(std::trunc(g_.pageWidth - printScale * 150)),
                           g_.pageWidth - canvas_.TextWidth(legend) - StripCaptionInset(fontHeight_));
    Text({x, CaptionY(topBand)}, legend, topBand);
  }

  // The 1 mV step at the strip's ECG scale in the band's caption line, after the caption, standing a
  // little above the trace's part: clear of the caption and of the trace.
  void MillivoltStep(const BandPrint& b, const QString& caption) {
    const int height = MillivoltStepHeight(StripVerticalScale('E', ecgHeight_).scale);
    const int firstStrongLine = int(5 * g_.printerDpi / 25.4);
    const int afterCaption = 10 + canvas_.TextWidth(caption) + fontHeight_ / 2;
    canvas_.pen = {Qt::blue, 1, PenStyle::Solid, PenMode::Copy};
    const QColor font = canvas_.fontColor;
    canvas_.fontColor = Qt::blue;
    const int base = b.part.bottom - b.part.height - StripStepInset(fontHeight_);
    const QRect covered = DrawMillivoltStep(canvas_, std::max(firstStrongLine, afterCaption), base, height);
    printed_.push_back({covered.topLeft(), QStringLiteral("1mV"), covered,
                        QRect(g_.left, b.band.bottom - b.band.height, g_.pageWidth - g_.left, b.band.height)});
    canvas_.fontColor = font;
  }

  void PrintLabels(const BandPrint& b) {
    canvas_.pen.width = 1;
    const QString caption = mixed_ ? bandCaptions_.back() : context_.windowCaptions[std::size_t(b.window)];
    if (StepBand(b)) MillivoltStep(b, caption);
    canvas_.pen.width = 1;
    if (mixed_) {
      if (b.index + 1 == bands_.size()) PrintSpeedLegend(b, b.band);
      Text({10, CaptionY(b.band)}, bandCaptions_.back(), b.band);
      if (b.letter == 'S') PercentLines(b, Qt::yellow);
      return;
    }
    PrintSpeedLegend(b, b.band);
    Text({10, CaptionY(b.band)}, context_.windowCaptions[std::size_t(b.window)], b.band);
    if (b.letter == 'S') PercentLines(b, Qt::black);
    if (ApnoeaView() && b.window == 4) {
      const int y3 = g_.top + 3 * fontHeight_;
      canvas_.pen = SolidPen(Qt::black, 4);
      canvas_.MoveTo(10, y3);
      canvas_.LineTo(40, y3);
      canvas_.LineTo(20, y3 + 10);
      canvas_.MoveTo(40, y3);
      canvas_.LineTo(20, y3 - 10);
    }
  }

  GraphViewState& view_;
  Canvas& canvas_;
  const StripGeometry& g_;
  const StripContext& context_;
  const int window_;
  const bool mixed_;
  const int header_;
  int fontHeight_ = 0;
  int ecgHeight_ = 0;  // the height 255 units of an ECG take in every ECG band of the strip
  std::vector<StripBand> bands_;
  QString caption_;
  std::vector<QString> bandCaptions_;
  std::vector<StripText> printed_;
};

}  // namespace

std::vector<StripText> DrawSignalStrips(GraphViewState& view, Canvas& canvas, int scrollPos, int window,
                                        const StripGeometry& geometry, const StripContext& context) {
  if (window < 1 || window > GraphWindowCount) return {};
  return StripPrinter(view, canvas, geometry, context, window).Print(scrollPos);
}

std::optional<QString> StripPrintCaption(const GraphViewState& view, int window, int languageIndex) {
  if (IsMixedPrint(view, window)) return languageIndex == 0 ? QString::fromUtf8("Апнеа графики") : "Apnoea Graphics";
  if (view.MixedMode == 0 && !view.Gr1Caption.isEmpty()) return view.Gr1Caption;
  return std::nullopt;
}

}  // namespace zeph::viewer

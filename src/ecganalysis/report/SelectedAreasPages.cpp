/*
 * Prints the chosen areas of the record as numbered epochs, and the conclusion page.
 * EpochLayoutFor fixes the samples one line holds and the lines a page holds; EpochSpansOf turns
 * the selection entries into sample ranges cut to the record. SelectedEpochPageCount sums the same
 * lines with the same layout to predict the pages that PrintSelectedEpochsPage puts out.
 * PrintSelectedEpochsPage draws through EpochPages, which begins a page only when the next line no
 * longer fits on the current one. Each line is two rows, channel 1 above and channel 2 one row
 * below.
 */
#include "ecganalysis/report/SelectedAreasPages.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

using platform::PageCanvas;

// Samples per millisecond as the report turns the selections' seconds into samples.
constexpr double kSelectionSamplesPerMs = 0.128205128205;

std::int64_t SamplesOfSeconds(std::int64_t seconds) {
  // Truncates toward zero when it casts.
  return static_cast<std::int64_t>(seconds * 1000 * kSelectionSamplesPerMs);
}

// Pages begun on demand, so an epoch that ends on a page's last line leaves no empty page behind.
class EpochPages {
 public:
  // Call order: Begin once, then Line before and LineDone after each line, and End to put out the
  // last page.
  EpochPages(platform::PageSink& sink, ReportContext& c, const EpochLayout& layout)
      : sink_(sink), c_(c), layout_(layout) {}

  PageCanvas* Begin() {
    c_.NextPage();
    canvas_ = sink_.BeginPage();
    if (!canvas_) return nullptr;
    UseReportStartFont(*canvas_);
    DrawReportPageFrame(*canvas_, c_);
    const ReportRect& f = layout_.frame;
    canvas_->Rectangle(f.left, f.top, f.right, f.bottom);
    linesLeft_ = layout_.linesPerPage;
    // The first line's channel-1 baseline is one row below the frame's top; each line takes two
    // rows, which LineDone steps over.
    y1_ = f.top + layout_.rowH;
    return canvas_;
  }
  // The canvas for the next line, on a new page when this one is full; nullptr on a failed page.
  PageCanvas* Line() {
    if (linesLeft_ > 0) return canvas_;
    // A full page is put out first; if that fails no new page is begun.
    if (!sink_.EndPage()) return nullptr;
    return Begin();
  }
  void LineDone() {
    --linesLeft_;
    y1_ += 2 * layout_.rowH;
  }
  int Y1() const { return y1_; }
  bool End() { return sink_.EndPage(); }

 private:
  platform::PageSink& sink_;
  ReportContext& c_;
  const EpochLayout& layout_;
  PageCanvas* canvas_ = nullptr;
  int linesLeft_ = 0;
  int y1_ = 0;
};

void DrawChannelLine(PageCanvas& canvas, const EpochLayout& l, std::span<const std::uint8_t> channel,
                     std::int64_t from, std::int64_t count, int baseY) {
  double x = l.frame.left;
  for (std::int64_t k = 0; k < count; ++k, x += l.dotsPerSample) {
    // Page y grows downward, so a larger sample value draws higher: 255 rises the full row height
    // above the base.
    const int y = baseY - static_cast<int>(channel[static_cast<std::size_t>(from + k)] * l.scale);
    if (k == 0) canvas.MoveTo(static_cast<int>(x), y);
    else canvas.LineTo(static_cast<int>(x), y);
  }
}

}  // namespace

EpochLayout EpochLayoutFor(const ReportGeometry& g, int speed) {
  EpochLayout l;
  l.dotsPerSample = std::max(1e-6, speed * g.PrintDotsPerMmX * kClockSecondsPerSample);
  l.frame = {g.ReportLeftMargin, g.ReportTopMargin, g.Right(), g.PrintPageHeight - g.ReportBottomMargin};
  l.samplesPerLine = std::max<std::int64_t>(1, static_cast<std::int64_t>(l.frame.Width() / l.dotsPerSample));
  l.rowH = std::max(1, g.MmX(7));
  l.scale = l.rowH / 255.0;
  // Example: a frame 2600 dots high with 80-dot rows holds 2600 / 160 = 16 lines.
  l.linesPerPage = std::max(1, l.frame.Height() / (2 * l.rowH));
  return l;
}

void DrawEpochLineTime(PageCanvas& canvas, const ReportContext& c, std::int64_t sample, int y) {
  canvas.font.size = 8;
  const QString text = RecordClockText(sample, c.start);
  // The text's right edge ends 2 mm left of the left margin.
  canvas.TextOut(static_cast<int>(c.geometry.ReportLeftMargin - canvas.TextWidth(text) - 2 * c.geometry.PrintDotsPerMmX),
                 y - canvas.FontHeight(), text);
}

std::int64_t EpochSpan::Lines(const EpochLayout& l) const {
  // A ceiling division: 2500 samples at 1000 a line fill 3 lines. An empty or inverted span still
  // counts 1 line, matching the one line the printing loop draws for it.
  return end > start ? (end - start + l.samplesPerLine - 1) / l.samplesPerLine : 1;
}

std::vector<EpochSpan> EpochSpansOf(const ReportRecord& record, const viewer::PrintSelectionTable& selections) {
  // The shortest of the record and both channels bounds the spans, so DrawChannelLine indexes
  // inside both channels.
  const std::int64_t length =
      std::min<std::int64_t>({record.Length(), static_cast<std::int64_t>(record.channel1.size()),
                              static_cast<std::int64_t>(record.channel2.size())});
  std::vector<EpochSpan> spans;
  // Entries are read from PrintSelectionSlots down to 1 and stop at the first zero length; entries
  // below it are not read.
  for (int entry = viewer::PrintSelectionSlots; entry >= 1 && selections[entry].length != 0; --entry) {
    const std::int64_t start = selections[entry].start;
    // A start past the record is clamped to its length, and the end can be no larger, so such an
    // area becomes an empty span.
    spans.push_back({std::clamp<std::int64_t>(start, 0, length),
                     std::min(length, start + SamplesOfSeconds(selections[entry].length))});
  }
  return spans;
}

int SelectedEpochPageCount(const ReportGeometry& g, const ReportRecord& record,
                           const viewer::PrintSelectionTable& selections) {
  const EpochLayout l = EpochLayoutFor(g, kEpochSpeed);
  std::int64_t lines = 0;
  for (const EpochSpan& span : EpochSpansOf(record, selections)) lines += span.Lines(l);
  // Ceiling division of the summed lines by the lines a page holds, at least 1 page.
  return static_cast<int>(std::max<std::int64_t>(1, (lines + l.linesPerPage - 1) / l.linesPerPage));
}

bool PrintSelectedEpochsPage(platform::PageSink& sink, ReportContext& c, const ReportRecord& record,
                             const viewer::PrintSelectionTable& selections) {
  const EpochLayout l = EpochLayoutFor(c.geometry, kEpochSpeed);
  EpochPages pages(sink, c, l);
  if (!pages.Begin()) return false;
  int epoch = 0;
  for (const EpochSpan& span : EpochSpansOf(record, selections)) {
    ++epoch;
    std::int64_t i = span.start;
    bool firstLine = true;
    // firstLine makes an empty span still print one line with its number and start time.
    while (i < span.end || firstLine) {
      PageCanvas* canvas = pages.Line();
      if (!canvas) return false;
      const int y1 = pages.Y1(), y2 = y1 + l.rowH;
      if (firstLine) {
        DrawEpochLineTime(*canvas, c, i, y1);
        const QString number = words::kEpochNumber + QString::number(epoch) + " ";
        canvas->TextOut(l.frame.left - canvas->TextWidth(number), y1 - 3 * canvas->FontHeight(), number);
      }
      // 0 for an empty span, so both channels draw nothing on that line.
      const std::int64_t count = std::clamp<std::int64_t>(span.end - i, 0, l.samplesPerLine);
      DrawChannelLine(*canvas, l, record.channel1, i, count, y1);
      DrawChannelLine(*canvas, l, record.channel2, i, count, y2);
      i += count;
      // After the first line, each line is labelled with the sample where it ends.
      if (!firstLine) DrawEpochLineTime(*canvas, c, i, y1);
      firstLine = false;
      pages.LineDone();
    }
  }
  return pages.End();
}

bool PrintConclusionPage(platform::PageSink& sink, ReportContext& c, const ReportPatient& patient,
                         const QString& conclusion) {
  c.NextPage();
  PageCanvas* canvas = sink.BeginPage();
  if (!canvas) return false;
  UseReportStartFont(*canvas);
  const int y = DrawPatientHead(*canvas, c, patient, 14);
  // The conclusion box starts below the patient head.
  DrawMemoBox(*canvas, c, 58, conclusion, y, 58);
  DrawReportFooter(*canvas, c, c.Text(words::kConclusionPage));
  return sink.EndPage();
}

}  // namespace zeph::ecganalysis

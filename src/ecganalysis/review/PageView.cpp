/*
 * Maps the page view between plot pixels, page columns and record samples, numbers the pages,
 * draws a page, and handles clicks and the right-button zone drag. PageGeometry does the pixel and
 * sample conversions, and the page-number functions derive counts and anchors from it. DrawPage
 * takes one point per column and row from PageColumnPointOf, places it with PagePixelOf, then
 * overlays the zone outline and the strip cursor kept in PageView. The zone drag must go press,
 * moves, release: DragState lets ZoneMove run and tells ZoneRelease whether the mouse moved
 * sideways.
 */
#include "ecganalysis/review/PageView.h"

#include "ecganalysis/review/PaperGrid.h"
#include "ecganalysis/engine/RecordClock.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

constexpr int kLabelLift = 22;  // row clocks stand two font heights above their row's bottom

// A count of 0 or less is treated as one page, so the result is always at least 1.
std::int32_t ClampPage(std::int32_t page, std::int32_t count) { return std::clamp(page, 1, std::max(1, count)); }

}  // namespace

// The product is taken in 64 bits before dividing. With 500 columns over a 1000-pixel plot, column
// 250 lands at left + 500.
int PageGeometry::ColumnToX(int column) const {
  const int columns = std::max(1, stripWidth);
  return plot.left() + static_cast<int>(static_cast<std::int64_t>(column) * plot.width() / columns);
}

// Points left of the plot give column 0 and points right of it give the last column. A negative
// quotient truncates toward zero before the clamp.
int PageGeometry::XToColumn(int x) const {
  const int width = std::max(1, plot.width());
  const auto column = static_cast<std::int64_t>(x - plot.left()) * stripWidth / width;
  return static_cast<int>(std::clamp<std::int64_t>(column, 0, std::max(0, stripWidth - 1)));
}

// Pixels left over below the tenth row, because the height is divided by 10, still count as row 9.
int PageGeometry::RowOfY(int y) const {
  const int height = std::max(1, RowHeight());
  return std::clamp((y - plot.top()) / height, 0, kPageRows - 1);
}

// With 500 columns and P = 5, a row holds 2500 samples, so row 2, column 10 of a page at anchor 0
// is sample 5050.
std::int64_t PageGeometry::SampleAt(std::int64_t anchor, int row, int x) const {
  return anchor + row * RowSamples() + static_cast<std::int64_t>(XToColumn(x)) * compression;
}

// This is a ceiling division. For example, 60000 samples at 25000 a page gives 3 pages, and an
// empty record still gives 1.
std::int32_t PageCountOf(std::int64_t recordLength, const PageGeometry& g) {
  const std::int64_t page = std::max<std::int64_t>(1, g.PageSamples());
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, (recordLength + page - 1) / page));
}

std::int64_t PageStartOf(std::int32_t pageNumber, const PageGeometry& g) {
  // Page numbers below 1 are treated as page 1, so the result is never negative.
  return static_cast<std::int64_t>(std::max(pageNumber, 1) - 1) * g.PageSamples();
}

// Negative samples fall on page 1, and samples past the end fall on the last page.
std::int32_t PageOfSample(std::int64_t sample, const PageGeometry& g, std::int32_t pageCount) {
  const std::int64_t page = std::max<std::int64_t>(1, g.PageSamples());
  return ClampPage(static_cast<std::int32_t>(std::max<std::int64_t>(sample, 0) / page + 1), pageCount);
}

// Nine rows of samples are divided by ClockSampleOf(60) in integer arithmetic, so part minutes are
// dropped.
int PageMinutesLabel(int compression, int stripWidth) {
  return static_cast<int>(std::int64_t{compression} * stripWidth * 9 / ClockSampleOf(60));
}

// The page number is kept, not the sample shown. The page count changes with P, so the number is
// clamped again by ChangePageNumber.
std::int64_t ChangePageCompression(PageView& view, int compression, std::int64_t recordLength, int stripWidth) {
  view.PageCompression = std::clamp(compression, 1, kPageCompressionMax);
  return ChangePageNumber(view, view.PageNumber, recordLength, stripWidth);
}

std::int64_t ChangePageNumber(PageView& view, std::int32_t pageNumber, std::int64_t recordLength, int stripWidth) {
  // The geometry uses the view's current PageRect, so PageRect must be set before the count and
  // anchor are derived.
  const PageGeometry g{view.PageRect, stripWidth, view.PageCompression};
  view.PageCount = PageCountOf(recordLength, g);
  view.PageNumber = ClampPage(pageNumber, view.PageCount);
  return PageStartOf(view.PageNumber, g);
}

// There is no wrap: on the last page the number stays and the caller stops playback.
bool NextPlaybackPage(PageView& view) {
  if (view.PageNumber >= view.PageCount) return false;
  ++view.PageNumber;
  return true;
}

// Only the top three bits of the mark byte choose the colour; 0x60 and 0xA0 share one, and 0x00,
// 0xC0 and 0xE0 fall to black.
QColor PageClassColour(std::uint8_t mark) {
  switch (mark & 0xE0) {
    case 0x20: return QColor(0, 0, 255);
    case 0x40: return QColor(255, 0, 0);
    case 0x60:
    case 0xA0: return QColor(255, 128, 0);
    case 0x80: return QColor(0, 128, 0);
    default: return QColor(0, 0, 0);
  }
}

PageColumnPoint PageColumnPointOf(const AnalysisEngineState& s, std::int64_t e, int row, const PageGeometry& g) {
  PageColumnPoint point;
  // The shortest of the three arrays bounds the read, so every index used below is valid in all of
  // them.
  const std::int64_t n = std::min<std::int64_t>({static_cast<std::int64_t>(s.Channel1.size()),
                                                 static_cast<std::int64_t>(s.Channel2.size()),
                                                 static_cast<std::int64_t>(s.MarkStream.size())});
  const std::int64_t first = e + row * g.RowSamples();
  if (first < 0 || first >= n) return point;
  // The last column may hold fewer than P samples at the record's end.
  const std::int64_t end = std::min<std::int64_t>(first + g.compression, n);
  std::int64_t best = first;
  // The strict comparison keeps the earliest sample when several share the peak.
  for (std::int64_t i = first + 1; i < end; ++i)
    if (s.Channel1[i] > s.Channel1[best]) best = i;
  point.present = true;
  point.sample = best;
  point.colour = PageClassColour(s.MarkStream[best]);
  point.channel1 = s.Channel1[best];
  point.channel2 = s.Channel2[best];
  return point;
}

// Channel 1's baseline is the middle of the row band and channel 2's is the band bottom. In a
// 72-pixel band, the value 255 rises 255 * 72 / 512 = 35 pixels.
int PagePixelOf(const PageGeometry& g, int row, int channel, std::uint8_t value) {
  const int band = g.RowHeight();
  const int bottom = g.plot.top() + (row + 1) * band - (channel == 1 ? band / 2 : 0);
  return bottom - value * band / 512;
}

// The text is centred between x 0 and the plot's left edge. Only the brush style is restored
// afterwards; the font size and colour stay as set here.
void DrawClockTime(platform::Canvas& canvas, const QString& text, int plotLeft, int y, int pointSize) {
  canvas.font.setPointSize(pointSize);
  canvas.fontColor = QColor(0, 0, 255);
  const auto savedStyle = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.TextOut((plotLeft - canvas.TextWidth(text)) / 2, y, text);
  canvas.brush.style = savedStyle;
}

void DrawPage(platform::Canvas& canvas, const AnalysisEngineState& s, const PageView& view, const PageGeometry& g,
              std::int64_t anchor, double dotsPerInch) {
  DrawPaperGrid(canvas, g.plot, dotsPerInch);
  const platform::Pen savedPen = canvas.pen;
  canvas.pen = platform::Pen{};
  // Each row and channel keeps its own previous point, so a line is drawn only from its second
  // point on and the traces of different rows are never joined.
  std::array<std::array<std::optional<QPoint>, 2>, kPageRows> last{};
  for (int column = 0; column < g.stripWidth; ++column) {
    const std::int64_t e = anchor + static_cast<std::int64_t>(column) * g.compression;
    const int x = g.ColumnToX(column);
    for (int row = 0; row < kPageRows; ++row) {
      const PageColumnPoint point = PageColumnPointOf(s, e, row, g);
      if (!point.present) continue;
      // Each segment takes the class colour of the point it ends at.
      canvas.pen.color = point.colour;
      const std::uint8_t values[2] = {point.channel1, point.channel2};
      for (int channel = 0; channel < 2; ++channel) {
        const QPoint to(x, PagePixelOf(g, row, channel + 1, values[channel]));
        auto& from = last[row][channel];
        if (from) {
          canvas.MoveTo(from->x(), from->y());
          canvas.LineTo(to.x(), to.y());
        }
        from = to;
      }
    }
  }

  const auto& outline = view.ZoneOutline;
  // The outline is drawn only when corner 0 has a non-zero x; ZonePress and DropZone reset the
  // corners to the origin.
  if (outline[0].x() != 0) {
    canvas.pen = platform::Pen{QColor(0, 0, 255), 3};
    canvas.MoveTo(outline[0].x(), outline[0].y());
    // The outline is closed back to corner 0 after its last corner.
    const int corners = view.ZoneLastRow > view.ZoneFirstRow ? 8 : 4;
    for (int k = 1; k < corners; ++k) canvas.LineTo(outline[k].x(), outline[k].y());
    canvas.LineTo(outline[0].x(), outline[0].y());
  }
  // The pen is restored before the cursor frame, which saves and restores its own pen.
  canvas.pen = savedPen;
  if (view.PageCursor) DrawFrame(canvas, *view.PageCursor, QColor(0, 128, 0), 2);

  for (int row = 0; row < kPageRows; ++row) {
    const std::int64_t sample = anchor + row * g.RowSamples();
    const QString text = RecordClockText(sample, RecordStart{s.RecordStartHour, s.RecordStartMinute});
    // A colon at index 2 or later means a two-digit hour, which gets the smaller size so it fits
    // the margin.
    const bool twoDigitHour = text.indexOf(QLatin1Char(':')) >= 2;
    DrawClockTime(canvas, text, g.plot.left(), g.plot.top() + (row + 1) * g.RowHeight() - kLabelLift,
                   twoDigitHour ? 9 : 10);
  }
}

// For example, a decimation of 4 with 500 columns gives a 2000-sample strip. With 2500 samples a
// row over 1000 pixels, half is 2000 * 1000 / 5000 = 400 pixels. The x is raised to at least left
// + half so the cursor never starts left of the plot. The clicked row also becomes ZoneFirstRow.
std::int64_t PageClick(PageView& view, const PageGeometry& g, std::int64_t anchor, QPoint at, int decimation) {
  const int row = g.RowOfY(at.y());
  view.ZoneFirstRow = row;
  const std::int64_t stripSamples = static_cast<std::int64_t>(decimation) * g.stripWidth;
  // Half the strip's extent in page pixels.
  const int half = static_cast<int>(stripSamples * g.plot.width() / std::max<std::int64_t>(1, 2 * g.RowSamples()));
  const int x = std::max(at.x(), g.plot.left() + half);
  view.PageCursor = QRect(QPoint(x - half, g.plot.top() + row * g.RowHeight()),
                          QPoint(x + half, g.plot.top() + (row + 1) * g.RowHeight()));
  // The returned start is half a strip before the sample under x, and never below 0.
  return std::max<std::int64_t>(0, g.SampleAt(anchor, row, x) - stripSamples / 2);
}

void ZonePress(PageView& view, const PageGeometry& g, QPoint at) {
  // Both outlines are emptied so that DrawPage and the next erase see no earlier zone.
  view.ZoneOutline.fill(QPoint());
  view.PreviousOutline.fill(QPoint());
  view.ZoneFirstRow = view.ZoneLastRow = g.RowOfY(at.y());
  // Corner 0 is at the press x on the top edge of the pressed row, and every later corner is built
  // from it.
  view.ZoneOutline[0] = QPoint(at.x(), g.plot.top() + view.ZoneFirstRow * g.RowHeight());
  view.DragState = 1;
}

// Within one row, the outline is the rectangle from the press x to the cursor x. Over several rows
// it has eight corners: the first row from the press x to the right edge, the full rows between,
// and the last row from the left edge to the cursor x. Here y0 is the top of the first row and d
// is the offset to the top of the last row.
bool ZoneMove(PageView& view, const PageGeometry& g, QPoint at) {
  if (view.DragState == 0) return false;
  auto& c = view.ZoneOutline;
  const int r = g.RowHeight();
  // A drag upwards stays on the row it began in.
  view.ZoneLastRow = std::max(view.ZoneFirstRow, g.RowOfY(at.y()));
  const int y0 = c[0].y();
  const int x = at.x();
  const int left = g.plot.left(), right = g.plot.left() + g.plot.width();
  if (view.ZoneLastRow == view.ZoneFirstRow) {
    c[1] = QPoint(x, y0);
    c[2] = QPoint(x, y0 + r);
    c[3] = QPoint(c[0].x(), y0 + r);
    std::fill(c.begin() + 4, c.end(), QPoint());
  } else {
    const int d = (view.ZoneLastRow - view.ZoneFirstRow) * r;
    c[1] = QPoint(right, y0);
    c[2] = QPoint(right, y0 + d);
    c[3] = QPoint(x, y0 + d);
    c[4] = QPoint(x, y0 + r + d);
    c[5] = QPoint(left, y0 + r + d);
    c[6] = QPoint(left, y0 + r);
    c[7] = QPoint(c[0].x(), y0 + r);
  }
  view.PreviousOutline = c;
  // Only a sideways move turns the press into a drag, so a move that stays at the press x still
  // counts as a click.
  if (c[0].x() != x) view.DragState = 2;
  return true;
}

std::optional<ZoneBounds> ZoneRelease(PageView& view, const PageGeometry& g, std::int64_t anchor,
                                      std::int64_t recordLength) {
  // DragState is reset whatever happened, so a new press is needed before ZoneMove acts again.
  const bool moved = view.DragState == 2;
  view.DragState = 0;
  if (!moved) return std::nullopt;
  const auto& c = view.ZoneOutline;
  const bool severalRows = view.ZoneLastRow > view.ZoneFirstRow;
  // The cursor x is stored in corner 4 over several rows and in corner 2 within one row.
  const int endX = severalRows ? c[4].x() : c[2].x();
  std::int64_t start = g.SampleAt(anchor, view.ZoneFirstRow, c[0].x());
  std::int64_t end = g.SampleAt(anchor, view.ZoneLastRow, endX);
  // A leftward drag in one row gives end before start, so the two are swapped. Both are then
  // clamped to the record.
  if (end < start) std::swap(start, end);
  start = std::clamp<std::int64_t>(start, 0, recordLength);
  end = std::clamp<std::int64_t>(end, 0, recordLength);
  return ZoneBounds{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)};
}

// Returns the view to the state before any press, so DrawPage skips the outline.
void DropZone(PageView& view) {
  view.ZoneOutline.fill(QPoint());
  view.PreviousOutline.fill(QPoint());
  view.ZoneFirstRow = view.ZoneLastRow = 0;
  view.DragState = 0;
}

}  // namespace zeph::ecganalysis

#pragma once
// The page view of the analysis window: ten rows of both ECG channels, each page column standing for
// P samples (the page compression), every point coloured by its beat class, the clock time of every
// row in the left margin; a click moves the strip there, a right-button drag marks a zone over rows.
//
// Page p (1 .. PageCount) starts (p - 1) pages into the record; the last page may be partial and is
// drawn up to the record's end.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "platform/core/Canvas.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zeph::ecganalysis {

inline constexpr int kPageRows = 10;
inline constexpr int kPageCompressionStart = 5;
inline constexpr int kPageCompressionMax = 10;

// How a page lies on the chart: `stripWidth` columns per row across the plot, P samples per column.
struct PageGeometry {
  QRect plot;
  int stripWidth = 1;
  int compression = kPageCompressionStart;

  std::int64_t RowSamples() const { return static_cast<std::int64_t>(stripWidth) * compression; }
  std::int64_t PageSamples() const { return RowSamples() * kPageRows; }
  int RowHeight() const { return plot.height() / kPageRows; }  // PageRowUnits: one row, in pixels
  int ColumnToX(int column) const;
  int XToColumn(int x) const;  // 0 .. stripWidth - 1
  int RowOfY(int y) const;     // 0 .. 9
  // The sample under column x of a row of the page that starts at `anchor`.
  std::int64_t SampleAt(std::int64_t anchor, int row, int x) const;
};

struct PageView {
  bool PageViewActive = false;
  int PageCompression = kPageCompressionStart;  // P: the position of the minutes scroll bar
  std::int32_t PageNumber = 1, PageCount = 1;
  QRect PageRect;
  // The zone outline: corners 0 .. 3, and 4 .. 7 when it spans more than one row; the previous set
  // is what was drawn last (erased by drawing it again).
  std::array<QPoint, 8> ZoneOutline{}, PreviousOutline{};
  int ZoneFirstRow = 0, ZoneLastRow = 0;
  std::uint8_t DragState = 0;       // 0 idle, 1 pressed, 2 moved
  std::optional<QRect> PageCursor;  // the strip's extent after a click on the page
  bool StripScrolled = false;       // the strip was dragged: the next page change keeps the anchor
};

std::int32_t PageCountOf(std::int64_t recordLength, const PageGeometry& g);  // whole and partial pages
std::int64_t PageStartOf(std::int32_t pageNumber, const PageGeometry& g);
std::int32_t PageOfSample(std::int64_t sample, const PageGeometry& g, std::int32_t pageCount);
// The whole minutes on the record's clock that nine rows show, as the "View ... [min]" label shows them.
int PageMinutesLabel(int compression, int stripWidth);

// The page-compression and page-number scroll bars: the page count and number for the new P, and
// the anchor of the page shown. A number past the last page shows the last page.
std::int64_t ChangePageCompression(PageView& view, int compression, std::int64_t recordLength, int stripWidth);
std::int64_t ChangePageNumber(PageView& view, std::int32_t pageNumber, std::int64_t recordLength, int stripWidth);
// One playback step through the pages: false at the last page (playback stops there).
bool NextPlaybackPage(PageView& view);
inline constexpr const char* kEndOfFileText = "End of file reached...";
inline constexpr const char* kEndOfFileCaption = "Message!";

// Colour of a page point by its mark byte: NN blue, VES red, SVES and PM orange, found green, else black.
QColor PageClassColour(std::uint8_t mark);

// One point of a page column: the sample of the highest channel-1 value among the P samples of row
// `row`'s group for column sample e, with both channels' values there.
struct PageColumnPoint {
  bool present = false;  // false past the record's end
  std::int64_t sample = 0;
  QColor colour;
  std::uint8_t channel1 = 0, channel2 = 0;
};
PageColumnPoint PageColumnPointOf(const AnalysisEngineState& s, std::int64_t e, int row, const PageGeometry& g);
// The pixel row of a channel's value in a page row: channel 1 in the upper half of the row's band,
// channel 2 in the lower half, the 256 levels over half a band (seven levels a pixel in a row of 72
// pixels), so every row keeps to its band whatever the chart's height.
int PagePixelOf(const PageGeometry& g, int row, int channel, std::uint8_t value);

// The text centred in the margin left of `plotLeft`, in blue at `pointSize`.
void DrawClockTime(platform::Canvas& canvas, const QString& text, int plotLeft, int y, int pointSize);

// Paper grid, the ten rows from `anchor`, the zone outline, the cursor rectangle and the row clocks.
void DrawPage(platform::Canvas& canvas, const AnalysisEngineState& s, const PageView& view, const PageGeometry& g,
              std::int64_t anchor, double dotsPerInch);

// A click on the page: the strip position that centres the clicked sample (a strip of `decimation` x
// stripWidth samples); the cursor rectangle marks the strip's extent on the page.
std::int64_t PageClick(PageView& view, const PageGeometry& g, std::int64_t anchor, QPoint at, int decimation);

// The zone drag with the right button.
void ZonePress(PageView& view, const PageGeometry& g, QPoint at);
// The outline after a move; false while no drag runs.
bool ZoneMove(PageView& view, const PageGeometry& g, QPoint at);
struct ZoneBounds {
  std::int32_t start = 0, end = 0;
};
// The release: the zone's samples when the mouse moved (the zone menu then opens), none for a click.
std::optional<ZoneBounds> ZoneRelease(PageView& view, const PageGeometry& g, std::int64_t anchor,
                                      std::int64_t recordLength);
// Drops the zone outline ("Cancel").
void DropZone(PageView& view);

}  // namespace zeph::ecganalysis

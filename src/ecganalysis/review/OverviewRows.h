#pragma once
// The 21 overview rows of the analysis window: what each row looks for, its colours, and the density
// strip that shows where its events lie in the record.
#include "ecganalysis/engine/AnalysisEngineState.h"
#include "ecganalysis/review/ReviewState.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

namespace zeph::ecganalysis {

inline constexpr std::uint8_t kKeyExtremes = 5;     // row 0 steps through the eight extreme-value markers
inline constexpr std::uint8_t kKeyPrintMarks = 49;  // row 20 while print marks are shown
inline constexpr int kRowFound = 20;

enum class RowStyle : std::uint8_t { Magenta = 96, Blue = 32, Red = 64 };
// What a row selection stores in RowIsEpisode.
enum class EpisodeFlag : std::uint8_t { Unchanged, Clear, Set };

struct EventRowLayout {
  const char* nameLabel;   // the row's name label: Label7 ...
  const char* countLabel;  // Label9 ...
  const char* paintBox;    // PaintBox1 ...
  std::uint8_t key;        // the mark code the event steps look for
  bool histogram;          // the row shows its histogram in the bottom chart
  EpisodeFlag episode;
  RowStyle style;
};

extern const std::array<EventRowLayout, kEventRowCount> kEventRows;

// The heights of the overview rows (and their font) and of the bottom charts in a window of the given
// height: those of a window on a 1080-pixel screen, and in a lower window the same share of its
// height, down to sizes that keep their texts readable; the strip takes the rest, so it keeps its
// share of the window too (a 1920 x 1080 screen at 1.5x is 720 pixels of the desktop high). The texts
// over the strip shrink by the same share, so that its traces keep their share of the strip.
// `surplus` is what the parts that keep the desktop's scale (the tool rows, the strip's scroll bar and
// the time bar) take of the window beyond their share on a 1x screen: the chart gives it down to its
// least height, and where that is not enough the rows give up the gaps between them and the chart gives
// the rest, so that the strip keeps its share. The RR chart beside it keeps the width it has before.
struct LowerPanelSizes {
  int rowHeight = 11;
  int rowGap = 1;
  int rowFontPixels = 10;
  int rowsPanelHeight = 255;
  int chartHeight = 150;
  int rrChartWidth = 150;
  double stripTextScale = 1;
};
LowerPanelSizes LowerPanelsFor(int windowHeight, int surplus = 0);

QColor RowLabelColour(int row);
QColor RowBoxColour(int row);
// Blue for the SVES rows, red from the VES rows on.
QColor RowHistogramColour(int row);
inline const QColor kSelectedLabelBackground{0, 0, 128};
inline const QColor kSelectedLabelFont{0, 255, 255};
inline const QColor kRowFrame{192, 192, 192};
inline const QColor kPrintFlagColour{0, 128, 0};
inline const QColor kRowCursorColour{250, 180, 100};

// The row's key: row 20 looks for print marks while they are shown, else for the beats found.
std::uint8_t RowKey(int row, bool printMarkMode);

// Shading level of a column: 30 for an empty column, 255 for the row's fullest.
int RowShade(unsigned count, unsigned maximum);
// The colour of one density column (bit 15, a print mark, paints it green).
QColor DensityColour(std::uint16_t entry, unsigned maximum, RowStyle style);

// How many columns of a row are shown: the paint box's width, never more than the columns kept.
int ShownColumns(const AnalysisEngineState& s, int boxWidth);
// The largest count (bits 0..14) of the first `columns` columns of a row.
unsigned RowMaximum(const std::vector<std::uint16_t>& density, int columns);

// Paints a row's density strip over the whole image: background and frame, then once a record was
// analysed (`ready`) one shaded line per shown column.
void PaintEventRow(QImage& box, const AnalysisEngineState& s, int row, bool ready);

// The selected row's histogram: one bar per column of the plot, the axis maximum (3 when the
// largest column holds 1).
struct RowHistogram {
  std::vector<unsigned> bars;
  unsigned axisMaximum = 0;
};
RowHistogram RowHistogramOf(const AnalysisEngineState& s, int row, int plotWidth);

// Selects a row: its key, and whether the steps place events as episodes. Returns true when the row
// shows its histogram in the bottom chart.
bool SelectRow(ReviewState& r, int row);

// The strip position for a click at x on a density strip, before the scroll bar clamps it.
std::int64_t DensityJumpPosition(const AnalysisEngineState& s, int x);

}  // namespace zeph::ecganalysis

/*
 * Describes the 21 overview rows in a fixed table and draws each row's density strip from the
 * engine's per-column entries, where bits 0..14 hold the count and bit 15 a print mark. RowMaximum
 * scales every column of a row against its fullest one, RowShade turns that share into a level,
 * and DensityColour tints it by the row's style. SelectRow stores the row and the key that the
 * event steps search for. LowerPanelsFor scales the panel heights to the window.
 */
#include "ecganalysis/review/OverviewRows.h"

#include "ecganalysis/engine/MarkStreamCodes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zeph::ecganalysis {

using enum EpisodeFlag;
using enum RowStyle;

// Per row: name label, count label, paint box, key, histogram flag, episode flag and style. Rows
// 0..4 are magenta, SVES rows 5..11 blue, rows 12..19 red and row 20 magenta.
const std::array<EventRowLayout, kEventRowCount> kEventRows{{
    {"Label7", "Label9", "PaintBox1", kKeyExtremes, false, Unchanged, Magenta},
    {"Label8", "Label10", "PaintBox2", kArtefactZone, false, Set, Magenta},
    {"Label15", "Label16", "PaintBox9", kPause, false, Set, Magenta},
    {"Label23", "Label24", "PaintBox5", kBradycardia, false, Set, Magenta},
    {"Label25", "Label26", "PaintBox10", kTachycardia, false, Set, Magenta},
    {"Label27", "Label28", "PaintBox11", kCodeSves, true, Clear, Blue},
    {"Label52", "Label53", "PaintBox23", kSCouplet, true, Set, Blue},
    {"Label54", "Label55", "PaintBox24", kSTriplet, true, Set, Blue},
    {"Label56", "Label57", "PaintBox25", kSTachycardia, true, Set, Blue},
    {"Label74", "Label70", "PaintBox32", kSBigeminy, true, Set, Blue},
    {"Label75", "Label71", "PaintBox35", kSTrigeminy, true, Set, Blue},
    {"Label76", "Label93", "PaintBox34", kSQuadrigeminy, true, Set, Blue},
    {"Label77", "Label72", "PaintBox38", kCodeVes, true, Clear, Red},
    {"Label78", "Label73", "PaintBox33", kVCouplet, true, Set, Red},
    {"Label79", "Label94", "PaintBox39", kVTriplet, true, Set, Red},
    {"Label80", "Label91", "PaintBox36", kVTachycardia, true, Set, Red},
    {"Label81", "Label95", "PaintBox40", kVBigeminy, true, Set, Red},
    {"Label82", "Label92", "PaintBox37", kVTrigeminy, true, Set, Red},
    {"Label83", "Label96", "PaintBox41", kVQuadrigeminy, true, Set, Red},
    {"Label84", "Label97", "PaintBox42", kCodePm, true, Clear, Red},
    {"Label85", "Label98", "PaintBox43", kCodeFound, false, Clear, Magenta},
}};

LowerPanelSizes LowerPanelsFor(int windowHeight, int surplus) {
  // The analysis window's height on a 1080-pixel screen, and the least heights whose texts still read:
  // a row of a 6-pixel font, a chart beside which its three line boxes stand one above the other.
  constexpr int kFullHeight = 1076, kLeastRowHeight = 7, kLeastChartHeight = 60;
  // The strip's 8-point texts keep 5 points.
  constexpr double kLeastTextScale = 0.6;
  const LowerPanelSizes full;
  // Scales a full size by the window's share of 1076 pixels and keeps it between the least size
  // and the full one.
  const auto share = [&](int size, int least) {
    return std::clamp(static_cast<int>(std::lround(double(size) * windowHeight / kFullHeight)), least, size);
  };
  LowerPanelSizes sizes;
  sizes.rowHeight = share(full.rowHeight, kLeastRowHeight);
  // The font keeps its one-pixel margin below the row height, so a row of 7 gives a font of 6.
  sizes.rowFontPixels = sizes.rowHeight - (full.rowHeight - full.rowFontPixels);
  // Each of the 21 rows gives back what its height lost.
  sizes.rowsPanelHeight = full.rowsPanelHeight - kEventRowCount * (full.rowHeight - sizes.rowHeight);
  sizes.chartHeight = sizes.rrChartWidth = share(full.chartHeight, kLeastChartHeight);
  sizes.stripTextScale = std::clamp(double(windowHeight) / kFullHeight, kLeastTextScale, 1.0);
  surplus = std::max(surplus, 0);
  // Window 720 and surplus 50 give row 7, panel 171 and chart 100. Since 100 - 50 is under 60, the
  // gaps go: the panel becomes 150, surplus 29 and the chart 71.
  if (sizes.chartHeight - surplus < kLeastChartHeight) {
    sizes.rowGap = 0;
    sizes.rowsPanelHeight -= kEventRowCount * full.rowGap;
    surplus -= kEventRowCount * full.rowGap;
  }
  sizes.chartHeight = std::max(sizes.chartHeight - surplus, kLeastChartHeight);
  return sizes;
}

QColor RowLabelColour(int row) {
  // Row bands: 0..4, 5..11, 12..19, and 20 alone.
  if (row <= 4) return {255, 208, 255};
  if (row <= 11) return {224, 224, 255};
  if (row <= 19) return {255, 176, 176};
  return {192, 192, 255};
}

QColor RowBoxColour(int row) {
  if (row <= 4) return {255, 224, 255};
  if (row <= 11) return {224, 224, 255};
  if (row <= 19) return {255, 224, 224};
  return {253, 253, 255};
}

QColor RowHistogramColour(int row) { return row >= 5 && row <= 11 ? QColor(0, 0, 255) : QColor(255, 0, 0); }

std::uint8_t RowKey(int row, bool printMarkMode) {
  if (row == kRowFound && printMarkMode) return kKeyPrintMarks;
  return kEventRows[static_cast<std::size_t>(std::clamp(row, 0, kEventRowCount - 1))].key;
}

int RowShade(unsigned count, unsigned maximum) {
  if (maximum == 0) return 30;
  // A count of 50 out of 100 is 50 percent, and 50 * 255 / 100 + 30 = 157. The fullest column
  // reaches 285 and is capped at 255.
  const unsigned pct = count * 100 / maximum;
  return static_cast<int>(std::min(pct * 255 / 100 + 30, 255u));
}

QColor DensityColour(std::uint16_t entry, unsigned maximum, RowStyle style) {
  if (entry & kDensityPrintFlag) return kPrintFlagColour;
  // Bit 15 is masked off before shading. A higher shade takes more off the channels that are not
  // held at 255.
  const int e = RowShade(entry & 0x7FFFu, maximum);
  switch (style) {
    case Blue: return {255 - e, 255 - e, 255};
    case Red: return {255, 255 - e, 255 - e};
    case Magenta: break;
  }
  return {255, 255 - e, 255};
}

int ShownColumns(const AnalysisEngineState& s, int boxWidth) {
  // The kept count comes from row 0's vector for every row.
  const int kept = std::min<int>(s.DensityColumns, static_cast<int>(s.RowDensity[0].size()));
  return std::clamp(boxWidth, 0, std::max(kept, 0));
}

unsigned RowMaximum(const std::vector<std::uint16_t>& density, int columns) {
  unsigned maximum = 0;
  const int shown = std::min<int>(columns, static_cast<int>(density.size()));
  for (int c = 0; c < shown; ++c) maximum = std::max<unsigned>(maximum, density[c] & 0x7FFFu);
  return maximum;
}

void PaintEventRow(QImage& box, const AnalysisEngineState& s, int row, bool ready) {
  QPainter painter(&box);
  painter.setPen(kRowFrame);
  painter.setBrush(RowBoxColour(row));
  painter.drawRect(0, 0, box.width() - 1, box.height() - 1);
  // Without a record, for an out-of-range row, or when no column holds a count, the box keeps only
  // its background and frame.
  if (!ready || !s.RecordLoaded || row < 0 || row >= kEventRowCount) return;
  const auto& density = s.RowDensity[row];
  const int columns = ShownColumns(s, box.width());
  const unsigned maximum = RowMaximum(density, columns);
  if (maximum == 0) return;
  const RowStyle style = kEventRows[row].style;
  for (int c = 0; c < columns; ++c) {
    painter.setPen(DensityColour(density[c], maximum, style));
    // Lines run from y 1 to height - 2, inside the frame's top and bottom edges.
    painter.drawLine(c, 1, c, box.height() - 2);
  }
}

RowHistogram RowHistogramOf(const AnalysisEngineState& s, int row, int plotWidth) {
  RowHistogram histogram;
  if (row < 0 || row >= kEventRowCount) return histogram;
  const auto& density = s.RowDensity[row];
  const int kept = std::min<int>(s.DensityColumns, static_cast<int>(density.size()));
  const unsigned maximum = RowMaximum(density, kept);
  // An all-empty row gives an axis maximum of 0.
  histogram.axisMaximum = maximum == 1 ? 3 : maximum;
  // Bars beyond the plot width or the kept columns are dropped.
  const int bars = std::clamp(plotWidth, 0, std::max(kept, 0));
  histogram.bars.reserve(static_cast<std::size_t>(bars));
  for (int j = 0; j < bars; ++j) histogram.bars.push_back(density[j] & 0x7FFFu);
  return histogram;
}

bool SelectRow(ReviewState& r, int row) {
  row = std::clamp(row, 0, kEventRowCount - 1);
  r.SelectedRow = static_cast<std::uint8_t>(row);
  r.SelectedRowKey = RowKey(row, r.PrintMarkMode);
  const EventRowLayout& layout = kEventRows[static_cast<std::size_t>(row)];
  // Row 0's Unchanged leaves RowIsEpisode as the previous selection set it.
  if (layout.episode != Unchanged) r.RowIsEpisode = layout.episode == Set;
  return layout.histogram;
}

std::int64_t DensityJumpPosition(const AnalysisEngineState& s, int x) {
  // x 300 at 256 samples per pixel jumps to 76800. A SamplesPerRowPixel of zero counts as 1.
  return static_cast<std::int64_t>(std::max(x, 0)) * std::max<std::uint32_t>(s.SamplesPerRowPixel, 1);
}

}  // namespace zeph::ecganalysis

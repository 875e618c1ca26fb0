/*
 * Lays out, hit-tests and paints the VES group view as a square grid with one cell per group slot,
 * filled row by row. LayoutVesGroups has to run first. It fixes the grid size, cell height, gap
 * and column edges in the VesGroupView, which PickVesGroup and DrawVesGroups then read, and it
 * clears any pick frame. Each cell draws the slot's two stored templates, 2W samples wide, through
 * a shared vertical scale. PickVesGroup maps a click to a slot and stores the frame that
 * DrawVesGroups outlines.
 */
#include "ecganalysis/review/VesGroupView.h"

#include "ecganalysis/review/PaperGrid.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

// The cells' y values: row j's channel 2 stands on (rows - j) x cell height, channel 1 half a cell
// above it, a sample adding value / rows. The plot shows rows + 1 cell heights.
struct CellScale {
  int rows = 1, cellHeight = 1;
  QRect plot;
  // Maps a value in cell units to a pixel row, top down: value 0 lands on the plot's bottom and
  // (rows + 1) x cellHeight on its top. For example, with rows 3, cellHeight 50 and a plot 400
  // high from y 0, total is 200 and value 100 lands at y 200. The 64-bit product keeps tall plots
  // from overflowing.
  int pixelOf(int value) const {
    const int total = std::max(1, (rows + 1) * cellHeight);
    return plot.top() + static_cast<int>(static_cast<std::int64_t>(total - value) * plot.height() / total);
  }
};

void DrawCurve(platform::Canvas& canvas, const std::array<std::uint8_t, kTemplateLags>& t, int left, int w,
               int base, const CellScale& scale) {
  // Draws one pixel column per template sample, at most 2W and never past the array; the first
  // point only moves the pen. Dividing the sample by rows shrinks the curve to fit its row, so a
  // sample of 255 over 5 rows adds 51.
  for (int k = 0; k < 2 * w && k < kTemplateLags; ++k) {
    const int y = scale.pixelOf(t[k] / scale.rows + base);
    if (k == 0) canvas.MoveTo(left, y);
    else canvas.LineTo(left + k, y);
  }
}

}  // namespace

// The thresholds are the squares 2², 3², 5², 7² and 10². Above 100 groups the grid is 15 x 15,
// which is 225 cells.
int GroupGridSize(int groups) {
  if (groups <= 4) return 2;
  if (groups <= 9) return 3;
  if (groups <= 25) return 5;
  if (groups <= 49) return 7;
  if (groups <= 100) return 10;
  return 15;
}

void LayoutVesGroups(VesGroupView& view, const VesGroups& groups, const QRect& plot, int w) {
  const int size = GroupGridSize(groups.GroupCount());
  view.GroupGridColumns = view.GroupGridRows = static_cast<std::uint8_t>(size);
  view.GroupViewRect = plot;
  view.GroupCellHeight = plot.height() / size;
  // The gap is the width left after size cells of 2W pixels, shared out per column and never
  // negative. For example, width 600, size 3 and W 60 give (600 - 360) / 3 = 80, so columns start
  // 200 pixels apart.
  view.GroupCellGap = std::max(0, (plot.width() - size * 2 * w) / size);
  view.GroupColumnX.fill(0);
  // GroupColumnX has 30 entries, so columns past the 30th get no stored left edge.
  for (int c = 0; c < size && c < static_cast<int>(view.GroupColumnX.size()); ++c)
    view.GroupColumnX[c] = plot.left() + c * view.CellPeriod(w);
  view.PickFrame.reset();
  view.GroupViewDrawn = true;
}

std::optional<int> PickVesGroup(VesGroupView& view, const VesGroups& groups, QPoint at, int w) {
  const int rowPixels = view.RowPixels();
  const int period = view.CellPeriod(w);
  // Clicks outside the plot are refused, as are clicks made before a layout has given the grid
  // rows.
  if (rowPixels <= 0 || period <= 0 || !view.GroupViewRect.contains(at)) return std::nullopt;
  const int column = (at.x() - view.GroupViewRect.left()) / period;
  // Row height is the plot divided by rows + 1. A click in the extra bottom band therefore gives
  // row == rows and is refused below.
  const int row = (at.y() - view.GroupViewRect.top()) / rowPixels;
  if (column >= view.GroupGridColumns || row >= view.GroupGridRows) return std::nullopt;
  // Slots run row by row, matching the order DrawVesGroups fills the cells. A slot at or past the
  // group count is an empty cell.
  const int slot = row * view.GroupGridColumns + column;
  if (slot >= groups.GroupCount()) return std::nullopt;
  // The frame is at most 3W wide and never wider than one column period.
  view.PickFrame = QRect(view.GroupColumnX[column], view.GroupViewRect.top() + row * rowPixels,
                         std::min(3 * w, period), rowPixels);
  return slot;
}

void DrawVesGroups(platform::Canvas& canvas, const VesGroupView& view, const VesGroups& groups, int w,
                   double dotsPerInch) {
  const QRect& plot = view.GroupViewRect;
  DrawPaperGrid(canvas, plot, dotsPerInch);
  // The paper grid is drawn even before any layout. Cells are drawn only after LayoutVesGroups has
  // set GroupViewDrawn and the rows.
  if (!view.GroupViewDrawn || view.GroupGridRows == 0) return;
  const platform::Pen savedPen = canvas.pen;
  const CellScale scale{view.GroupGridRows, std::max(1, view.GroupCellHeight), plot};
  const int count = groups.GroupCount();
  const int rowPixels = view.RowPixels();
  canvas.pen = platform::Pen{};
  canvas.fontColor = QColor(128, 0, 0);
  canvas.font.setPointSize(8);
  canvas.brush.style = platform::BrushStyle::Clear;
  for (int column = 0; column < view.GroupGridColumns; ++column) {
    const int left = plot.left() + column * view.CellPeriod(w);
    // Stops at the first column whose 2W-wide curves would cross the plot's right edge, leaving
    // out it and every later column.
    if (left + 2 * w > plot.left() + plot.width()) break;
    for (int row = 0; row < view.GroupGridRows; ++row) {
      const int slot = row * view.GroupGridColumns + column;
      if (slot >= count) continue;
      const VesPattern& pattern = groups.VesPatterns[slot];
      // Row 0, at the top, gets the highest base, rows x cellHeight. Channel 1 is drawn half a
      // cell above channel 2.
      const int base = (view.GroupGridRows - row) * scale.cellHeight;
      canvas.pen.color = Qt::red;
      DrawCurve(canvas, pattern.Channel1Template, left, w, base + scale.cellHeight / 2, scale);
      canvas.pen.color = Qt::blue;
      DrawCurve(canvas, pattern.Channel2Template, left, w, base, scale);
      canvas.TextOut(left + 2 * w, plot.top() + row * rowPixels, QString::number(pattern.MemberCount));
    }
  }
  // Restores the pen so later drawing on the canvas is unaffected. The pick frame is drawn
  // afterwards in its own colour and width.
  canvas.pen = savedPen;
  if (view.PickFrame) DrawFrame(canvas, *view.PickFrame, Qt::blue, 2);
}

QString GroupMemberText(int memberIndex, int memberCount) {
  return QString::number(memberIndex) + QLatin1Char('-') + QString::number(memberCount);
}

}  // namespace zeph::ecganalysis

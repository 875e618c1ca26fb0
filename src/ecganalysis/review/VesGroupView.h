#pragma once
// The VES group view: one cell per group in a square grid, the first member of both channels drawn in
// it (channel 1 red above, channel 2 blue), its member count beside it and a frame around the group
// picked with the mouse.
#include "ecganalysis/review/VesGroups.h"
#include "platform/core/Canvas.h"

#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace zeph::ecganalysis {

struct VesGroupView {
  bool GroupViewHidden = true;
  bool GroupViewDrawn = false;
  std::uint8_t GroupGridColumns = 0, GroupGridRows = 0;  // a square grid: both equal
  int GroupCellHeight = 0;  // plot height / rows, in the units the cells are laid out in
  int GroupCellGap = 0;     // pixels between two cells of a row
  std::array<int, 30> GroupColumnX{};  // left pixel of each cell column
  QRect GroupViewRect;
  std::optional<QRect> PickFrame;  // around the picked cell

  int CellPeriod(int w) const { return 2 * w + GroupCellGap; }
  // Pixel height of one row of cells: the plot holds one row more than the grid.
  int RowPixels() const { return GroupGridRows > 0 ? GroupViewRect.height() / (GroupGridRows + 1) : 0; }
};

// Cells per row (and rows) for n groups: 2 up to 4 groups, 3, 5, 7, 10, 15 up to 225.
int GroupGridSize(int groups);

// Lays the groups out over `plot` (the view's plot rectangle); the pick frame goes.
void LayoutVesGroups(VesGroupView& view, const VesGroups& groups, const QRect& plot, int w);

// The slot of the group whose cell lies under `at`, with the pick frame around it; none for a click
// beside the grid or on an empty cell.
std::optional<int> PickVesGroup(VesGroupView& view, const VesGroups& groups, QPoint at, int w);

// Paper grid, cells, counts and the pick frame.
void DrawVesGroups(platform::Canvas& canvas, const VesGroupView& view, const VesGroups& groups, int w,
                   double dotsPerInch);

// "EVENT" panel text while a group is browsed: "3-17", the member shown and the group's count.
QString GroupMemberText(int memberIndex, int memberCount);

}  // namespace zeph::ecganalysis

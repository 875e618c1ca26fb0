#pragma once
// The grey levels of the printed report's millimetre grid (1 mm, 5 mm and 10 mm lines), kept in
// "grid_set.dat" in the Archive folder, and the printed test page of grey levels.
#include "ecganalysis/report/ReportGeometry.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

namespace zeph::ecganalysis {

enum class GridLineKind { Mm1 = 0, Mm5 = 1, Mm10 = 2 };

struct GridGreyLevels {
  std::array<std::uint8_t, 3> level{96, 32, 0};  // 0 black .. 255 white
  QColor Colour(GridLineKind kind) const {
    const int g = level[static_cast<std::size_t>(kind)];
    return QColor(g, g, g);
  }
  bool operator==(const GridGreyLevels&) const = default;
};

inline const QString kGridSettingsFile = QStringLiteral("grid_set.dat");

// The levels of "grid_set.dat" in `archiveFolder`: without the file the defaults 96, 32, 0; a file
// shorter than 3 bytes sets only the levels it holds, the others keep their value in `levels`.
// False, with `levels` unchanged, when the file exists but cannot be read.
bool LoadGridSettings(const QString& archiveFolder, GridGreyLevels& levels);
// Writes the three levels as the whole file; false when it cannot be written, with the reason in
// `error` when given.
bool SaveGridSettings(const QString& archiveFolder, const GridGreyLevels& levels, QString* error = nullptr);

// One page of the grey levels 0 to 249 in five columns of fifty lines, each with its number.
void PrintGreyTestPage(platform::PageCanvas& canvas, const ReportGeometry& geometry);

}  // namespace zeph::ecganalysis

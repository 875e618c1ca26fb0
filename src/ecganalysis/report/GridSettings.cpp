/*
 * Reads and writes the three grid grey levels as the raw bytes of the settings file in the Archive
 * folder, one byte per line kind in GridLineKind order, and prints a page of grey samples to
 * choose them from.
 */
#include "ecganalysis/report/GridSettings.h"

#include "platform/core/FileCopy.h"

#include <QDir>
#include <QFile>

namespace zeph::ecganalysis {

bool LoadGridSettings(const QString& archiveFolder, GridGreyLevels& levels) {
  QFile file(QDir(archiveFolder).filePath(kGridSettingsFile));
  if (!file.exists()) {
    levels = GridGreyLevels{};
    return true;
  }
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(3);
  // A read error is caught here rather than by a short result, because a file of fewer than 3
  // bytes is valid.
  if (file.error() != QFileDevice::NoError) return false;
  for (int i = 0; i < bytes.size(); ++i) levels.level[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
  return true;
}

bool SaveGridSettings(const QString& archiveFolder, const GridGreyLevels& levels, QString* error) {
  const QByteArray bytes(reinterpret_cast<const char*>(levels.level.data()), static_cast<int>(levels.level.size()));
  return platform::writeFileAtomically(QDir(archiveFolder).filePath(kGridSettingsFile), bytes, error);
}

void PrintGreyTestPage(platform::PageCanvas& canvas, const ReportGeometry& g) {
  canvas.pen.width = 1;
  canvas.pen.style = platform::PenStyle::Solid;
  const int len = g.PrintPageWidth / 10;
  const double dY = g.PrintDotsPerMmY;
  // Each row moves down a fiftieth of the page height, since rowStepMm x dY equals PrintPageHeight
  // / 50 (66 dots for 3300); without a vertical resolution every row stays at y = 0.
  const double rowStepMm = dY > 0 ? g.PrintPageHeight / (50 * dY) : 0;
  for (int c = 0; c < 5; ++c) {
    int y = 0;
    for (int r = 0; r < 50; ++r) {
      const int grey = 50 * c + r;
      canvas.pen.color = QColor(grey, grey, grey);
      canvas.MoveTo(2 * len * c, y);
      canvas.LineTo(2 * len * c + len, y);
      canvas.TextOut(2 * len * c + len, y, QString::number(grey));
      y = static_cast<int>(y + rowStepMm * dY);
    }
  }
  canvas.pen.color = Qt::black;
}

}  // namespace zeph::ecganalysis

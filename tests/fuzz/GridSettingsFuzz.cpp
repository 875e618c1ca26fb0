// "grid_set.dat", the grey levels of the printed report's grid, as the report form reads it from the
// Archive folder: the levels read, shown in the form's preview and drawn under a printed page, and
// written back.
#include "FuzzSupport.h"
#include "ecganalysis/report/GridSettings.h"
#include "ecganalysis/report/ReportGrid.h"
#include "platform/core/RecordingPageCanvas.h"

#include <QDir>

#include <cstdlib>

using namespace zeph::ecganalysis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString archive = zeph::fuzz::ScratchFolder();
  if (!zeph::fuzz::WriteScratchFile(QDir(archive).filePath(kGridSettingsFile), {data, size})) std::abort();
  GridGreyLevels levels;
  if (!LoadGridSettings(archive, levels)) std::abort();  // a file that exists and can be read

  zeph::platform::Canvas preview(QSize(200, 120));
  DrawGridPreview(preview, levels, 96 / 25.4f, true, 10, 10, 180, 100);
  zeph::platform::PageMetrics metrics;
  metrics.dpiX = metrics.dpiY = 150;
  metrics.width = 1240;
  metrics.height = 1754;
  const ReportGeometry geometry = SetupPrinterMetrics(metrics);
  zeph::platform::RecordingPageCanvas page(150);
  DrawPrintedGrid(page, geometry, levels, true, geometry.ReportLeftMargin, geometry.ReportTopMargin, geometry.Right(),
                  geometry.PrintPageHeight - geometry.ReportBottomMargin);

  // Saved levels read back unchanged.
  if (!SaveGridSettings(archive, levels)) std::abort();
  GridGreyLevels again;
  if (!LoadGridSettings(archive, again) || !(again == levels)) std::abort();
  return 0;
}

#pragma once
// The report's page geometry in printer dots, taken from the printer before a report: dots per
// millimetre, the printable page and the margins. Every millimetre position is truncated to dots, so
// the report has the same size on paper at any resolution.
#include "platform/core/PageSink.h"

#include <cstdint>

namespace zeph::ecganalysis {

inline constexpr double kInchesPerMm = 0.03937007874;
inline const QString kReportJobTitle = QStringLiteral("ECG Analysis...");

struct ReportGeometry {
  float PrintDotsPerMmX = 0;
  float PrintDotsPerMmY = 0;
  std::int32_t PrintPageWidth = 0;
  std::int32_t PrintPageHeight = 0;
  std::int32_t Dots40MmY = 0;
  std::int32_t ReportLeftMargin = 0;
  std::int32_t ReportTopMargin = 0;
  std::int32_t ReportRightMargin = 0;
  std::int32_t ReportBottomMargin = 0;

  // trunc(mm x dots per millimetre).
  int MmX(double mm) const { return static_cast<int>(mm * PrintDotsPerMmX); }
  int MmY(double mm) const { return static_cast<int>(mm * PrintDotsPerMmY); }
  // The right edge of the report: the page width less the right margin.
  int Right() const { return PrintPageWidth - ReportRightMargin; }
  // The width between the margins.
  int PrintableWidth() const { return PrintPageWidth - ReportRightMargin - ReportLeftMargin; }
};

// The geometry of the printer's page. A vertical resolution reported as 0 takes the horizontal one,
// and a printer that reports no usable horizontal resolution takes the vertical one (or 300 dpi).
ReportGeometry SetupPrinterMetrics(const platform::PageMetrics& page);

}  // namespace zeph::ecganalysis

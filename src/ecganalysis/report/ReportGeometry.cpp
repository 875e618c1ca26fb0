#include "ecganalysis/report/ReportGeometry.h"

namespace zeph::ecganalysis {
namespace {

constexpr int kFallbackDpi = 300;

std::int32_t Trunc(double value) { return static_cast<std::int32_t>(value); }

}  // namespace

ReportGeometry SetupPrinterMetrics(const platform::PageMetrics& page) {
  const int dpiX = page.dpiX > 0 ? page.dpiX : page.dpiY > 0 ? page.dpiY : kFallbackDpi;
  ReportGeometry g;
  g.PrintDotsPerMmX = static_cast<float>(dpiX * kInchesPerMm);
  g.PrintDotsPerMmY = page.dpiY > 0 ? static_cast<float>(page.dpiY * kInchesPerMm) : g.PrintDotsPerMmX;
  g.PrintPageWidth = page.width;
  g.PrintPageHeight = page.height;
  const double dX = g.PrintDotsPerMmX, dY = g.PrintDotsPerMmY;
  g.Dots40MmY = Trunc(40 * dY);
  g.ReportLeftMargin = Trunc(25 * dX);
  // The landscape margins leave a page about as wide as a portrait one; all three are measured with
  // the vertical dots per millimetre.
  const int top = page.landscape ? 25 : 30, right = page.landscape ? 145 : 5, bottom = page.landscape ? 15 : 10;
  g.ReportTopMargin = Trunc(top * dY);
  g.ReportRightMargin = Trunc(right * dY);
  g.ReportBottomMargin = Trunc(bottom * dY);
  return g;
}

}  // namespace zeph::ecganalysis

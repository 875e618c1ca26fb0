#pragma once
// The printed pages' geometry by printer resolution. Pages are drawn at 150, 300 or 600 dots per inch;
// a printer or PDF writer that offers another resolution is asked for 300.
namespace zeph::diagrams {

struct PageResolution {
  int dpi = 300;
  float printScale = 1;         // PrintScale: the page against 300 dpi
  int leftMargin = 200;         // PageLeftMargin of the page header
  int rightColumnOffset = 300;  // the header's right column in portrait
  int topMargin = 400;          // PrintTopMargin of printed strips
  float analysisPageScale = 1;  // AnalysisPageScale of the apnoea summary page
  int valueOffset = 150;        // distance between a parameter's unit and its value on that page
};

// The resolution pages are drawn at on a device that offers `deviceDpi`: that one when it is 150, 300
// or 600, else 300.
int PageDpiFor(int deviceDpi);
// The geometry of a handled resolution (of 300 dpi for any other).
PageResolution PageResolutionFor(int dpi);

}  // namespace zeph::diagrams

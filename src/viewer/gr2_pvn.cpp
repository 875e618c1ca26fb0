/*
 * Graphic window 2, with a default size of 331 × 340, and the global Form3 pointer cleared when it
 * is destroyed.
 */
#include "viewer/gr2_pvn.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(ViewerWindowsMainForm& viewer, QWidget* parent) : GraphWindow(viewer, 2, "Form3", "No open GRAPHIC !", QSize(331, 340), parent) {}

TForm3::~TForm3() {
  if (Form3 == this) Form3 = nullptr;
}

/*
 * Graphic window 3, with a default size of 380 × 300, and the global Form4 pointer cleared when it
 * is destroyed.
 */
#include "viewer/gr3_pvn.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(ViewerWindowsMainForm& viewer, QWidget* parent) : GraphWindow(viewer, 3, "Form4", "No open GRAPHIC!", QSize(380, 300), parent) {}

TForm4::~TForm4() {
  if (Form4 == this) Form4 = nullptr;
}

/*
 * Graphic window 4, with a default size of 383 × 300, and the global Form5 pointer cleared when it
 * is destroyed.
 */
#include "viewer/gr4_pvn.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(ViewerWindowsMainForm& viewer, QWidget* parent) : GraphWindow(viewer, 4, "Form5", "No open GRAPHIC!", QSize(383, 300), parent) {}

TForm5::~TForm5() {
  if (Form5 == this) Form5 = nullptr;
}

/*
 * Declares graphic window 2's class and the global pointer to its instance.
 */
#pragma once
// GR2: a graphic window.
#include "viewer/GraphWindow.h"

class TForm3 : public GraphWindow {
  Q_OBJECT
 public:
  explicit TForm3(ViewerWindowsMainForm& viewer, QWidget* parent = nullptr);
  ~TForm3() override;
};

extern TForm3* Form3;

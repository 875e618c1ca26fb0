#pragma once
// GR3: a graphic window that also shows the time of day under the mouse.
#include "viewer/GraphWindow.h"

class TForm4 : public GraphWindow {
  Q_OBJECT
 public:
  explicit TForm4(ViewerWindowsMainForm& viewer, QWidget* parent = nullptr);
  ~TForm4() override;
};

extern TForm4* Form4;

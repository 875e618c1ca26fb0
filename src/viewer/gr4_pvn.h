#pragma once
// GR4: a graphic window that also shows the time of day under the mouse.
#include "viewer/GraphWindow.h"

class TForm5 : public GraphWindow {
  Q_OBJECT
 public:
  explicit TForm5(ViewerWindowsMainForm& viewer, QWidget* parent = nullptr);
  ~TForm5() override;
};

extern TForm5* Form5;

#pragma once
// GR1: the first graphic window. Besides a trace it is the window of the event review: beats are
// picked here for the beat-edit popup, and it carries the event strip, the search settings and a
// wait panel.
#include "viewer/GraphWindow.h"

class QFrame;
class QLabel;
class QMenu;
class QAction;

class TForm2 : public GraphWindow {
  Q_OBJECT
 public:
  explicit TForm2(ViewerWindowsMainForm& viewer, QWidget* parent = nullptr);
  ~TForm2() override;

  QFrame* Panel1 = nullptr;  // event strip
  zeph::platform::PaintBox* PaintBox2 = nullptr;
  QLabel* Panel2 = nullptr;  // event count
  QFrame* Panel3 = nullptr;  // search settings
  QLabel* Panel4 = nullptr;  // wait panel
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LabeledEdit1Label = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* N6 = nullptr;

  void ScrollBar1Change() override;
  void PaintBox1MouseMove(int x, int y) override;
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y) override;
  void PaintBox1Paint() override;
  void PaintBox1Click() override;
  // Outside speed mode a double click toggles the print mark of the beat under the cursor.
  void PaintBox1DblClick() override;
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TForm2* Form2;

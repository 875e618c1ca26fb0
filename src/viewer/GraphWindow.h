#pragma once
// A graphic window GR1..GR4: a trace paint box, its scroll bar, the marker-interval list and an edit
// line. It holds controls only: every handler forwards to the viewer's main-form code with the
// window's number.
// The windows are child windows of the main form's client area, each with its own caption strip and
// close button, so that "Arrange" keeps them tiled below the toolbar whatever the desktop does.
#include "platform/PaintBox.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QToolButton;
class ViewerWindowsMainForm;

class GraphWindow : public QWidget {
  Q_OBJECT
 public:
  // Without a parent the window lives in the main window's client area.
  GraphWindow(ViewerWindowsMainForm& viewer, int window, const QString& objectName, const QString& caption, QSize size,
              QWidget* parent);

  int WindowNumber() const { return window_; }
  // The area below the caption strip that holds the controls (their positions are relative to it).
  QWidget* ClientArea = nullptr;
  int ClientWidth() const;
  int ClientHeight() const;

  zeph::platform::PaintBox* PaintBox1 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QListWidget* ListBox1 = nullptr;

  virtual void ScrollBar1Change();
  virtual void PaintBox1MouseMove(int x, int y);
  virtual void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  virtual void PaintBox1DblClick();
  virtual void PaintBox1Paint();
  virtual void PaintBox1Click();
  // Recolours the trace after "Color Graphic".
  void FormPaint();
  void FormClick();
  virtual void FormResize();
  // Hides the window and runs the main form's close bookkeeping.
  void FormClose();

 protected:
  ViewerWindowsMainForm& viewer_;

  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int window_;
  QLabel* captionStrip_ = nullptr;
  QToolButton* closeButton_ = nullptr;
};

#pragma once
// The main window's controls that every subsystem's main-form code works with: the tool bar, the
// menu, the status bar, the main paint box, the cover picture and the timers. The shell builds them;
// TForm1 inherits this struct, so the controls keep their designed names on the main form.
#include <QString>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
namespace zeph::platform {
class PaintBox;
class SoundPlayer;
class StatusBar;
}  // namespace zeph::platform

namespace zeph::services {

struct MainWindowControls {
  // The main window itself (Form1): its geometry, cursor, caption and the parent of floating panels.
  QMainWindow* Window = nullptr;

  // A main-menu item or submenu by its object name ("New1", "File1", "GR11"); nullptr when absent.
  QAction* MenuItem(const QString& name) const;
  QMenu* Menu(const QString& name) const;

  // Tool bar, left to right.
  QFrame* Bevel1 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
              *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
              *SpeedButton9 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
              *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr, *SpeedButton16 = nullptr,
              *SpeedButton17 = nullptr, *SpeedButton21 = nullptr, *SpeedButton26 = nullptr, *SpeedButton27 = nullptr;
  QLineEdit* Edit1 = nullptr;    // speed text
  QLabel* Panel1 = nullptr;      // message panel
  QProgressBar* ProgressBar1 = nullptr;

  // Panels 1 to 7 show the patient; the main timer writes the clock.
  zeph::platform::StatusBar* StatusBar1 = nullptr;
  QWidget* Client = nullptr;     // the area below the tool bar
  zeph::platform::PaintBox* PaintBox1 = nullptr;
  QLabel* Image1 = nullptr;      // cover picture
  QLabel* Label10 = nullptr;     // its caption

  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* OnLineTimer = nullptr;
  // Plays the alarm and prompt sounds.
  zeph::platform::SoundPlayer* MediaPlayer2 = nullptr;
};

}  // namespace zeph::services

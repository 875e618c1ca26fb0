#pragma once
// "RS Test Screen": the protocol trace of every exchange with the recorder while test mode is on,
// the value of one traced channel, and the recorder's serial speed commands.
#include "recorder/core/OnLineFrame.h"
#include "recorder/core/TraceLines.h"

#include "platform/PaintBox.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QScrollBar;
class QSpinBox;
class QToolButton;

class RecorderServiceMainForm;

class TForm7 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm7(RecorderServiceMainForm& recorder, QWidget* parent = nullptr);
  ~TForm7() override;

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QListWidget* ListBox1 = nullptr;  // sent
  QListWidget* ListBox2 = nullptr;  // received
  QListWidget* ListBox3 = nullptr;  // traced channel values
  QSpinBox* ChanUpDown = nullptr;
  // The chart on which the similar-beat searches of the event review plot their comparisons, its
  // scroll bar (the candidate's place in GR1's record) and its panel.
  zeph::platform::PaintBox* Chart1 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QLabel* Panel1 = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
              *SpeedButton5 = nullptr;

  void AddTraceLines(const zeph::recorder::TraceLines& lines);
  // The value of the channel the up-down chooses (positions 0 to 2: frame bytes 0 to 2) as a line of
  // the channel list; the window is shown.
  void TraceChannelValue(const zeph::recorder::OnLineFrameBytes& frame);

  void FormShow();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  // Names the channel of the position the up-down has before it changes.
  void ChanUpDownChanging();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  RecorderServiceMainForm& recorder_;
  void PlaceBelowToolBar();
  void OpenLinkIfClosed();
  void SendSpeed(std::uint32_t speed);
  int shownPosition_ = 0;
};

extern TForm7* Form7;

// Playback of the open windows: "Start", "Stop", "Rewind" and "Forward", the timer's step and the
// hidden track bar that carries the common position to every open window's scroll bar.
#include "viewer/ViewerWindowsMainForm.h"

#include "shell/core/HelpTopics.h"
#include "viewer/GraphWindow.h"
#include "viewer/core/ChannelFiles.h"
#include "viewer/core/Playback.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

using zeph::shell::kHelpGraphic;

void ViewerWindowsMainForm::PlaybackTick() {
  if (PlaybackRunning != 1) return;
  zeph::viewer::PlaybackState state{TrackBar1->value(), TrackBar1->maximum(), PlaybackStep, PlaybackForward == 1, true};
  state = zeph::viewer::playbackTick(state);
  {
    const QSignalBlocker quiet(TrackBar1);
    TrackBar1->setValue(state.position);
  }
  PlaybackStep = state.step;
  PlaybackRunning = state.running ? 1 : 0;
  TrackBar1Change();
}

void ViewerWindowsMainForm::SpeedButton11Click() {
  HideCoverPicture();
  if (ShowHelpInstead(kHelpGraphic)) return;
  TrackBar1->setGeometry(0, mainWindow().Client->height() - TrackBar1->sizeHint().height(), mainWindow().Client->width(),
                         TrackBar1->sizeHint().height());
  if (shell().viewMode() == 0) RaiseGraphWindows();
  PlaybackStep = zeph::viewer::kPlaybackStartStep;
  PlaybackForward = 1;
  PlaybackRunning = 1;
}

void ViewerWindowsMainForm::SpeedButton12Click() {
  HideCoverPicture();
  if (ShowHelpInstead(kHelpGraphic)) return;
  StopPlayback();
}

void ViewerWindowsMainForm::StopPlayback() {
  HideCoverPicture();
  PlaybackRunning = 0;
  if (shell().viewMode() == 0) RaiseGraphWindows();
}

void ViewerWindowsMainForm::SpeedButton13Click() { JumpScreens(0); }

void ViewerWindowsMainForm::SpeedButton14Click() { JumpScreens(1); }

void ViewerWindowsMainForm::JumpScreens(int forward) {
  HideCoverPicture();
  if (ShowHelpInstead(kHelpGraphic)) return;
  for (int n = 4; n >= 1; --n) {
    if (GrActive[n] == 1) {
      PlaybackStep = GraphWindowForm(n)->PaintBox1->Width();
      break;
    }
  }
  if (shell().viewMode() == 0) RaiseGraphWindows();
  PlaybackForward = forward;
  PlaybackRunning = 1;
}

void ViewerWindowsMainForm::setTrackBarPosition(std::int32_t position) { TrackBar1->setValue(position); }

void ViewerWindowsMainForm::TrackBar1Change() {
  const int position = TrackBar1->value();
  events().TrackBarMoved(position);
  bool anyOpen = false;
  bool anyScrolled = false;
  {
    // A window whose scroll bar ends before the position holds the track bar at that end; the other
    // windows still go to the position rather than being pulled back with it.
    const QSignalBlocker quiet(TrackBar1);
    for (int n = 1; n <= 4; ++n) {
      if (!GrOpen[n]) continue;
      GraphWindow* w = GraphWindowForm(n);
      const int before = w->ScrollBar1->value();
      w->ScrollBar1->setValue(TrackBarToWindow(n, position));
      w->PaintBox1->show();
      anyOpen = true;
      anyScrolled = anyScrolled || w->ScrollBar1->value() != before;
    }
  }
  // The windows' scroll bars end half a screen before the record's end: a playback tick that scrolls
  // no open window ends playback instead of running on in place.
  if (PlaybackRunning == 1 && anyOpen && !anyScrolled) PlaybackRunning = 0;
}

void ViewerWindowsMainForm::SetTrackBarRange() {
  for (int n = 1; n <= 4; ++n) {
    if (!GrOpen[n]) continue;
    CurWindowRate = WindowRate[n];
    WorkBufferLength = WindowToTrackBar(n, GrBufferSize[n]);
  }
  TrackBar1->setMaximum(std::max(WorkBufferLength, 0));
}

std::int32_t ViewerWindowsMainForm::TrackBarToWindow(int window, std::int32_t position) const {
  using namespace zeph::viewer;
  return std::int32_t(SameMoment(position, StudySampleRatio(GrSamples[1], SampleRate),
                                 StudySampleRatio(GrSamples[window], SampleRate)));
}

std::int32_t ViewerWindowsMainForm::WindowToTrackBar(int window, std::int32_t position) const {
  using namespace zeph::viewer;
  return std::int32_t(SameMoment(position, StudySampleRatio(GrSamples[window], SampleRate),
                                 StudySampleRatio(GrSamples[1], SampleRate)));
}

// What the viewer offers the event review: the graphic windows' view state, the study's rates and the
// windows' scroll positions.
#include "viewer/GraphWindow.h"
#include "viewer/ViewerWindowsMainForm.h"
#include "viewer/core/ChannelFiles.h"

#include <QScrollBar>

#include <algorithm>

zeph::viewer::GraphViewState& ViewerWindowsMainForm::graphView() { return *this; }

float ViewerWindowsMainForm::studySampleRate() const { return SampleRate; }

std::optional<float> ViewerWindowsMainForm::resampledRate(char letter) const {
  const bool resampled = std::any_of(WindowRate.begin() + 1, WindowRate.end(), [](float r) { return r > 0; });
  const int at = zeph::viewer::RateLetterIndex(letter);
  if (!resampled || at < 0 || !(ChannelRate[static_cast<std::size_t>(at)] > 0)) return std::nullopt;
  return ChannelRate[static_cast<std::size_t>(at)];
}

std::int32_t ViewerWindowsMainForm::scrollPosition(int window) const {
  const GraphWindow* w = GraphWindowForm(window);
  return w ? w->ScrollBar1->value() : 0;
}

void ViewerWindowsMainForm::setScrollPosition(int window, std::int32_t position) {
  if (GraphWindow* w = GraphWindowForm(window)) w->ScrollBar1->setValue(position);
}

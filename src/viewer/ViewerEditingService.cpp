// What the viewer offers the event review: the graphic windows' view state, GR1's picks and clicks,
// the navigator's search starts, the trace redraws around an edit and the speed buttons' repeat.
#include "viewer/GraphWindow.h"
#include "viewer/ViewerWindowsMainForm.h"
#include "viewer/core/ChannelFiles.h"

#include <QScrollBar>

#include <algorithm>

// The form is itself the view state, so the review works on the same fields the windows draw from.
zeph::viewer::GraphViewState& ViewerWindowsMainForm::graphView() { return *this; }

float ViewerWindowsMainForm::studySampleRate() const { return SampleRate; }

std::optional<float> ViewerWindowsMainForm::resampledRate(char letter) const {
  // A rate counts as resampled only when some window from index 1 up has a positive WindowRate and
  // the letter's channel rate is positive. Otherwise the result is nullopt, which also covers
  // letters RateLetterIndex does not know.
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

std::int32_t ViewerWindowsMainForm::eventSearchStart(int window) const {
  // Window numbers outside 1..4 read as 0 here, and the setter below drops writes to them, which
  // keeps the array index in range.
  return window >= 1 && window <= 4 ? EventSearchStart[window] : 0;
}

void ViewerWindowsMainForm::setEventSearchStart(int window, std::int32_t position) {
  if (window >= 1 && window <= 4) EventSearchStart[window] = position;
}

void ViewerWindowsMainForm::RedrawTrace(int window) {
  GraphWindow* w = GraphWindowForm(window);
  // Nothing is drawn for a missing window, for one that is not paint-ready, or for one without
  // samples.
  if (!w || GrPaintReady[window] != 1 || GrSamples[window].empty()) return;
  DrawSignalTrace(w->PaintBox1, w->ScrollBar1, zeph::viewer::TraceMode::Draw, window);
}

std::int32_t ViewerWindowsMainForm::gr1ClickX() const { return Gr1ClickX; }
std::uint8_t ViewerWindowsMainForm::gr1ClickBand() const { return Gr1ClickBand; }
std::uint8_t ViewerWindowsMainForm::gr1ClickedBox() const { return Gr1ClickedBox; }
void ViewerWindowsMainForm::setGr1ClickedBox(std::uint8_t box) { Gr1ClickedBox = box; }

std::vector<std::int32_t> ViewerWindowsMainForm::selectedBeats() const {
  // Slot 0 is unused. The count is capped at the array size minus one, so the copy never runs past
  // the end; for example, a count of 5 returns slots 1 to 5.
  return {SelectedBeats.begin() + 1, SelectedBeats.begin() + 1 + std::min<std::size_t>(SelectedBeatCount, SelectedBeats.size() - 1)};
}

void ViewerWindowsMainForm::setSelectedBeatCount(std::uint8_t count) { SelectedBeatCount = count; }

void ViewerWindowsMainForm::DrawPickFrames() {
  // Draws frames for the first SelectedBeatsShown picks. The frames are not-XOR, so a second call
  // removes them again.
  for (std::size_t i = 1; i <= SelectedBeatsShown && i < SelectedBeats.size(); ++i) DrawBeatFrame(SelectedBeats[i]);
}

void ViewerWindowsMainForm::ClearBeatSelection() {
  // Each shown frame is drawn once more, from the last down, to erase it before the positions are
  // zeroed. GR1's scroll bar is then enabled again.
  for (; SelectedBeatsShown > 0 && SelectedBeatsShown < SelectedBeats.size(); --SelectedBeatsShown)
    DrawBeatFrame(SelectedBeats[SelectedBeatsShown]);
  SelectedBeats.fill(0);
  SelectedBeatsShown = 0;
  SelectedBeatCount = 0;
  if (GraphWindow* gr1 = GraphWindowForm(1)) gr1->ScrollBar1->setEnabled(true);
}

void ViewerWindowsMainForm::DropPickedBeats() {
  // Every non-zero position, slot 0 included, has its frame drawn again to remove it before it is
  // zeroed; SelectedBeatsShown is left unchanged.
  for (std::int32_t& x : SelectedBeats) {
    if (x != 0) DrawBeatFrame(x);
    x = 0;
  }
  SelectedBeatCount = 0;
}

std::array<std::int32_t, 2> ViewerWindowsMainForm::markerPositions(int window) const {
  // Windows outside 1..4 give {0, 0}.
  return window >= 1 && window <= 4 ? MarkerPos[window] : std::array<std::int32_t, 2>{};
}

void ViewerWindowsMainForm::MarkGr1PopupRedraw() { Gr1PopupRedraw = true; }

void ViewerWindowsMainForm::setSpeedButtonRepeat(std::function<void(int)> repeat) { OnSpeedButtonRepeat = std::move(repeat); }

std::uint8_t ViewerWindowsMainForm::reviewOverlayMode() const { return ReviewOverlayMode; }
void ViewerWindowsMainForm::setReviewOverlayMode(std::uint8_t mode) { ReviewOverlayMode = mode; }

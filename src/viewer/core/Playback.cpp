/*
 * Advances playback by one tick: moves by the step, clamps into 0..maximum, then narrows the step
 * or stops.
 */
#include "viewer/core/Playback.h"

#include <algorithm>

namespace zeph::viewer {

PlaybackState playbackTick(PlaybackState state) {
  state.position += state.forward ? state.step : -state.step;
  state.position = std::clamp(state.position, 0, std::max(state.maximum, 0));
  auto leavesRange = [&] {
    return state.maximum < state.position + state.step || state.position - state.step < 0;
  };
  // Each test uses the step just set, so narrowing stops at the first step that fits.
  if (leavesRange()) state.step = 20;
  if (leavesRange()) state.step = 1;
  if (leavesRange()) state.running = false;
  return state;
}

}  // namespace zeph::viewer

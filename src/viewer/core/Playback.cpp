#include "viewer/core/Playback.h"

#include <algorithm>

namespace zeph::viewer {

void PlaybackTick(PlaybackState& state) {
  const std::int64_t max = std::max<std::int64_t>(state.max, 0);
  const std::int64_t moved = state.forward ? state.position + state.step : state.position - state.step;
  state.position = std::clamp<std::int64_t>(moved, 0, max);
  const auto crossesAnEnd = [&] { return max < state.position + state.step || state.position - state.step < 0; };
  if (crossesAnEnd()) state.step = 20;
  if (crossesAnEnd()) state.step = 1;
  if (crossesAnEnd()) state.running = false;
}

}  // namespace zeph::viewer

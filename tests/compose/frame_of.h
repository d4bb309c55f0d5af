#pragma once

#include "compose/run_settings.h"

namespace missiongen::testing {

// A frame that differs from the default only in its game type: what the stages that
// branch on the dogfight type read of it.
[[nodiscard]] inline MissionFrame frame_of(GameType game_type) {
  MissionFrame frame;
  frame.settings.game_type = game_type;
  return frame;
}

}  // namespace missiongen::testing

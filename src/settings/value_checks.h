#pragma once

#include <string_view>

#include "compose/choices.h"
#include "settings/settings.h"

namespace missiongen {

// The `side` setting of the MISSION section: 0 both sides are flown by people, 1 the
// allied side only, 2 the axis side only. Any other integer stops the run, naming it, and
// so does 0 in a single mission, which then has no player.
[[nodiscard]] PlayedSides read_played_sides(const Settings& settings, GameType game_type);

}  // namespace missiongen

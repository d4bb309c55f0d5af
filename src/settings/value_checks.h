#pragma once

#include <string_view>

#include "compose/choices.h"
#include "settings/settings.h"

namespace missiongen {

// The `side` setting of the MISSION section: 0 both sides are flown by people, 1 the
// allied side only, 2 the axis side only. Any other integer stops the run, naming it, and
// so does 0 in a single mission, which then has no player.
[[nodiscard]] PlayedSides read_played_sides(const Settings& settings, GameType game_type);

// A mission date must be DD.MM.YYYY (two-digit day and month, four-digit year) and a day
// of the calendar, year 0001 onwards; otherwise the run stops with a message that begins
// with `what` (the setting or the caller that gave the date).
void check_mission_date(std::string_view date, std::string_view what);

}  // namespace missiongen

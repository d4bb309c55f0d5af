#pragma once

#include <array>

#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "settings/settings.h"

namespace missiongen {

// Reads the keys that the run needs before its first console line, in the order of the
// settings tables: the run settings and each side's start type, altitude setting and
// aircraft lists (sides allied, then axis).
struct StartSettings {
  RunSettings run;
  std::array<SideStart, 2> sides;
};
[[nodiscard]] StartSettings read_start_settings(const Settings& settings);

// The simulator's mission folder for `game_type` inside its installation folder, as a
// built path, such as data\Multiplayer\Cooperative.
[[nodiscard]] std::string_view mission_folder_of(GameType game_type);

}  // namespace missiongen

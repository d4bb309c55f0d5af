#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace missiongen::testing {

// What keeps a mission from playing in the game, as a list of findings (empty when it
// plays): a flight leader that starts on the ground with no take-off command, or that no
// waypoint or attack command and no landing command reaches. Logic is reached from each
// mission begin and from the events of entities, along Targets. A single mission
// (MissionType 0) must seat exactly one player (AILevel 0). The text as held in memory.
[[nodiscard]] std::vector<std::string> game_logic_faults(std::string_view mission);

}  // namespace missiongen::testing

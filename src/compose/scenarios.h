#pragma once

#include <array>
#include <ostream>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"

namespace missiongen {

// The order of the side loop: `first`'s pass runs before `second`'s.
struct SideOrder {
  Side first = Side::allied;
  Side second = Side::axis;
};

// Each side's scenario, indexed by index_of(Side), and the order of the side loop.
struct ScenarioChoice {
  std::array<SideScenario, 2> sides;
  SideOrder order;
};

// Prints the map's scenario list, gives each side its scenario (the setting
// scenario_<side>, or when it is 0 a draw from the map's list without the random and
// transport scenarios), allied first, and the side order: the allied side goes first
// unless it patrols. A setting outside 0 to 5 stops the run.
[[nodiscard]] ScenarioChoice choose_scenarios(const MissionKeys& keys, RandomSource& random, std::ostream& console,
                                              const MissionFrame& frame);

}  // namespace missiongen

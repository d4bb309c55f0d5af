#include "compose/scenarios.h"

#include <string>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "data/maps.h"

namespace missiongen {

void choose_scenarios(Stage& stage) {
  RunState& state = stage.state;
  const MapRecord& map = map_record(state.settings.mission_map);
  std::vector<int> random_pool;
  for (int scenario : map.scenarios) {
    if (scenario != 0 && scenario != 5) random_pool.push_back(scenario);
  }
  stage.console << "Scenarios in this map " << scenario_list_text(map) << '\n';

  for (SideState& side : state.side_states) {
    const std::string key = "scenario_" + side.side;
    const long long configured = stage.settings.integer(key);
    // Only 1 to 5 name a scenario; any other number would leave the side without a route.
    if (configured < 0 || configured > 5) {
      throw GenerationError("setting " + quoted(key) + " in section [MISSION]: " + std::to_string(configured) +
                            " is not a scenario (0 to 5)");
    }
    side.random_config = configured == 0;
    side.scenario = static_cast<Scenario>(side.random_config ? stage.random.choice(random_pool, "scenario list of the map")
                                                             : static_cast<int>(configured));
  }
  const bool allied_patrols = state.allied().scenario == Scenario::patrol;
  state.side_first = allied_patrols ? 1 : 0;
  state.side_second = allied_patrols ? 0 : 1;
}

}  // namespace missiongen

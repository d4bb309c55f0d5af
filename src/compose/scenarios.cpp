/*
 * Settles what each side flies and which side is built first. The map's scenario numbers become a
 * draw pool, then the allied and after it the axis setting is checked and either taken as it
 * stands or replaced by a draw from that pool. The allied result alone decides the order.
 */
#include "compose/scenarios.h"

#include <string>
#include <vector>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "data/maps.h"

namespace missiongen {

ScenarioChoice choose_scenarios(const MissionKeys& keys, RandomSource& random, std::ostream& console,
                                const MissionFrame& frame) {
  const MapRecord& map = map_record(frame.settings.mission_map);
  std::vector<Scenario> random_pool;
  for (int number : map.scenarios) {
    const auto scenario = static_cast<Scenario>(number);
    if (scenario != Scenario::random && scenario != Scenario::transport) random_pool.push_back(scenario);
  }
  console << "Scenarios in this map " << scenario_list_text(map) << '\n';

  ScenarioChoice choice;
  for (const Side side : both_sides) {
    const std::string key = "scenario_" + name_of(side);
    const long long configured = keys.integer(key);
    // Only 1 to 5 name a scenario; any other number would leave the side without a route.
    if (configured < scenario_number(Scenario::random) || configured > scenario_number(Scenario::transport)) {
      throw GenerationError("setting " + quoted(key) + " in section [MISSION]: " + std::to_string(configured) +
                            " is not a scenario (0 to 5)");
    }
    SideScenario& drawn = choice.sides[index_of(side)];
    drawn.random_config = configured == scenario_number(Scenario::random);
    // A setting of 1 to 5 costs no draw, so fixing one side's scenario shifts what the random
    // source gives to later draws.
    drawn.scenario = drawn.random_config ? random.choice(random_pool, "scenario list of the map")
                                         : static_cast<Scenario>(configured);
  }
  // A patrol route starts next to the other side's main location, so an allied patrol waits until
  // the axis pass can supply one. If both sides patrol, the axis still goes first.
  if (choice.sides[index_of(Side::allied)].scenario == Scenario::patrol) choice.order = {Side::axis, Side::allied};
  return choice;
}

}  // namespace missiongen

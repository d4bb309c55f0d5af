#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/maps.h"
#include "support/run_fixture.h"

namespace missiongen::testing {

// One case of the matrix of a map's settings: game type, scenarios, start type, played side.
struct MissionCase {
  std::string game_type;
  std::string allied_scenario, axis_scenario;
  std::string start;
  std::string side;
  int number = 0;  // counted on from the number given to the walk

  // The output folder of the case's game type.
  [[nodiscard]] std::string game_folder() const {
    return game_type == "single" ? "Missions" : game_type == "dogfight" ? "Multiplayer/Dogfight" : "Multiplayer/Cooperative";
  }

  // Sets the case's keys, with the switches toggled by its number.
  void apply(RunFixture& fixture) const {
    fixture.set("game_type", game_type);
    fixture.set("scenario_allied", allied_scenario);
    // Scenario 4 is for dogfights only: the other side then takes 2.
    fixture.set("scenario_axis", game_type == "dogfight" || axis_scenario != "4" ? axis_scenario : "2");
    fixture.set("plane_start_allied", start);
    fixture.set("plane_start_axis", start);
    fixture.set("side", side);
    fixture.set("ai_flights", number % 2 ? "True" : "False");
    fixture.set("fw_respawn", number % 3 ? "True" : "False");
  }
};

// Every game type, every scenario the map offers (4 only in dogfights) paired with the next
// one for the other side, every start type and every played-side setting (a side, in single
// missions); `number` counts on.
template <class Visit>
void for_each_mission_case(const std::string& map, int& number, Visit&& visit) {
  for (const char* game_type : {"single", "cooperative", "dogfight"}) {
    std::vector<int> scenarios = map_record(map).scenarios;
    if (std::string_view(game_type) == "dogfight") scenarios.push_back(4);
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
      for (const char* start : {"on the runway", "on the ramp", "in the air"}) {
        for (const char* side : {"0", "1", "2"}) {
          // A single mission seats its player on one side.
          if (std::string_view(game_type) == "single" && std::string_view(side) == "0") continue;
          visit(MissionCase{game_type, std::to_string(scenarios[s]), std::to_string(scenarios[(s + 1) % scenarios.size()]),
                            start, side, ++number});
        }
      }
    }
  }
}

}  // namespace missiongen::testing

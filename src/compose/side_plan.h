#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "compose/choices.h"
#include "data/countries.h"
#include "data/planes.h"
#include "geometry/position.h"
#include "mission_text/mcu_icon.h"

namespace missiongen {

// What one side's pass decides: the side's choices and the points its route is laid
// on. The other side's pass reads `main_location` and `wp`; the briefing and the report
// read the rest.
struct SidePlan {
  Side side = Side::allied;
  [[nodiscard]] const std::string& name() const { return name_of(side); }  // "allied" or "axis"

  // Settings read at the start of the run.
  StartType plane_start = StartType::runway;
  std::string plane_altitude;  // "low", "medium", "high" (converted in the side's pass)
  std::vector<std::string> fighters_all, bombers_all, attackers_all, transports_all;
  std::vector<std::string> fighters_all_custom, bombers_all_custom, attackers_all_custom, transports_all_custom;

  // Scenario and objectives.
  Scenario scenario = Scenario::random;
  bool random_config = false;  // the scenario was drawn, so the side's choices are drawn too
  Country country = Country::russia;  // set first in the side's pass
  int objective_count = 0;
  std::vector<std::string> objective_types;  // main objective first, as drawn ("ships", never "boats")
  std::optional<Position> main_location;     // the side's main location, once set
  Position pos_group;                        // centre of the main objective's location group
  std::string mission_objective_desc;        // the briefing's paragraph on the main objective
  Payload payload = Payload::bombing;
  double target_altitude = 0;                // the side's attack and patrol height, metres
  Position wp_target;

  // Player flights.
  std::string plane_blue, plane_red;                // plane ids
  // The configured display names; none where the side draws its type ("Any", or a side
  // drawn at random).
  std::optional<std::string> blue_type_setting, red_type_setting;
  std::string plane_name_blue, plane_name_red;
  int fighter_count = 0, bomber_count = 0;

  // Airfield and dogfight AI bomber.
  std::string airfield_suffix = "03";
  std::string ai_bomber, ai_bomber_name;

  // Route.
  std::array<Position, 6> wp;  // wp_0 to wp_5
  double target_distance = 0;

  // AI flights.
  int ai_flight_size_set = 0;  // the row of the flight-size table drawn for the side
  bool lone_fighter = false;   // the first row also sends a lone fighter at the other side
};

// The texts one side's pass makes: its groups in the mission, as the assembly joins
// them, and the flight plan being built.
struct SideTexts {
  std::vector<std::string> mission_objective;  // the placed objective groups, main objective first
  std::string mission_blue_flight, mission_red_flight;
  std::string helpers_airfield;  // the home airfield's helper group, cut for the line-up
  std::string helpers_airfield_label;  // how messages name it: group "helpers_airfield_allied_01" of "Helpers_B"
  std::string mission_blue_spawn, mission_red_spawn, mission_fwd_spawn;
  std::vector<MCU_Icon> icons;  // the flight plan, route first
  std::size_t icon_search = 0;  // where the next icon of "Flight_Plan_<side>" is looked for
  std::string mission_patrols, mission_lonewulf;
};

}  // namespace missiongen

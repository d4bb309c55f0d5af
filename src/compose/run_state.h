#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "compose/choices.h"
#include "geometry/position.h"
#include "mission_text/mcu_icon.h"

namespace missiongen {

inline constexpr std::array<const char*, 2> sides{"allied", "axis"};

// The values held once per side for the whole run. Values of a side's pass that only
// that pass uses are kept here too; the other side reads only `main_location`, `wp`
// and what it is told to.
struct SideState {
  std::string side;  // "allied" or "axis"

  // Settings read at the start of the run.
  StartType plane_start = StartType::runway;
  std::string plane_altitude;  // "low", "medium", "high" (converted in the side's pass)
  std::vector<std::string> fighters_all, bombers_all, attackers_all, transports_all;
  std::vector<std::string> fighters_all_custom, bombers_all_custom, attackers_all_custom, transports_all_custom;

  // Scenario and objectives.
  Scenario scenario = Scenario::random;
  bool random_config = false;  // the scenario was drawn, so the side's choices are drawn too
  std::string country_flight;  // country code text, "101" and so on
  int objective_count = 0;
  std::vector<std::string> objective_types;  // main objective first, as drawn ("ships", never "boats")
  std::array<std::string, 3> mission_objective;
  std::optional<Position> main_location;  // the side's main location, once set
  Position pos_group;              // centre of the main objective's location group
  std::string mission_objective_desc;
  int payload_type = 2;  // 1 attack loadout, 2 bombing loadout
  double target_altitude = 0;  // the side's attack and patrol height, metres
  Position wp_target;

  // Player flights.
  std::string plane_blue, plane_red;      // plane ids
  std::string blue_type_setting, red_type_setting;  // configured display names, or "Any"
  std::string plane_name_blue, plane_name_red;
  int fighter_count = 0, bomber_count = 0;
  std::string mission_blue_flight, mission_red_flight;

  // Airfield, dogfight spawns and AI bomber.
  std::string airfield_suffix = "03";
  std::string helpers_airfield;
  std::string ai_bomber, ai_bomber_name;
  std::string mission_blue_spawn, mission_red_spawn, mission_fwd_spawn;

  // Route and flight plan.
  std::array<Position, 6> wp;  // wp_0 to wp_5
  double target_distance = 0;
  std::vector<MCU_Icon> icons;
  std::size_t icon_search = 0;  // where the next icon of "Flight_Plan_<side>" is looked for

  // AI flights.
  std::string mission_patrols, mission_lonewulf;
  int ai_flight_size_draw = 0;
};

// The settings that the whole run reads at its start.
struct RunSettings {
  std::string il2_path;
  bool msbin = false;
  bool no_mission = false;
  std::string mission_name;
  std::string template_path;
  std::string mission_map;
  GameType game_type = GameType::cooperative;
  bool enemy_objective_visible = false;
  std::string player_slot;
  bool historical = false;
  bool ai_flights = false;
  bool fw_respawn = false;
  std::string template_name;
  std::string mission_path;  // the output folder for the game type, as built text
  int played_sides = 0;            // 0 both sides played, 1 allied only, 2 axis only
};

// Every value of a run that crosses from one step to another.
struct RunState {
  RunSettings settings;
  std::array<SideState, 2> side_states;  // allied, then axis
  std::size_t side_first = 0, side_second = 1;

  std::string date, month, day;
  std::string theatre;
  std::string period;
  std::vector<std::string> objective_types_map;  // shared by both sides, shortened by configured targets

  std::string mission_template;  // the joined templates, then the footer
  std::string labels;
  std::string helper_group, mission_lines, transport_groups;

  // Options: time and weather.
  std::string mission_options;
  Season season = Season::summer;
  std::string time_of_day, cloud_desc;
  int cloud_type = 0, cloud_level = 0, temp = 0, wind_speed = 0, wind_dir = 0;

  std::string mission_static, mission_logic, mission_airfields;
  std::string mission_smoke;
  std::string defence_pool, mission_AAA;
  std::string mission_icons;
  std::string mission_transports;

  SideState& allied() { return side_states[0]; }
  SideState& axis() { return side_states[1]; }
  [[nodiscard]] bool dogfight() const { return settings.game_type == GameType::dogfight; }
};

}  // namespace missiongen

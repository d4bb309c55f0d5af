#pragma once

#include <array>
#include <string>
#include <vector>

namespace missiongen {

inline constexpr std::array<const char*, 2> sides{"allied", "axis"};

// The values held once per side for the whole run.
struct SideState {
  std::string side;  // "allied" or "axis"

  // Settings read at the start.
  std::string plane_start;
  std::string plane_altitude;
  std::vector<std::string> fighters_all, bombers_all, attackers_all, transports_all;
  std::vector<std::string> fighters_all_custom, bombers_all_custom, attackers_all_custom, transports_all_custom;

  std::string country_flight;
  int nobj = 0;
  std::array<std::string, 3> mission_objective;
  std::string mission_blue_flight, mission_red_flight;
  std::string mission_blue_spawn, mission_red_spawn, mission_fwd_spawn;
  std::string mission_patrols, mission_lonewulf;
};

// The settings that the whole run reads at its start.
struct RunSettings {
  std::string il2_path;
  bool msbin = false;
  bool no_mission = false;
  std::string mission_name;
  std::string template_path;
  std::string mission_map;
  std::string game_type;
  bool enemy_objective_visible = false;
  std::string player_slot;
  bool historical = false;
  bool ai_flights = false;
  bool fw_respawn = false;
  std::string template_name;
  std::string mission_path;  // the output folder for the game type, as built text
};

// Every value of a run that crosses from one step to another.
struct RunState {
  RunSettings settings;
  std::array<SideState, 2> side_states;  // allied, then axis

  std::string date, month, day;
  std::string theatre;
  std::string period;
  std::vector<std::string> objective_types_map;

  std::string mission_template;  // the joined templates, then the footer
  std::string labels;
  std::string helper_group, mission_lines, transport_groups;

  std::string mission_options;
  std::string season = "summer";
  std::string mission_static, mission_logic, mission_airfields;
  std::string mission_smoke;
  std::string mission_AAA_all, mission_AAA;
  std::string mission_icons;
  std::string mission_transports;

  SideState& allied() { return side_states[0]; }
  SideState& axis() { return side_states[1]; }
};

}  // namespace missiongen

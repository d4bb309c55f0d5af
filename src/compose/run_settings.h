#pragma once

#include <optional>
#include <string>

#include "compose/choices.h"
#include "data/countries.h"
#include "data/mission_date.h"

namespace missiongen {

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
};

// What the run fixed before its first stage: the start settings, the date and where and
// when the mission plays. Every stage reads it; none changes it.
struct MissionFrame {
  RunSettings settings;
  MissionDate date;
  std::string theatre_name;        // as the map's "theatre" setting writes it
  std::optional<Theatre> theatre;  // none for a name no country row has: the sides' countries stop the run
  std::string period;  // the front-line letter

  [[nodiscard]] bool dogfight() const { return settings.game_type == GameType::dogfight; }
  [[nodiscard]] bool first_war() const { return theatre == Theatre::ww1; }
};

}  // namespace missiongen

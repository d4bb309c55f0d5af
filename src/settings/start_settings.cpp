/*
 * Turns settings text into the typed values a run starts with, for the run as a whole and for each
 * side. read_start_settings goes through DEFAULT, then MISSION, then the chosen map's section and
 * the custom one, and the checks made here throw GenerationError at the first value they refuse,
 * so the reading order decides which fault the user sees. The map's name has to be read and found
 * before the last step, because it is also the name of the section read there.
 */
#include "settings/start_settings.h"

#include "base/choice.h"
#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "data/maps.h"
#include "files/output_names.h"

namespace missiongen {
namespace {

// Output folders by game type, in the order of GameType.
constexpr std::array<std::string_view, 3> mission_folders{"data\\Missions", "data\\Multiplayer\\Cooperative",
                                                          "data\\Multiplayer\\Dogfight"};

// Each key joins the role's and the side's name, as in "fighters_allied", so side.side must be set
// before the call. Both sides are read for one role before the next role's turn.
void read_aircraft_lists(const Settings& settings, std::string_view section, std::array<SideStart, 2>& sides,
                         bool custom) {
  for (const AircraftRole role : aircraft_roles) {
    for (SideStart& side : sides) {
      AircraftLists& lists = custom ? side.custom_lists : side.map_lists;
      lists.of(role) = settings.aircraft_list(section, std::string(name_of(role)) + "_" + name_of(side.side));
    }
  }
}

// A folder setting of DEFAULT, without the quotes "Copy as path" puts around it. A quote left
// over would become part of a name that no folder has.
std::string unquoted_path(const Settings& settings, std::string_view key) {
  // Kept as the file has it, because the message quotes this text and not the stripped path.
  const std::string value = settings.text(default_section, key);
  const std::string_view path = without_enclosing_quotes(value);
  if (const std::string fault = path_quote_fault(path); !fault.empty()) {
    throw GenerationError("setting " + quoted(key) + " in section [DEFAULT]: " + quoted(value) + " " + fault);
  }
  return std::string(path);
}

}  // namespace

// The enumerator's number is the index, so a change to the order of GameType must be made in
// mission_folders too.
std::string_view mission_folder_of(GameType game_type) { return mission_folders[static_cast<std::size_t>(game_type)]; }

StartSettings read_start_settings(const Settings& settings) {
  StartSettings start;
  RunSettings& run = start.run;
  // Set before anything else, since the per-side keys below are built from these names.
  start.sides[0].side = Side::allied;
  start.sides[1].side = Side::axis;
  // A separator at its end would double where the folders below are joined to it. A
  // path pasted from Explorer's "Copy as path" comes in double quotes.
  run.il2_path = without_trailing_separators(unquoted_path(settings, "il2_path"));
  run.msbin = settings.strict_flag(default_section, "create_msbin", "0", "1");
  run.no_mission = settings.strict_flag(default_section, "no_mission", "0", "1");
  run.mission_name = settings.text(default_section, "mission_name");
  if (const std::string fault = file_name_fault(run.mission_name); !fault.empty()) {
    throw GenerationError("setting \"mission_name\" in section [DEFAULT]: " + quoted(run.mission_name) + " " + fault);
  }
  run.template_path = unquoted_path(settings, "template_path");

  run.mission_map = settings.text(mission_section, "map");
  // An unknown name must stop here: further down it is used as a section name.
  if (find_map(run.mission_map) == nullptr) {
    std::vector<std::string_view> maps;
    for (const MapRecord& map : known_maps()) maps.emplace_back(map.name);
    throw GenerationError("setting \"map\" in section [MISSION]: " + unknown_map_message(run.mission_map) +
                          case_hint(run.mission_map, maps));
  }
  // choice gives the position in game_type_names, which serves both as the GameType value and as
  // the index into mission_folders; the three must keep one order.
  const auto game_type =
      settings.choice(mission_section, "game_type", {game_type_names.begin(), game_type_names.end()});
  run.game_type = static_cast<GameType>(game_type);
  // Ends in a separator so that a file name can follow directly: D:\Sim with index 1 gives
  // D:\Sim\data\Multiplayer\Cooperative\.
  run.mission_path = run.il2_path + "\\" + std::string(mission_folders[game_type]) + "\\";
  run.enemy_objective_visible = settings.strict_flag(mission_section, "enemy_objective_visible", "False", "True");
  run.player_slot = settings.text(mission_section, "player_slot");
  run.historical = settings.loose_flag(mission_section, "historical");
  run.ai_flights = settings.loose_flag(mission_section, "ai_flights");
  run.fw_respawn = settings.loose_flag(mission_section, "fw_respawn");

  // Two loops, not one, so that both start types are read before either altitude: plane_start_axis
  // comes ahead of plane_altitude_allied.
  for (SideStart& side : start.sides) {
    side.plane_start = static_cast<StartType>(settings.choice(
        mission_section, "plane_start_" + name_of(side.side), {start_type_names.begin(), start_type_names.end()}));
  }
  for (SideStart& side : start.sides) {
    side.plane_altitude = read_altitude(settings.text(mission_section, "plane_altitude_" + name_of(side.side)));
  }

  // Map lists and custom lists are both filled on each run, into separate members, so neither
  // overwrites the other.
  run.template_name = settings.text(run.mission_map, "template");
  read_aircraft_lists(settings, run.mission_map, start.sides, false);
  read_aircraft_lists(settings, custom_section, start.sides, true);
  return start;
}

}  // namespace missiongen

#include "compose/player_flights.h"

#include <limits>

#include <array>
#include <vector>

#include "base/choice.h"
#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "data/planes.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::string_view joined_templates = "the joined templates";
constexpr std::string_view script_path = "WorldObjects\\Planes\\";

std::string side_key(std::string_view prefix, const SideState& side) { return std::string(prefix) + side.side; }

// A plane id drawn from one of the map's aircraft lists. An id that is no aircraft stops
// the run here, where the list is used, naming the list.
std::string draw_from_list(Stage& stage, const SideState& side, const std::vector<std::string>& list,
                           std::string_view list_kind, const std::string& why) {
  const std::string key = std::string(list_kind) + "_" + side.side;
  const std::string where = "aircraft list " + quoted(key) + " in section [" + stage.state.settings.mission_map + "]";
  std::string id = stage.random.choice(list, where + why);
  try {
    (void)plane(id);
  } catch (const GenerationError& error) {
    throw GenerationError(where + ": " + error.what());
  }
  return id;
}

// The plane id of a type setting: a draw from `list` for "Any", else the id of the
// display name. `configured` receives the setting's value.
std::string configured_type(Stage& stage, const SideState& side, std::string_view prefix,
                            const std::vector<std::string>& list, std::string_view list_kind, std::string& configured) {
  const std::string key = side_key(prefix, side);
  configured = stage.settings.text(key);
  if (configured == "Any") {
    return draw_from_list(stage, side, list, list_kind, " (setting " + quoted(key) + " is \"Any\")");
  }
  try {
    return std::string(stage.plane_index.id(configured));
  } catch (const GenerationError& error) {
    throw GenerationError("setting " + quoted(key) + ": " + error.what());
  }
}

std::string drawn_type(Stage& stage, const SideState& side, const std::vector<std::string>& list,
                       std::string_view list_kind) {
  return draw_from_list(stage, side, list, list_kind, "");
}

bool playable(const SideState& side, int played_sides) {
  if (played_sides == 1) return side.side == sides[0];
  if (played_sides == 2) return side.side == sides[1];
  return true;
}

// The side whose planes a single player flies; none when both sides are played.
bool player_side(const SideState& side, int played_sides) {
  return (played_sides == 1 && side.side == sides[0]) || (played_sides == 2 && side.side == sides[1]);
}

// The seat of `player_slot` with the fall-backs for flights too small for it.
std::string seat_name(std::string_view slot, int bomber_count, int fighter_count) {
  static const std::vector<std::string_view> slots{"Blue leader", "Blue 2nd", "Blue last",
                                                   "Red leader",  "Red 2nd",  "Red last"};
  const std::size_t at = choose(slot, slots, "player_slot");
  // Leader, second and last of Blue Flight, then of Red Flight.
  const bool blue_seat = at < 3;
  const int last = blue_seat ? bomber_count : fighter_count;
  const int number = at % 3 == 0 ? 1 : at % 3 == 1 ? 2 : last;
  if (blue_seat && bomber_count < 2) return "Blue 1";
  if (!blue_seat && fighter_count == 0) return "Blue 1";
  if (!blue_seat && fighter_count == 1) return "Red 1";
  return (blue_seat ? "Blue " : "Red ") + std::to_string(number);
}

// The player's seat takes AI level 0: the first "AILevel = " after the seat's name.
std::string seat_player(std::string_view flight, std::string_view seat) {
  const auto at = flight.find(seat);
  if (at == not_found) return std::string(flight);
  return replace_substr(flight, "AILevel = ", ";", "0", at);
}

// Every occurrence of the template's plane id (the stem of the first script path) made
// `id`, which rewrites script, model and any other text naming the type.
std::string rewrite_plane_id(std::string_view flight, std::string_view id) {
  const auto path = flight.find(script_path);
  if (path == not_found) return std::string(flight);
  const auto stem = path + script_path.size();
  const auto end = flight.find(".txt", stem);
  if (end == not_found || end == stem) return std::string(flight);
  return replace_all(flight, flight.substr(stem, end - stem), id);
}

// Every empty skin field made "<id>\<file>"; "default" names the type's skin for the
// country, or none.
std::string write_skin(Stage& stage, const SideState& side, std::string_view flight, std::string_view prefix,
                       std::string_view id) {
  std::string file = stage.settings.text(side_key(prefix, side));
  if (file == "default") file = std::string(country_skin(id, side.country_flight).value_or(""));
  std::string skin = "Skin = \"";
  skin += id;
  skin += '\\';
  skin += file;
  skin += '"';
  return replace_all(flight, "Skin = \"\"", skin);
}

std::string write_weapons(const SideState& side, std::string_view blue, bool dogfight) {
  if (strikes(side.scenario)) {
    const PlaneRecord& record = plane(dogfight ? side.ai_bomber : side.plane_blue);
    const Loadout& loadout = side.payload_type == 1 ? record.attack : record.bombing;
    const std::string with_payload =
        replace_all(blue, "PayloadId = 0", "PayloadId = " + std::to_string(loadout.payload_id));
    return replace_all(with_payload, "WMMask = 1", "WMMask = " + std::to_string(loadout.mod_mask));
  }
  if (side.scenario == Scenario::transport && side.plane_blue == "ju523mg4e") return replace_all(blue, "WMMask = 1", "WMMask = 11");
  if (side.scenario == Scenario::transport) {
    if (const auto payload = transport_payload(side.plane_blue)) {
      return replace_all(blue, "PayloadId = 0", "PayloadId = " + std::string(*payload));
    }
  }
  return std::string(blue);
}

std::string write_fuel(std::string_view flight, std::string_view id, bool air_start) {
  double fuel = plane(id).fuel_fraction;
  if (air_start) fuel *= 0.8;
  return replace_substr(flight, "Fuel = ", ";", format_fixed(fuel, 2), 0, false);
}

}  // namespace

void choose_aircraft_types(Stage& stage, SideState& side) {
  if (side.random_config) {
    const auto& blue_list = side.scenario == Scenario::patrol    ? side.fighters_all
                            : side.scenario == Scenario::bombing ? side.bombers_all
                                                 : side.attackers_all;
    const std::string_view blue_kind = side.scenario == Scenario::patrol    ? "fighters"
                                       : side.scenario == Scenario::bombing ? "bombers"
                                                                            : "attackers";
    side.plane_blue = drawn_type(stage, side, blue_list, blue_kind);
    side.plane_red = drawn_type(stage, side, side.fighters_all, "fighters");
    side.blue_type_setting = "Any";
    side.red_type_setting = "Any";
  } else {
    switch (side.scenario) {
      case Scenario::patrol:
        side.plane_blue =
            configured_type(stage, side, "escort_type_", side.fighters_all, "fighters", side.blue_type_setting);
        break;
      case Scenario::attack:
        side.plane_blue =
            configured_type(stage, side, "attacker_type_", side.attackers_all, "attackers", side.blue_type_setting);
        break;
      case Scenario::transport:
        side.plane_blue =
            configured_type(stage, side, "transport_type_", side.transports_all, "transports", side.blue_type_setting);
        break;
      default:
        side.plane_blue = configured_type(stage, side, "bomber_type_", side.bombers_all, "bombers", side.blue_type_setting);
        break;
    }
    side.plane_red = configured_type(stage, side, "fighter_type_", side.fighters_all, "fighters", side.red_type_setting);
  }
  side.plane_name_blue = std::string(plane(side.plane_blue).display_name);
  side.plane_name_red = std::string(plane(side.plane_red).display_name);
  stage.console << "Blue Flight plane type: " << side.plane_name_blue
                << " , Red Flight plane type: " << side.plane_name_red << '\n';
}

void take_blue_flight(Stage& stage, SideState& side) {
  const std::string_view number = side.scenario == Scenario::patrol      ? "_1"
                                  : side.scenario == Scenario::transport ? "_5"
                                                                         : "_2";
  side.mission_blue_flight =
      require_group(stage.state.mission_template, "Blue_flight_" + side.side + std::string(number), joined_templates);
}

void take_red_flight(Stage& stage, SideState& side) {
  side.mission_red_flight = require_group(stage.state.mission_template, "Red_flight_" + side.side, joined_templates);
  Skill escort = Skill::regular;
  if (side.random_config) {
    static const std::vector<Skill> drawn_skills{Skill::regular, Skill::veteran};
    escort = stage.random.choice(drawn_skills, "escort skills");
  } else {
    escort = static_cast<Skill>(
        stage.settings.choice(side_key("fighter_skill_", side), {"rookie", "regular", "veteran"}) + 1);
  }
  const int skill = ai_level(escort);
  // Level 2 first: its new value is never 1, so the second pass only sees template levels.
  const std::string raised =
      replace_all(side.mission_red_flight, "AILevel = 2;", "AILevel = " + std::to_string(skill + 1) + ";");
  side.mission_red_flight = replace_all(raised, "AILevel = 1;", "AILevel = " + std::to_string(skill) + ";");
}

void mark_side_not_playable(Stage& stage, SideState& side) {
  if (playable(side, stage.state.settings.played_sides)) return;
  side.mission_blue_flight = replace_all(side.mission_blue_flight, "CoopStart = 1", "CoopStart = 0");
  side.mission_red_flight = replace_all(side.mission_red_flight, "CoopStart = 1", "CoopStart = 0");
  std::string& logic = stage.state.mission_logic;
  logic = replace_substr(logic, "Random = ", ";", "0", logic.find("objective_switch_" + side.side));
}

namespace {

// A flight size setting, as an int.
int flight_size(Stage& stage, const std::string& key) {
  const long long size = stage.settings.integer(key);
  if (size < std::numeric_limits<int>::min() || size > std::numeric_limits<int>::max()) {
    throw GenerationError("setting " + quoted(key) + " in section [MISSION]: " + std::to_string(size) +
                          " is out of range for a flight size");
  }
  return static_cast<int>(size);
}

}  // namespace

void choose_flight_sizes(Stage& stage, SideState& side) {
  side.fighter_count = flight_size(stage, side_key("fighter_count_", side));
  if (side.random_config) {
    // bomber_count, fighter_count for each draw.
    static constexpr std::array<std::array<int, 2>, 6> sizes{{{2, 6}, {3, 5}, {4, 4}, {4, 4}, {5, 3}, {6, 2}}};
    const auto& drawn = sizes[static_cast<std::size_t>(stage.random.between(0, 5))];
    side.bomber_count = drawn[0];
    side.fighter_count = drawn[1];
    return;
  }
  const std::string_view prefix = side.scenario == Scenario::patrol             ? "escort_count_"
                                  : side.scenario == Scenario::dogfight_bombing ? "ai_bomber_count_"
                                                       : "bomber_count_";
  side.bomber_count = flight_size(stage, side_key(prefix, side));
}

void seat_single_player(Stage& stage, SideState& side) {
  if (stage.state.settings.game_type != GameType::single) return;
  side.mission_blue_flight = replace_all(side.mission_blue_flight, "CoopStart = 1", "CoopStart = 0");
  side.mission_red_flight = replace_all(side.mission_red_flight, "CoopStart = 1", "CoopStart = 0");
  if (!player_side(side, stage.state.settings.played_sides)) return;
  const std::string seat = seat_name(stage.state.settings.player_slot, side.bomber_count, side.fighter_count);
  side.mission_blue_flight = seat_player(side.mission_blue_flight, seat);
  side.mission_red_flight = seat_player(side.mission_red_flight, seat);
  stage.console << "Player plane:  " << seat << '\n';
}

void write_aircraft_and_loadout(Stage& stage, SideState& side) {
  const bool dogfight = stage.state.dogfight();
  side.mission_blue_flight = rewrite_plane_id(side.mission_blue_flight, dogfight ? side.ai_bomber : side.plane_blue);
  side.mission_red_flight = rewrite_plane_id(side.mission_red_flight, side.plane_red);
  side.mission_blue_flight = write_skin(stage, side, side.mission_blue_flight, "blue_skin_", side.plane_blue);
  side.mission_red_flight = write_skin(stage, side, side.mission_red_flight, "red_skin_", side.plane_red);
  side.mission_blue_flight = write_weapons(side, side.mission_blue_flight, dogfight);
}

void set_cruise_speed_and_trim(Stage&, SideState& side) {
  side.mission_blue_flight = replace_substr(side.mission_blue_flight, "Speed = ", ";",
                                            std::to_string(plane(side.plane_blue).cruise_speed), 0, false);
  side.mission_blue_flight = trim_flight(side.mission_blue_flight, "Blue ", side.bomber_count);
  side.mission_red_flight = trim_flight(side.mission_red_flight, "Red ", side.fighter_count);
}

void set_fuel(Stage&, SideState& side) {
  const bool air_start = side.plane_start == StartType::air;
  side.mission_blue_flight = write_fuel(side.mission_blue_flight, side.plane_blue, air_start);
  side.mission_red_flight = write_fuel(side.mission_red_flight, side.plane_red, air_start);
}

void drop_empty_flights(Stage& stage, SideState& side) {
  if (side.fighter_count == 0 || stage.state.dogfight()) side.mission_red_flight.clear();
  if (side.bomber_count == 0) side.mission_blue_flight.clear();
}

std::string trim_flight(std::string_view flight, std::string_view prefix, int count) {
  const auto planes = static_cast<long long>(count_occurrences(flight, prefix));
  std::string text(flight);
  constexpr std::string_view index_key = "Index = ";
  // Planes are numbered from 1: a count below 0 removes what a count of 0 removes.
  for (long long n = std::max<long long>(count, 0) + 1; n <= planes; ++n) {
    const auto name = text.find(std::string(prefix) + std::to_string(n));
    if (name == not_found) continue;
    const std::string plane_index = find_substr(text, index_key, ";", name);
    if (plane_index.empty()) continue;
    text = delete_block(text, plane_index);
    // The entity's own Index is the last one before its reference to the plane.
    const auto link = text.find("MisObjID = " + plane_index + ";");
    if (link == not_found || link < index_key.size()) continue;
    const auto entity = text.rfind(index_key, link - index_key.size());
    if (entity == not_found) continue;
    text = delete_block(text, find_substr(text, index_key, ";", entity));
  }
  return text;
}

}  // namespace missiongen

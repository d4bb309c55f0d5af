#include "compose/player_flights.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "base/choice.h"
#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/template_edits.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

constexpr std::string_view script_path = "WorldObjects\\Planes\\";

std::string side_key(std::string_view prefix, const SidePlan& plan) { return std::string(prefix) + plan.name(); }

// A plane id drawn from one of the map's aircraft lists. An id that is no aircraft stops
// the run here, where the list is used, naming the list.
std::string draw_from_list(RandomSource& random, const MissionFrame& frame, const SidePlan& plan,
                           const std::vector<std::string>& list, std::string_view list_kind, const std::string& why) {
  const std::string key = std::string(list_kind) + "_" + plan.name();
  const std::string where = "aircraft list " + quoted(key) + " in section [" + frame.settings.mission_map + "]";
  std::string id = random.choice(list, where + why);
  try {
    (void)plane(id);
  } catch (const GenerationError& error) {
    throw GenerationError(where + ": " + error.what());
  }
  return id;
}

// What choosing a side's types reads besides the side's plan.
struct TypeSources {
  const MissionKeys& keys;
  RandomSource& random;
  const PlaneIndex& plane_index;
  const MissionFrame& frame;
};

// The plane id of a type setting: a draw from `list` for "Any", else the id of the
// display name. `configured` receives the named aircraft, none for "Any".
std::string configured_type(const TypeSources& sources, const SidePlan& plan, std::string_view prefix,
                            const std::vector<std::string>& list, std::string_view list_kind,
                            std::optional<std::string>& configured) {
  const std::string key = side_key(prefix, plan);
  configured = named_aircraft(sources.keys.text(key));
  if (!configured) {
    return draw_from_list(sources.random, sources.frame, plan, list, list_kind,
                          " (setting " + quoted(key) + " is \"Any\")");
  }
  try {
    return std::string(sources.plane_index.id(*configured));
  } catch (const GenerationError& error) {
    throw GenerationError("setting " + quoted(key) + ": " + error.what());
  }
}

std::string drawn_type(const TypeSources& sources, const SidePlan& plan, const std::vector<std::string>& list,
                       std::string_view list_kind) {
  return draw_from_list(sources.random, sources.frame, plan, list, list_kind, "");
}

// The side whose planes a single player flies; none when both sides are played.
bool player_side(Side side, PlayedSides played) { return played != PlayedSides::both && is_played(side, played); }

// The seat of `player_slot` with the fall-backs for flights too small for it.
std::string seat_name(std::string_view slot, int bomber_count, int fighter_count) {
  static const std::vector<std::string_view> slots{player_slot_names.begin(), player_slot_names.end()};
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
std::string write_skin(const MissionKeys& keys, const SidePlan& plan, std::string_view flight, std::string_view prefix,
                       std::string_view id) {
  std::string file = keys.text(side_key(prefix, plan));
  if (file == "default") file = std::string(country_skin(id, plan.country).value_or(""));
  std::string skin = "Skin = \"";
  skin += id;
  skin += '\\';
  skin += file;
  skin += '"';
  return replace_all(flight, "Skin = \"\"", skin);
}

std::string write_weapons(const SidePlan& plan, std::string_view blue, bool dogfight) {
  if (strikes(plan.scenario)) {
    const PlaneRecord& record = plane(dogfight ? plan.ai_bomber : plan.plane_blue);
    const Loadout& loadout = loadout_of(record, plan.payload);
    const std::string with_payload =
        replace_all(blue, "PayloadId = 0", "PayloadId = " + std::to_string(loadout.payload_id));
    return replace_all(with_payload, "WMMask = 1", "WMMask = " + std::to_string(loadout.mod_mask));
  }
  if (plan.scenario == Scenario::transport && plan.plane_blue == "ju523mg4e") {
    return replace_all(blue, "WMMask = 1", "WMMask = 11");
  }
  if (plan.scenario == Scenario::transport) {
    if (const auto payload = transport_payload(plan.plane_blue)) {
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

void choose_aircraft_types(const MissionKeys& keys, RandomSource& random, std::ostream& console,
                           const PlaneIndex& plane_index, const MissionFrame& frame, SidePlan& plan) {
  const TypeSources sources{keys, random, plane_index, frame};
  if (plan.random_config) {
    const auto& blue_list = plan.scenario == Scenario::patrol    ? plan.fighters_all
                            : plan.scenario == Scenario::bombing ? plan.bombers_all
                                                                 : plan.attackers_all;
    const std::string_view blue_kind = plan.scenario == Scenario::patrol    ? "fighters"
                                       : plan.scenario == Scenario::bombing ? "bombers"
                                                                            : "attackers";
    plan.plane_blue = drawn_type(sources, plan, blue_list, blue_kind);
    plan.plane_red = drawn_type(sources, plan, plan.fighters_all, "fighters");
    plan.blue_type_setting.reset();
    plan.red_type_setting.reset();
  } else {
    switch (plan.scenario) {
      case Scenario::patrol:
        plan.plane_blue =
            configured_type(sources, plan, "escort_type_", plan.fighters_all, "fighters", plan.blue_type_setting);
        break;
      case Scenario::attack:
        plan.plane_blue =
            configured_type(sources, plan, "attacker_type_", plan.attackers_all, "attackers", plan.blue_type_setting);
        break;
      case Scenario::transport:
        plan.plane_blue = configured_type(sources, plan, "transport_type_", plan.transports_all, "transports",
                                          plan.blue_type_setting);
        break;
      default:
        plan.plane_blue =
            configured_type(sources, plan, "bomber_type_", plan.bombers_all, "bombers", plan.blue_type_setting);
        break;
    }
    plan.plane_red =
        configured_type(sources, plan, "fighter_type_", plan.fighters_all, "fighters", plan.red_type_setting);
  }
  plan.plane_name_blue = std::string(plane(plan.plane_blue).display_name);
  plan.plane_name_red = std::string(plane(plan.plane_red).display_name);
  console << "Blue Flight plane type: " << plan.plane_name_blue << " , Red Flight plane type: " << plan.plane_name_red
          << '\n';
}

void take_blue_flight(const Templates& templates, const SidePlan& plan, SideTexts& texts) {
  const std::string_view number = plan.scenario == Scenario::patrol      ? "_1"
                                  : plan.scenario == Scenario::transport ? "_5"
                                                                         : "_2";
  texts.mission_blue_flight = templates.group("Blue_flight_" + plan.name() + std::string(number));
}

void take_red_flight(const MissionKeys& keys, RandomSource& random, const Templates& templates, const SidePlan& plan,
                     SideTexts& texts) {
  texts.mission_red_flight = templates.group("Red_flight_" + plan.name());
  Skill escort = Skill::regular;
  if (plan.random_config) {
    static const std::vector<Skill> drawn_skills{Skill::regular, Skill::veteran};
    escort = random.choice(drawn_skills, "escort skills");
  } else {
    escort = static_cast<Skill>(keys.choice(side_key("fighter_skill_", plan), {skill_names.begin(), skill_names.end()}) + 1);
  }
  const int skill = ai_level(escort);
  // Level 2 first: its new value is never 1, so the second pass only sees template levels.
  const std::string raised =
      replace_all(texts.mission_red_flight, "AILevel = 2;", "AILevel = " + std::to_string(skill + 1) + ";");
  texts.mission_red_flight = replace_all(raised, "AILevel = 1;", "AILevel = " + std::to_string(skill) + ";");
}

void mark_side_not_playable(PlayedSides played, const SidePlan& plan, SideTexts& texts, std::string& logic) {
  if (is_played(plan.side, played)) return;
  texts.mission_blue_flight = replace_all(texts.mission_blue_flight, "CoopStart = 1", "CoopStart = 0");
  texts.mission_red_flight = replace_all(texts.mission_red_flight, "CoopStart = 1", "CoopStart = 0");
  logic = replace_substr(logic, "Random = ", ";", "0", logic.find("objective_switch_" + plan.name()));
}

namespace {

// A flight size setting, as an int.
int flight_size(const MissionKeys& keys, const std::string& key) {
  const long long size = keys.integer(key);
  if (size < std::numeric_limits<int>::min() || size > std::numeric_limits<int>::max()) {
    throw GenerationError("setting " + quoted(key) + " in section [MISSION]: " + std::to_string(size) +
                          " is out of range for a flight size");
  }
  return static_cast<int>(size);
}

}  // namespace

void choose_flight_sizes(const MissionKeys& keys, RandomSource& random, SidePlan& plan) {
  plan.fighter_count = flight_size(keys, side_key("fighter_count_", plan));
  if (plan.random_config) {
    // bomber_count, fighter_count for each draw.
    static constexpr std::array<std::array<int, 2>, 6> sizes{{{2, 6}, {3, 5}, {4, 4}, {4, 4}, {5, 3}, {6, 2}}};
    const auto& drawn = sizes[static_cast<std::size_t>(random.between(0, 5))];
    plan.bomber_count = drawn[0];
    plan.fighter_count = drawn[1];
    return;
  }
  const std::string_view prefix = plan.scenario == Scenario::patrol             ? "escort_count_"
                                  : plan.scenario == Scenario::dogfight_bombing ? "ai_bomber_count_"
                                                                                : "bomber_count_";
  plan.bomber_count = flight_size(keys, side_key(prefix, plan));
}

void seat_single_player(std::ostream& console, const MissionFrame& frame, PlayedSides played, const SidePlan& plan,
                        SideTexts& texts) {
  if (frame.settings.game_type != GameType::single) return;
  texts.mission_blue_flight = replace_all(texts.mission_blue_flight, "CoopStart = 1", "CoopStart = 0");
  texts.mission_red_flight = replace_all(texts.mission_red_flight, "CoopStart = 1", "CoopStart = 0");
  if (!player_side(plan.side, played)) return;
  const std::string seat = seat_name(frame.settings.player_slot, plan.bomber_count, plan.fighter_count);
  texts.mission_blue_flight = seat_player(texts.mission_blue_flight, seat);
  texts.mission_red_flight = seat_player(texts.mission_red_flight, seat);
  console << "Player plane:  " << seat << '\n';
}

void write_aircraft_and_loadout(const MissionKeys& keys, const MissionFrame& frame, const SidePlan& plan,
                                SideTexts& texts) {
  const bool dogfight = frame.dogfight();
  texts.mission_blue_flight = rewrite_plane_id(texts.mission_blue_flight, dogfight ? plan.ai_bomber : plan.plane_blue);
  texts.mission_red_flight = rewrite_plane_id(texts.mission_red_flight, plan.plane_red);
  texts.mission_blue_flight = write_skin(keys, plan, texts.mission_blue_flight, "blue_skin_", plan.plane_blue);
  texts.mission_red_flight = write_skin(keys, plan, texts.mission_red_flight, "red_skin_", plan.plane_red);
  texts.mission_blue_flight = write_weapons(plan, texts.mission_blue_flight, dogfight);
}

void set_cruise_speed_and_trim(const SidePlan& plan, SideTexts& texts) {
  texts.mission_blue_flight = replace_substr(texts.mission_blue_flight, "Speed = ", ";",
                                             std::to_string(plane(plan.plane_blue).cruise_speed), 0, false);
  texts.mission_blue_flight = trim_flight(texts.mission_blue_flight, "Blue ", plan.bomber_count);
  texts.mission_red_flight = trim_flight(texts.mission_red_flight, "Red ", plan.fighter_count);
}

void set_fuel(const SidePlan& plan, SideTexts& texts) {
  const bool air_start = plan.plane_start == StartType::air;
  texts.mission_blue_flight = write_fuel(texts.mission_blue_flight, plan.plane_blue, air_start);
  texts.mission_red_flight = write_fuel(texts.mission_red_flight, plan.plane_red, air_start);
}

void drop_empty_flights(const MissionFrame& frame, const SidePlan& plan, SideTexts& texts) {
  if (plan.fighter_count == 0 || frame.dogfight()) texts.mission_red_flight.clear();
  if (plan.bomber_count == 0) texts.mission_blue_flight.clear();
}

}  // namespace missiongen

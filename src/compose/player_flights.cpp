/*
 * Builds the text of a side's lead and escort flights by searching and replacing fields in
 * template groups. Aircraft types are resolved first, because everything written later depends on
 * them. The first phase forms both flights and hands back their sizes and the Logic text with
 * them; the second phase takes those same sizes once the caller has finished with the flights.
 * Between steps the flights travel by value as a pair of strings, so a step works on whatever text
 * the previous one left. Bad settings surface as a GenerationError, while fields that a search
 * does not find are mostly left alone.
 */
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
#include "compose/aircraft_names.h"
#include "compose/template_edits.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

// The text between this folder and ".txt" is what rewrite_plane_id takes as the template's plane
// id. The doubled backslashes are C++ escapes for single ones in the mission text.
constexpr std::string_view script_path = "WorldObjects\\Planes\\";

// Prefixes carry their own trailing underscore, so "fighter_count_" plus the side's name gives the
// full setting name.
std::string side_key(std::string_view prefix, const SideSettings& side) { return std::string(prefix) + side.name(); }

// An aircraft drawn from one of the map's lists. An id that is no aircraft stops the run
// here, where the list is used, naming the list.
FlightAircraft draw_from_list(RandomSource& random, const MissionFrame& frame, const SideSettings& side,
                              AircraftRole role, const std::string& why) {
  const std::string key = std::string(name_of(role)) + "_" + side.name();
  const std::string where = "aircraft list " + quoted(key) + " in section [" + frame.settings.mission_map + "]";
  // `why` goes only into the draw's message, where it explains why a list was needed; a drawn id
  // without a plane record is reported by list alone. No configured name is stored, since nobody
  // typed one.
  return flight_aircraft(random.choice(side.start.map_lists.of(role), where + why), std::nullopt, where);
}

// The side whose planes a single player flies; none when both sides are played.
bool player_side(Side side, PlayedSides played) { return played != PlayedSides::both && is_played(side, played); }

// The seat of `player_slot` with the fall-backs for flights too small for it.
std::string seat_name(std::string_view slot, const FlightSizes& sizes) {
  static const std::vector<std::string_view> slots{player_slot_names.begin(), player_slot_names.end()};
  // The index carries the seat's meaning, so the order of player_slot_names matters: 0 to 2 are
  // lead seats and 3 to 5 escort seats.
  const std::size_t slot_number = choose(slot, slots, "player_slot");
  // Leader, second and last of the lead flight, then of the escort.
  const bool lead_seat = slot_number < 3;
  const int last = lead_seat ? sizes.lead : sizes.escort;
  const std::size_t place = slot_number % 3;
  // Slot 5 with an escort of 4 is not a lead seat, has place 2 and takes `last`, which gives "Red
  // 4". Slot 1 with a lead of 3 has place 1 and gives "Blue 2".
  const int number = place == 0 ? 1 : place == 1 ? 2 : last;
  // These checks must come before the number is used: a lead flight of one has no "Blue 2", an
  // absent escort sends the player to the lead flight, and an escort of one leaves only its
  // leader.
  if (lead_seat && sizes.lead < 2) return "Blue 1";
  if (!lead_seat && sizes.escort == 0) return "Blue 1";
  if (!lead_seat && sizes.escort == 1) return "Red 1";
  return (lead_seat ? "Blue " : "Red ") + std::to_string(number);
}

// The player's seat takes AI level 0: the first "AILevel = " after the seat's name.
std::string seat_player(std::string_view flight, std::string_view seat) {
  const auto at = flight.find(seat);
  if (at == not_found) return std::string(flight);
  // Starting the search at the seat's name keeps planes listed earlier in the group at their own
  // AI level.
  return replace_substr(flight, "AILevel = ", ";", "0", at);
}

// Every occurrence of the template's plane id (the stem of the first script path) made
// `id`, which rewrites script, model and any other text naming the type.
std::string rewrite_plane_id(std::string_view flight, std::string_view id) {
  const auto path = flight.find(script_path);
  if (path == not_found) return std::string(flight);
  const auto stem = path + script_path.size();
  const auto end = flight.find(".txt", stem);
  // An empty stem must not reach replace_all, as it would be an empty search text and name no
  // plane id.
  if (end == not_found || end == stem) return std::string(flight);
  // Only the first script path decides which id is replaced; planes of another type in the same
  // group keep theirs.
  return replace_all(flight, flight.substr(stem, end - stem), id);
}

// Every empty skin field made "<id>\<file>", `id` being the type the flight flies;
// "default" names that type's skin for the country. Without a file the fields stay
// empty: a folder alone is a skin the game cannot load.
std::string write_skin(const MissionKeys& keys, const SideSettings& side, Country country, std::string_view flight,
                       std::string_view prefix, std::string_view id) {
  std::string file = keys.text(side_key(prefix, side));
  // A type without a skin for this country gives an empty file here, which the next check treats
  // like an empty setting.
  if (file == "default") file = std::string(country_skin(id, country).value_or(""));
  if (file.empty()) return std::string(flight);
  std::string skin = "Skin = \"";
  skin += id;
  skin += '\\';
  skin += file;
  skin += '"';
  // The search text includes both quotes, so a skin the template already names is kept.
  return replace_all(flight, "Skin = \"\"", skin);
}

// Arms the lead flight only. A striking side gets the payload and modification mask of its
// loadout, a transport side gets at most a fixed change for its type, and other sides keep the
// template's values.
std::string write_weapons(const SideSettings& side, const FlightOutfit& outfit, std::string_view lead, bool dogfight) {
  const FlightAircraft& lead_aircraft = outfit.aircraft.lead;
  if (strikes(side.scenario())) {
    // In a dogfight the lead group flies the AI bomber, so the loadout has to come from that type;
    // `ai_bomber` must be set by then.
    const FlightAircraft& armed = dogfight ? *outfit.aircraft.ai_bomber : lead_aircraft;
    const Loadout& loadout = loadout_of(armed.plane(), outfit.payload);
    const std::string with_payload =
        replace_all(lead, "PayloadId = 0", "PayloadId = " + std::to_string(loadout.payload_id));
    return replace_all(with_payload, "WMMask = 1", "WMMask = " + std::to_string(loadout.mod_mask));
  }
  if (side.scenario() == Scenario::transport && lead_aircraft.id == "ju523mg4e") {
    // The search text has no closing semicolon, so a second pass over the result would match again
    // and turn 11 into 111. This step has to run once per flight. Returning here also keeps this
    // type away from the transport payload lookup below.
    return replace_all(lead, "WMMask = 1", "WMMask = 11");
  }
  if (side.scenario() == Scenario::transport) {
    if (const auto payload = transport_payload(lead_aircraft.id)) {
      return replace_all(lead, "PayloadId = 0", "PayloadId = " + std::string(*payload));
    }
  }
  return std::string(lead);
}

std::string write_fuel(std::string_view flight, const FlightAircraft& aircraft, bool air_start) {
  double fuel = aircraft.plane().fuel_fraction;
  // A fuel fraction of 0.5 becomes 0.4 for an air start and is written as "0.40"; on the ground it
  // is written as "0.50".
  if (air_start) fuel *= 0.8;
  return replace_substr(flight, "Fuel = ", ";", format_fixed(fuel, 2), 0, false);
}

// A flight size setting, as an int.
int flight_size(const MissionKeys& keys, const std::string& key) {
  const long long size = keys.integer(key);
  if (size < 0) {
    throw GenerationError("setting " + quoted(key) + " in section [MISSION]: " + std::to_string(size) +
                          " is below 0; a flight size is 0 (no flight) or more");
  }
  // The setting is read as a long long, so the upper bound has to be checked before the cast,
  // which could otherwise turn a huge number into a different size.
  if (size > std::numeric_limits<int>::max()) {
    throw GenerationError("setting " + quoted(key) + " in section [MISSION]: " + std::to_string(size) +
                          " is out of range for a flight size");
  }
  return static_cast<int>(size);
}

}  // namespace

FlightAircraft configured_aircraft(const StageServices& services, const MissionFrame& frame, const SideSettings& side,
                                   std::string_view prefix, AircraftRole role) {
  const std::string key = side_key(prefix, side);
  // An empty optional stands for "Any" and leads to the draw; otherwise it holds the display name
  // to look up.
  std::optional<std::string> configured = named_aircraft(services.keys.text(key));
  if (!configured) {
    return draw_from_list(services.random, frame, side, role, " (setting " + quoted(key) + " is \"Any\")");
  }
  const auto id = services.plane_index.find_id(*configured);
  if (!id) {
    throw GenerationError(unknown_aircraft_message(key, *configured, side.start.map_lists.of(role),
                                                   std::string(name_of(role)) + "_" + side.name(),
                                                   frame.settings.mission_map));
  }
  // The display name is moved only now, after the lookup and the error message above have used it.
  // The id still has to have a plane record, and a failure there names the setting.
  return flight_aircraft(std::string(*id), std::move(configured), "setting " + quoted(key));
}

PlayerAircraft choose_aircraft_types(const StageServices& services, const MissionFrame& frame,
                                     const SideSettings& side) {
  PlayerAircraft aircraft;
  if (side.random_config()) {
    const Scenario scenario = side.scenario();
    // Scenarios other than patrol and bombing draw their lead from the attackers. The lead is
    // drawn before the escort, and swapping the two would change what a given random sequence
    // produces.
    const AircraftRole lead = scenario == Scenario::patrol    ? AircraftRole::fighters
                              : scenario == Scenario::bombing ? AircraftRole::bombers
                                                              : AircraftRole::attackers;
    aircraft.lead = draw_from_list(services.random, frame, side, lead, "");
    aircraft.escort = draw_from_list(services.random, frame, side, AircraftRole::fighters, "");
  } else {
    switch (side.scenario()) {
      case Scenario::patrol:
        // On a patrol the lead flight is itself made of fighters and reads the "escort_type_"
        // setting, while the escort flight below reads "fighter_type_". choose_flight_sizes pairs
        // the count settings the same way.
        aircraft.lead = configured_aircraft(services, frame, side, "escort_type_", AircraftRole::fighters);
        break;
      case Scenario::attack:
        aircraft.lead = configured_aircraft(services, frame, side, "attacker_type_", AircraftRole::attackers);
        break;
      case Scenario::transport:
        aircraft.lead = configured_aircraft(services, frame, side, "transport_type_", AircraftRole::transports);
        break;
      // Takes the remaining scenarios, plain bombing and dogfight bombing among them.
      default:
        aircraft.lead = configured_aircraft(services, frame, side, "bomber_type_", AircraftRole::bombers);
        break;
    }
    aircraft.escort = configured_aircraft(services, frame, side, "fighter_type_", AircraftRole::fighters);
  }
  services.console << "Blue Flight plane type: " << aircraft.lead.name() << " , Red Flight plane type: "
          << aircraft.escort.name() << '\n';
  return aircraft;
}

FlightAircraft flight_aircraft(std::string id, std::optional<std::string> configured, const std::string& where) {
  const PlaneRecord* record = find_plane(id);
  // Stopping here means an aircraft is not handed on without its record, so later steps can read
  // speed, fuel and loadout without checking. The message needs `id`, which is moved from only in
  // the return.
  if (record == nullptr) throw GenerationError(where + ": " + no_plane_message(id));
  return {std::move(id), record, std::move(configured)};
}

FormedFlights form_flights(const StageServices& services, const SidePassInputs& inputs, const SideChoices& choices,
                           std::string lead_flight, std::string logic) {
  const SideSettings& side = choices.settings;
  // For a side drawn at random the escort's skill is drawn here, ahead of the sizes, so moving
  // either step changes the random sequence.
  FlightGroups escorted{std::move(lead_flight),
                        take_escort_flight(services.keys, services.random, inputs.templates, side)};
  UnplayedSide left = leave_unplayed_side(inputs.played, side, std::move(escorted), std::move(logic));
  FlightGroups flights = std::move(left.flights);
  // Sizes come before seating because the seat's fall-backs depend on them.
  const FlightSizes sizes = choose_flight_sizes(services.keys, services.random, side);
  flights = seat_single_player(services.console, inputs.frame, inputs.played, side, sizes, std::move(flights));
  // The outfit refers to the aircraft in `choices` rather than copying them, so it must not
  // outlive `choices`.
  const FlightOutfit outfit{choices.country, choices.attack.payload, choices.aircraft};
  flights = write_aircraft_and_loadout(services.keys, inputs.frame, side, outfit, std::move(flights));
  return {sizes, std::move(flights), std::move(left.logic)};
}

// Text added to the lead group before this call gets its "Speed = " and "Fuel = " fields rewritten
// too; anything added afterwards does not. Emptying comes last, so the earlier steps still work on
// full groups.
FlightGroups finish_flights(const MissionFrame& frame, const SideSettings& side, const SideAircraft& aircraft,
                            const FlightSizes& sizes, FlightGroups flights) {
  flights = set_cruise_speed_and_trim(aircraft, sizes, std::move(flights));
  flights = set_fuel(side, aircraft, std::move(flights));
  return drop_empty_flights(frame, sizes, std::move(flights));
}

std::string take_escort_flight(const MissionKeys& keys, RandomSource& random, const Templates& templates,
                               const SideSettings& side) {
  const std::string escort_flight = templates.group("Red_flight_" + side.name());
  Skill escort = Skill::regular;
  if (side.random_config()) {
    static const std::vector<Skill> drawn_skills{Skill::regular, Skill::veteran};
    escort = random.choice(drawn_skills, "escort skills");
  } else {
    // The choice is an index from 0 and Skill values are taken to start at 1, so skill_names must
    // list the names in the order of the enum.
    escort = static_cast<Skill>(
        keys.choice(side_key("fighter_skill_", side), {skill_names.begin(), skill_names.end()}) + 1);
  }
  // If the level is 2, template level 2 becomes 3 and template level 1 becomes 2. In the opposite
  // order the planes raised from 1 to 2 would be caught again and end at 3.
  const int skill = ai_level(escort);
  // Level 2 first: its new value is never 1, so the second pass only sees template levels.
  const std::string raised =
      replace_all(escort_flight, "AILevel = 2;", "AILevel = " + std::to_string(skill + 1) + ";");
  return replace_all(raised, "AILevel = 1;", "AILevel = " + std::to_string(skill) + ";");
}

UnplayedSide leave_unplayed_side(PlayedSides played, const SideSettings& side, FlightGroups flights,
                                 std::string logic) {
  if (is_played(side.side(), played)) return {std::move(flights), std::move(logic)};
  flights.lead = replace_all(flights.lead, "CoopStart = 1", "CoopStart = 0");
  flights.escort = replace_all(flights.escort, "CoopStart = 1", "CoopStart = 0");
  // The search starts at the switch's own name, so "Random" fields of earlier Logic entries stay
  // as they are.
  logic = replace_substr(logic, "Random = ", ";", "0", logic.find("objective_switch_" + side.name()));
  return {std::move(flights), std::move(logic)};
}

FlightSizes choose_flight_sizes(const MissionKeys& keys, RandomSource& random, const SideSettings& side) {
  FlightSizes sizes;
  // Read before the random branch, so an invalid count stops the run even for a side whose sizes
  // are then drawn.
  sizes.escort = flight_size(keys, side_key("fighter_count_", side));
  if (side.random_config()) {
    // lead, escort for each draw.
    static constexpr std::array<std::array<int, 2>, 6> table{{{2, 6}, {3, 5}, {4, 4}, {4, 4}, {5, 3}, {6, 2}}};
    // The bounds are inclusive and match the six rows. Each row adds up to 8 planes, and 4 and 4
    // fills two of the six rows.
    const auto& drawn = table[static_cast<std::size_t>(random.between(0, 5))];
    return {drawn[0], drawn[1]};
  }
  const std::string_view prefix = side.scenario() == Scenario::patrol             ? "escort_count_"
                                  : side.scenario() == Scenario::dogfight_bombing ? "ai_bomber_count_"
                                                                                  : "bomber_count_";
  sizes.lead = flight_size(keys, side_key(prefix, side));
  return sizes;
}

FlightGroups seat_single_player(std::ostream& console, const MissionFrame& frame, PlayedSides played,
                                const SideSettings& side, const FlightSizes& sizes, FlightGroups flights) {
  if (frame.settings.game_type != GameType::single) return flights;
  flights.lead = replace_all(flights.lead, "CoopStart = 1", "CoopStart = 0");
  flights.escort = replace_all(flights.escort, "CoopStart = 1", "CoopStart = 0");
  // The cooperative start is already off at this point, so a side the player does not fly, or a
  // game where both sides are played, leaves here without a seat.
  if (!player_side(side.side(), played)) return flights;
  const std::string seat = seat_name(frame.settings.player_slot, sizes);
  // The seat's name starts with "Blue " or "Red ", so both flights can be passed through; one that
  // lacks the name comes back unchanged.
  flights.lead = seat_player(flights.lead, seat);
  flights.escort = seat_player(flights.escort, seat);
  console << "Player plane:  " << seat << '\n';
  return flights;
}

FlightGroups write_aircraft_and_loadout(const MissionKeys& keys, const MissionFrame& frame, const SideSettings& side,
                                        const FlightOutfit& outfit, FlightGroups flights) {
  const bool dogfight = frame.dogfight();
  const SideAircraft& aircraft = outfit.aircraft;
  // In a dogfight the lead flight's group is the AI bomber's: its planes, and their skins, are the bomber's.
  const std::string& lead_id = dogfight ? aircraft.ai_bomber->id : aircraft.lead.id;
  flights.lead = rewrite_plane_id(flights.lead, lead_id);
  flights.escort = rewrite_plane_id(flights.escort, aircraft.escort.id);
  // Skins follow the id rewrite, which replaces the template id wherever it occurs and would
  // otherwise also run over the skin paths written here.
  flights.lead = write_skin(keys, side, outfit.country, flights.lead, "blue_skin_", lead_id);
  flights.escort = write_skin(keys, side, outfit.country, flights.escort, "red_skin_", aircraft.escort.id);
  flights.lead = write_weapons(side, outfit, flights.lead, dogfight);
  return flights;
}

FlightGroups set_cruise_speed_and_trim(const SideAircraft& aircraft, const FlightSizes& sizes, FlightGroups flights) {
  flights.lead = replace_substr(flights.lead, "Speed = ", ";", std::to_string(aircraft.lead.plane().cruise_speed), 0,
                                false);
  // The prefixes are the ones seat_name builds its seats from, so plane names in the templates,
  // seats and trimming have to stay in step.
  flights.lead = trim_flight(flights.lead, "Blue ", sizes.lead);
  flights.escort = trim_flight(flights.escort, "Red ", sizes.escort);
  return flights;
}

FlightGroups set_fuel(const SideSettings& side, const SideAircraft& aircraft, FlightGroups flights) {
  const bool air_start = side.plane_start() == StartType::air;
  flights.lead = write_fuel(flights.lead, aircraft.lead, air_start);
  flights.escort = write_fuel(flights.escort, aircraft.escort, air_start);
  return flights;
}

FlightGroups drop_empty_flights(const MissionFrame& frame, const FlightSizes& sizes, FlightGroups flights) {
  // An empty string stands for a flight that is not there, so code using the result has to accept
  // empty groups. A dogfight drops the escort whatever its size.
  if (sizes.escort == 0 || frame.dogfight()) flights.escort.clear();
  if (sizes.lead == 0) flights.lead.clear();
  return flights;
}

}  // namespace missiongen

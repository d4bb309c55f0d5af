/*
 * Builds the computer-flown flights as mission text by cutting a flight group out of the templates
 * and editing its fields. One builder does the common work of choosing the plane, laying patrol
 * areas, trimming, skinning and setting speeds; the side's pair of flights and the lone fighters
 * both go through it and then get their own changes. A lone fighter is placed on the opposing
 * side's route, so both side plans must be ready before that step. The draws come from the random
 * source handed through the calls, so adding, skipping or reordering one changes the results of
 * those after it.
 */
#include "compose/ai_flights.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/template_edits.h"
#include "data/planes.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

// The plane id is the text between this path and ".txt"; the builder uses that to find the
// template's plane, and the Patrol branch to read back which bomber was drawn.
constexpr std::string_view plane_path_start = "WorldObjects\\Planes\\";
// Matched with its closing quote, so a skin that is already filled in is left alone.
constexpr std::string_view empty_skin = "Skin = \"\"";

// Flight sizes (first flight, second flight) by the side's amount draw.
constexpr std::array<std::array<int, 2>, 5> flight_sizes{{{4, 3}, {3, 5}, {4, 4}, {5, 3}, {6, 2}}};

// Where the point `name` first occurs in the helper group: the fields read for it follow there.
std::size_t point_at(const Templates& templates, std::string_view name, std::string_view where) {
  const auto at = templates.find_in_helpers(name);
  if (at == not_found) throw GenerationError("point " + quoted(name) + " not found in " + std::string(where));
  return at;
}

// The value text of the first `key` field at or after `at`, where the point `name` stands.
std::string value_at(std::string_view text, std::size_t at, std::string_view name, std::string_view key,
                     std::string_view where) {
  // Looked for first so that a missing field is reported with its point and group. The key is cut
  // at its first space for the message: "XPos = " is shown as XPos.
  if (text.find(key, at) == not_found) {
    throw GenerationError(std::string(key.substr(0, key.find(' '))) + " of point " + quoted(name) + " not found in " +
                          std::string(where));
  }
  return find_substr(text, key, ";", at);
}

// A low area is only ever raised: 1500 becomes 1750 to 2250. From 2000 upwards it may also sink,
// so 2000 becomes 1750 to 2750.
int altitude_offset(double altitude, RandomSource& random) {
  return altitude < 2000 ? random.between(250, 750) : random.between(-250, 750);
}

// The patrol areas laid on random patrol points, the flight first moved towards them.
std::string lay_patrol_areas(std::string flight, const Templates& templates, std::string_view flight_name,
                             std::string_view patrol_prefix, double altitude, int areas, RandomSource& random) {
  const std::string_view helper_group = templates.helpers();
  const auto patrol_points = static_cast<int>(templates.count_in_helpers(patrol_prefix));
  // The start is moved towards the second area, so a single area would leave nothing to steer by
  // and `patrol_name(2)` would read past the drawn numbers.
  if (areas == 1) throw GenerationError("flight " + quoted(flight_name) + " has one patrol area; it needs two or more");
  if (patrol_points < areas) {
    throw GenerationError("flight " + quoted(flight_name) + " has " + std::to_string(areas) + " patrol areas but " +
                          group_label(helper_group) + " has only " + std::to_string(patrol_points) + " points " +
                          quoted(patrol_prefix));
  }
  // The group's inside: a flight name never reaches into the group's own head or tail.
  const std::string_view helpers_ai = require_group_inside(helper_group, "helpers_AI", group_label(helper_group));
  // The numbers are drawn without repeats, which is why there must be at least as many points as
  // areas. With three areas and the draw 7, 2, 5, Area_1 lies on point 7, Area_2 on point 2 and
  // Area_3 on point 5.
  const auto numbers = random.sample(1, patrol_points, areas, "patrol points");
  const auto patrol_name = [&](int area) { return std::string(patrol_prefix) + std::to_string(numbers[area - 1]); };

  if (helpers_ai.find(flight_name) == not_found) {
    throw GenerationError("start point " + quoted(flight_name) + " not found in group \"helpers_AI\"");
  }
  Position start = get_coords(helpers_ai, flight_name);
  // Each point is found once; its fields are read after it.
  const std::string where = group_label(helper_group);
  // The second point is looked up ahead of the loop because the start position depends on it. The
  // height offset drawn here serves the start alone; the loop draws a separate one for Area_2.
  const std::string second = patrol_name(2);
  const std::size_t second_at = point_at(templates, second, where);
  Position second_area(parse_double(value_at(helper_group, second_at, second, "XPos = ", where), "XPos"),
                       altitude + altitude_offset(altitude, random),
                       parse_double(value_at(helper_group, second_at, second, "ZPos = ", where), "ZPos"));
  const Position towards = second_area - start;
  // A draw of 3 gives 0.3, so the flight starts at most half of the way to the second area.
  const double fraction = random.between(0, 5) * 0.1;
  // Only x and z are scaled; the height difference is taken whole, so the flight starts level with
  // `second_area`. With fraction 0.3 and a way of (10000, 1500, -4000), the start moves by (3000,
  // 1500, -1200).
  start = start + Position(towards.x * fraction, towards.y, towards.z * fraction);
  flight = position_group(flight, start);

  for (int area = 1; area <= areas; ++area) {
    const std::string point = patrol_name(area);
    const std::size_t at = area == 2 ? second_at : point_at(templates, point, where);
    const std::string area_name = "Area_" + std::to_string(area);
    const std::string height = value_at(helper_group, at, point, "YPos = ", where);
    // The point's own YPos is added to the patrol altitude: YPos 120, altitude 3000 and offset
    // -100 give 3020.
    const double y = parse_double(height, "YPos of point " + quoted(point)) + altitude + altitude_offset(altitude, random);
    // An area the flight lacks keeps nothing to edit, but its draw is still made.
    const auto anchor = flight.find(area_name);
    if (anchor == not_found) continue;
    // Each replacement looks for its field from the area's name onwards and changes text only
    // behind it, so `anchor` stays valid through all three even when a value grows or shrinks.
    flight = replace_substr(flight, "XPos = ", ";", value_at(helper_group, at, point, "XPos = ", where), anchor);
    flight = replace_substr(flight, "YPos = ", ";", std::to_string(truncate_to_integer(y, "height of " + area_name)), anchor);
    flight = replace_substr(flight, "ZPos = ", ";", value_at(helper_group, at, point, "ZPos = ", where), anchor);
  }
  return flight;
}

// The flight without its planes "Plane_<kept + 1>" onwards and their entities.
std::string skin_field(std::string_view plane_id, std::string_view skin_file) {
  // For plane "abc" and skin file "x.dds" the field reads Skin = "abc\x.dds", with a single
  // backslash.
  std::string field = "Skin = \"";
  field += plane_id;
  field += '\\';
  field += skin_file;
  field += '"';
  return field;
}

// One of three points of the other side's route: a fraction of the way from wp[2] to wp[3]
// (with wp[2]'s angles), wp[3], or a fraction of the way from wp[3] to wp[4] (with wp[3]'s).
Position lone_fighter_point(const SideRoute& other, double fraction, RandomSource& random) {
  // The point starts as a copy of `from`, which is how it keeps that waypoint's angles. With
  // fraction 0.25, x going from 1000 to 5000 gives 2000.
  const auto along = [fraction](const Position& from, const Position& to) {
    Position point = from;
    point.x += fraction * (to.x - from.x);
    point.y += fraction * (to.y - from.y);
    point.z += fraction * (to.z - from.z);
    return point;
  };
  const std::vector<Position> points{along(other.wp[2], other.wp[3]), other.wp[3], along(other.wp[3], other.wp[4])};
  return random.choice(points, "route points");
}

// How messages name the map's aircraft list `key`.
std::string aircraft_list_name(const MissionFrame& frame, const std::string& key) {
  return "aircraft list " + quoted(key) + " in section [" + frame.settings.mission_map + "]";
}

}  // namespace

std::string create_AI_flight(const AiFlightDescription& description, const Templates& templates,
                             RandomSource& random) {
  const std::string flight_name = std::string(description.flight_prefix) + std::to_string(description.flight_id);
  std::string flight = require_group(description.patrols, flight_name, "group \"Patrols\"");

  if (description.planes.empty()) {
    throw GenerationError("the map lists no aircraft for flight " + quoted(flight_name));
  }
  // The plane is drawn before the patrol points, and an empty list has already been refused above,
  // so there is always an id to choose from.
  const std::string plane_id = random.choice(description.planes, "aircraft list");
  const PlaneRecord* record = find_plane(plane_id);
  if (record == nullptr) {
    // The id came from a setting: name it, or the user cannot tell which list to mend.
    std::string message = no_plane_message(plane_id);
    if (!description.list_name.empty()) message = std::string(description.list_name) + ": " + message;
    throw GenerationError(message);
  }
  // The id is read from the first plane's script path and then replaced throughout the flight, so
  // other places that spell the same id change with it.
  const std::string template_id = find_substr(flight, plane_path_start, ".txt");
  flight = replace_all(flight, template_id, plane_id);

  // Areas are counted by their name in the text. A flight without them skips the laying and makes
  // none of its draws, and keeps the position it has in the template.
  const auto areas = static_cast<int>(count_occurrences(flight, "Area_"));
  if (areas > 0) {
    flight = lay_patrol_areas(std::move(flight), templates, flight_name, description.patrol_prefix,
                              description.altitude, areas, random);
  }

  flight = trim_flight(flight, "Plane_", description.amount);

  // Order decides here: a country skin fills the empty fields, so the winter skin below finds none
  // left and takes effect only where the country has no skin for this plane.
  if (const auto skin = country_skin(plane_id, description.country)) {
    flight = replace_all(flight, empty_skin, skin_field(plane_id, *skin));
  }
  if (description.season == Season::winter) {
    if (const auto winter = winter_skin(plane_id)) flight = replace_all(flight, empty_skin, skin_field(plane_id, *winter));
  }
  // Runs over the whole flight from position 0; the final false asks for every Speed field rather
  // than just the first.
  return replace_substr(flight, "Speed = ", ";", std::to_string(record->cruise_speed), 0, false);
}

AiFlights make_ai_flights(const MissionKeys& keys, RandomSource& random, const MissionFrame& frame,
                          const Templates& templates, Season season, const SideSettings& side, Country country,
                          const AttackProfile& attack) {
  AiFlights made;
  // Drawn before the setting is looked at, so this draw is made whether or not AI flights are
  // wanted. Row 0, the sizes 4 and 3, is the one that also brings a lone fighter.
  made.size_set = random.between(0, 4);
  made.lone_fighter = made.size_set == 0;
  if (!frame.settings.ai_flights) return made;
  const auto sizes = flight_sizes[static_cast<std::size_t>(made.size_set)];
  const std::string& side_name = side.name();
  const AircraftLists& lists = side.start.map_lists;
  const std::string fighters = "fighters_" + side_name + "_";
  const std::string patrol = "patrol_" + side_name + "_";
  const std::string_view patrol_flights = templates.group_inside("Patrols");
  // The description holds views and a reference, not copies. The names built here and by the
  // callers live until the call returns, and the flight comes back as a string of its own.
  const auto build = [&](std::string_view prefix, AircraftRole role, int id, int amount) {
    const std::string list_name = aircraft_list_name(frame, std::string(name_of(role)) + "_" + side_name);
    return create_AI_flight({.patrols = patrol_flights,
                             .flight_prefix = prefix,
                             .flight_id = id,
                             .amount = amount,
                             .planes = lists.of(role),
                             .list_name = list_name,
                             .patrol_prefix = patrol,
                             .altitude = attack.altitude,
                             .country = country,
                             .season = season},
                            templates, random);
  };

  std::string& patrols = made.patrols;
  if (side.scenario() == Scenario::patrol) {
    // The first flight is built in its own statement because C++ does not fix the order in which
    // the two sides of a + are evaluated; two builds in one expression could swap their draws.
    std::string first = build(fighters, AircraftRole::fighters, 1, sizes[0]);
    std::string bombers = build("bombers_" + side_name + "_", AircraftRole::bombers, 1, sizes[1]);
    // The builder returns only text, so the drawn bomber is read back from its script path to find
    // the loadout that fits the attack payload.
    const PlaneRecord& bomber = plane(find_substr(bombers, plane_path_start, ".txt"));
    const Loadout& loadout = loadout_of(bomber, attack.payload);
    bombers = replace_all(bombers, "PayloadId = 0", "PayloadId = " + std::to_string(loadout.payload_id));
    bombers = replace_all(bombers, "WMMask = 1", "WMMask = " + std::to_string(loadout.mod_mask));
    // Must follow the build, which has laid Area_2 on a random patrol point; the strike point
    // takes its place.
    bombers = set_coords(bombers, attack.strike_point, "Area_2");
    patrols = std::move(first) + bombers;
  } else {
    std::string first = build(fighters, AircraftRole::fighters, 1, sizes[0]);
    patrols = std::move(first) + build(fighters, AircraftRole::fighters, 2, sizes[1]);
  }

  static constexpr std::array<std::string_view, 3> chances{"0", "50", "100"};
  const std::string chance_key = "intercept_chance_" + name_of(opposite(side.side()));
  // The choice is used as an index, so `chances` must keep the order of `chance_names`. The key
  // carries the opposing side's name: the allied flights read the axis setting.
  const auto chance = chances[keys.choice(chance_key, {chance_names.begin(), chance_names.end()})];
  for (const std::string_view name : {std::string_view("intercept_random"), std::string_view("Switch_1")}) {
    // The search resumes just behind the name found. The edit changes only text after that name,
    // so `at` still holds when "0" becomes "100".
    for (auto at = patrols.find(name); at != not_found; at = patrols.find(name, at + name.size())) {
      patrols = replace_substr(patrols, "Random = ", ";", chance, at);
    }
  }
  return made;
}

std::array<std::string, 2> make_lone_fighters(RandomSource& random, const MissionFrame& frame,
                                              const Templates& templates, Season season,
                                              const std::array<SidePlan, 2>& plans) {
  std::array<std::string, 2> lone_fighters;
  if (!frame.settings.ai_flights) return lone_fighters;
  for (const Side each : both_sides) {
    const SidePlan& plan = plans[index_of(each)];
    const SidePlan& other = plans[index_of(opposite(each))];
    // A side without a lone fighter makes no draws here, so whether the allied side has one
    // affects what the axis side draws.
    if (!plan.ai_flights.lone_fighter) continue;
    const std::string& side = name_of(each);
    // Drawn before the flight is built, while the choice among the three route points comes after
    // it. A draw of 40 gives 0.4, so the point keeps at least a quarter of the leg from either end
    // unless wp[3] itself is chosen.
    const double fraction = random.between(25, 75) / 100.0;
    const std::string flight_prefix = "lonewulf_" + side + "_";
    const std::string patrol_prefix = "patrol_" + side + "_";
    const std::string list_name = aircraft_list_name(frame, "fighters_" + side);
    std::string flight = create_AI_flight({.patrols = templates.group_inside("Patrols"),
                                           .flight_prefix = flight_prefix,
                                           .flight_id = 1,
                                           .amount = 1,
                                           .planes = plan.settings.start.map_lists.fighters,
                                           .list_name = list_name,
                                           .patrol_prefix = patrol_prefix,
                                           .altitude = plan.attack.altitude,
                                           .country = plan.country,
                                           .season = season},
                                          templates, random);
    Position point = lone_fighter_point(other.started.route, fraction, random);
    point.y += frame.first_war() ? 750 : 1250;
    // Placing the finished flight on the route point comes last and overrides the position the
    // builder gave it.
    lone_fighters[index_of(each)] = position_group(flight, point);
  }
  return lone_fighters;
}

}  // namespace missiongen

/*
 * Builds a side's dogfight start as template text: spawn groups that offer aircraft on two
 * airfields, and in the air if the run asks for it, plus an AI bomber group with a route over the
 * side's objectives. start_dogfight runs the steps, and their order matters: the spawns come first
 * because the route reads the rear one, and the bomber is moved to its start before the route is
 * laid, since the route is measured from its wp_0. Groups travel between the steps as strings, and
 * each step hands back an edited copy.
 */
#include "compose/dogfight.h"

#include <algorithm>
#include <array>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/player_flights.h"
#include "compose/route_vectors.h"
#include "compose/routes.h"
#include "compose/start_location.h"
#include "compose/template_edits.h"
#include "data/objectives.h"
#include "data/planes.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

// Rear and forward spawn airfields by the side's airfield suffix.
struct SpawnAirfields {
  std::string_view suffix;
  std::string_view rear;
  std::string_view forward;
};

// The suffix column has no underscore, while the other two carry one because they are appended
// directly to a helper group's name.
constexpr std::array<SpawnAirfields, 3> spawn_airfields{{
    {"03", "_03", "_02"},  // far behind
    {"02", "_03", "_01"},  // not far behind
    {"01", "_02", "_01"},  // close to
}};

// A side places at most its main and two secondary objectives.
constexpr int max_objectives = 3;

// The match is exact, and the returned reference points into the static table, so it stays valid
// for the whole run. The message names the start location setting because that is where a user
// would look for the value.
const SpawnAirfields& spawn_airfields_of(const SideSettings& side, std::string_view suffix) {
  for (const SpawnAirfields& row : spawn_airfields) {
    if (row.suffix == suffix) return row;
  }
  throw GenerationError("airfield suffix " + quoted(suffix) + " of setting \"start_location_" + side.name() +
                        "\" is none of \"far behind\", \"not far behind\", \"close to\"");
}

// A plain text search, made before the object's pose is read so that a missing object stops the
// run with its own name and group in the message.
void require_object(std::string_view group, std::string_view name, std::string_view group_name) {
  if (group.find(name) == not_found) {
    throw GenerationError("object " + quoted(name) + " not found in group " + quoted(group_name));
  }
}

// One spawn airfield: the spawn group cut from the templates with its airfield object on
// the "blue_flight" point, and its anti-aircraft sites from `defence_pool`.
struct SpawnAirfield {
  std::string spawn;
  std::string defences;
};

// For the allied side and "_03" the helper group is "helpers_airfield_allied_03", and the site
// prefix "airfield2_" becomes "airfield2_allied_". Both airfields use a point called
// "blue_flight", each in its own helper group.
SpawnAirfield place_spawn_airfield(const Templates& templates, const SideSettings& side_settings,
                                   std::string_view suffix, std::string_view site_prefix, std::string_view spawn_name,
                                   std::string_view airfield_object, std::string_view defence_pool) {
  const std::string& side = side_settings.name();
  const std::string helpers_name = "helpers_airfield_" + side + std::string(suffix);
  const std::string helpers = require_group(templates.helpers(), helpers_name, group_label(templates.helpers()));
  std::string defences = place_defence_sites(helpers, "group " + quoted(helpers_name), defence_pool,
                                             std::string(site_prefix) + side + "_", "the anti-aircraft groups");
  const std::string spawn = templates.group(std::string(spawn_name) + "_" + side);
  const Position spot = get_coords(helpers, "blue_flight", "group " + quoted(helpers_name));
  // The airfield object gets its new pose first, and the entities are then handled on the moved
  // text.
  return {entities_on_their_objects(set_coords(spawn, spot, airfield_object)), std::move(defences)};
}

void append_list(std::vector<std::string>& list, const std::vector<std::string>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

// The spawn list: the escort's aircraft, then the lead flight's. A type the side drew
// offers the whole list it was drawn from.
std::vector<std::string> spawn_list(const MissionFrame& frame, const SideSettings& side,
                                    const PlayerAircraft& aircraft) {
  // One setting picks the source for both halves of the list: the map's lists in a historical run,
  // the custom ones otherwise.
  const AircraftLists& lists = frame.settings.historical ? side.start.map_lists : side.start.custom_lists;
  std::vector<std::string> list;
  // A random configuration offers the whole list even if a type was configured; otherwise a
  // configured type adds just its own id. Duplicates are kept, so an aircraft present in both
  // halves is offered twice.
  if (side.random_config() || !aircraft.escort.configured) {
    append_list(list, lists.fighters);
  } else {
    list.push_back(aircraft.escort.id);
  }
  if (side.random_config() || !aircraft.lead.configured) {
    append_list(list, lists.bombers);
  } else {
    list.push_back(aircraft.lead.id);
  }
  return list;
}

// What a spawn plane's field is given: a fixed value, or the start code, model or script
// of the plane.
enum class SpawnValue { fixed, start_code, model, script };

struct SpawnField {
  std::string_view key;
  std::string_view value;  // of a fixed field
  SpawnValue kind;
};

constexpr SpawnField fixed(std::string_view key, std::string_view value) { return {key, value, SpawnValue::fixed}; }
// The value stays empty for these kinds; append_spawn_plane fills in the text from its arguments.
constexpr SpawnField of_plane(std::string_view key, SpawnValue kind) { return {key, {}, kind}; }

// The fields are written in this order. The array size must match the entries: a spare one would
// be zero-initialised to a fixed field without key or value and print a line holding only a
// semicolon.
constexpr std::array<SpawnField, 25> spawn_fields{{
    fixed("SetIndex = ", "0"),       fixed("Number = ", "-1"),
    fixed("AILevel = ", "2"),        of_plane("StartInAir = ", SpawnValue::start_code),
    fixed("Engageable = ", "1"),     fixed("Vulnerable = ", "1"),
    fixed("LimitAmmo = ", "1"),      fixed("AIRTBDecision = ", "1"),
    fixed("Renewable = ", "1"),      fixed("PayloadId = ", "0"),
    fixed("WMMask = ", "1"),         fixed("Fuel = ", "1"),
    fixed("RouteTime = ", "0"),      fixed("RenewTime = ", "1800"),
    fixed("Altitude = ", "1500"),    fixed("Spotter = ", "-1"),
    of_plane("Model = ", SpawnValue::model), of_plane("Script = ", SpawnValue::script),
    fixed("Name = ", "\"\""),        fixed("Skin = ", "\"\""),
    fixed("AvMods = ", "\"\""),      fixed("AvSkins = ", "\"\""),
    fixed("AvPayloads = ", "\"\""),  fixed("Callsign = ", "0"),
    fixed("Callnum = ", "0"),
}};

// With an indent of four spaces, the "Plane" line and its braces get six and the fields eight.
// Keys already end in " = ", so a start code of "2" gives "StartInAir = 2;".
void append_spawn_plane(std::string& list, std::string_view indent, std::string_view id, std::string_view start_code) {
  const std::string inner = std::string(indent) + "  ";
  const std::string field_indent = "  " + std::string(indent) + "  ";
  list += inner + "Plane\n" + inner + "{\n";
  for (const SpawnField& field : spawn_fields) {
    list += field_indent;
    list += field.key;
    switch (field.kind) {
      case SpawnValue::fixed:
        list += field.value;
        break;
      case SpawnValue::start_code:
        list += start_code;
        break;
      case SpawnValue::model:
        // The quotes belong to the written value, and the id appears twice, as folder and as file
        // name.
        list += "\"graphics\\planes\\" + std::string(id) + "\\" + std::string(id) + ".mgm\"";
        break;
      case SpawnValue::script:
        list += "\"LuaScripts\\WorldObjects\\Planes\\" + std::string(id) + ".txt\"";
        break;
    }
    list += ";\n";
  }
  list += inner + "}\n";
}

// The side's AI bomber group, which flies as its lead flight.
std::string bomber_group_name(const SideSettings& side) { return "Bombers_AI_" + side.name() + "_1"; }

// The waypoint `name` of the bomber group must be there before its pose is written.
void require_waypoint(std::string_view group, std::string_view name, std::string_view group_name) {
  if (group.find(name) == not_found) {
    throw GenerationError("waypoint " + quoted(name) + " not found in group " + quoted(group_name));
  }
}

}  // namespace

FlightAircraft choose_ai_bomber_type(const StageServices& services, const MissionFrame& frame,
                                     const SideSettings& side) {
  FlightAircraft bomber = configured_aircraft(services, frame, side, "ai_bomber_type_", AircraftRole::bombers);
  services.console << "AI bomber plane type: " << bomber.name() << '\n';
  return bomber;
}

// For the suffix "02" the rear spawn uses airfield "_03" and the forward one "_01". All spawn
// groups offer the same aircraft list; only the start code can differ.
PlacedSpawns make_spawns(const MissionFrame& frame, const Templates& templates, const SideSettings& side_settings,
                         const PlayerAircraft& aircraft, std::string_view suffix, std::string_view defence_pool) {
  const std::string& side = side_settings.name();
  const SpawnAirfields& airfields = spawn_airfields_of(side_settings, suffix);
  const SpawnAirfield rear = place_spawn_airfield(templates, side_settings, airfields.rear, "airfield2_",
                                                  "Blue_spawn", "Rear Airfield", defence_pool);
  const SpawnAirfield forward = place_spawn_airfield(templates, side_settings, airfields.forward, "airfield_",
                                                     "Red_spawn", "Forward Airfield", defence_pool);
  std::string air_start;
  // Without forward respawn air_start stays empty. The test further down relies on that, because
  // create_airfield_planes throws on a text without a "Planes" list.
  if (frame.settings.fw_respawn) {
    air_start = templates.group("Fwd_spawn_" + side);
    const std::string helpers_name = "helpers_airstart_" + side;
    const std::string helpers = require_group(templates.helpers(), helpers_name, group_label(templates.helpers()));
    air_start = entities_on_their_objects(
        set_coords(air_start, get_coords(helpers, "fwd_flight", "group " + quoted(helpers_name)), "Air Start"));
  }

  const auto planes = spawn_list(frame, side_settings, aircraft);
  // Runway and ramp starts share the code "2". The forward respawn ignores this setting and gets
  // "0", as it is placed in the air.
  const std::string_view start_code = side_settings.plane_start() == StartType::air ? "0" : "2";
  PlacedSpawns placed;
  placed.spawns.rear = create_airfield_planes(rear.spawn, planes, start_code);
  placed.spawns.forward = create_airfield_planes(forward.spawn, planes, start_code);
  placed.spawns.forward_respawn =
      air_start.empty() ? std::string() : create_airfield_planes(air_start, planes, "0");
  placed.defences = rear.defences + forward.defences;
  return placed;
}

std::string create_airfield_planes(std::string_view spawn_group, const std::vector<std::string>& plane_ids,
                                   std::string_view start_code) {
  // Each search depends on the one before, so the single test of close covers a missing keyword, a
  // missing opening brace and an unclosed list.
  const auto keyword = spawn_group.find("Planes");
  const auto open = keyword == not_found ? not_found : spawn_group.find('{', keyword);
  const auto close = open == not_found ? not_found : closing_brace(spawn_group, open + 1);
  if (close == not_found) {
    throw GenerationError("spawn group " + quoted(find_substr(spawn_group, "Name = \"", "\"")) +
                          " has no \"Planes\" list in braces");
  }
  const auto line_start = spawn_group.rfind('\n', keyword);
  // If the keyword stands on the first line there is no line break before it, and the indent is
  // taken from the start of the text.
  const auto indent_start = line_start == not_found ? 0 : line_start + 1;
  const std::string_view indent = spawn_group.substr(indent_start, keyword - indent_start);

  // The keyword gets no indent here because the text kept in front of it already ends with that
  // indent. An empty id list leaves an empty pair of braces.
  std::string list = "Planes\n" + std::string(indent) + "{\n";
  for (const std::string& id : plane_ids) append_spawn_plane(list, indent, id, start_code);
  list += std::string(indent) + "}\n";

  // Skips the brace and one character of line end, since the new list brings its own. If the brace
  // is the last of 100 characters, close + 2 is 101 and is held at 100; append would throw on a
  // position past the end.
  const auto end = std::min(close + 2, spawn_group.size());
  std::string result;
  result.reserve(spawn_group.size() + list.size());
  result.append(spawn_group, 0, keyword);
  result += list;
  result.append(spawn_group, end);
  return result;
}

std::string take_bomber_group(const Templates& templates, const SideSettings& side) {
  return templates.group(bomber_group_name(side));
}

std::string move_bomber_to_start(const Templates& templates, const SideSettings& side, std::string group) {
  const std::string group_name = bomber_group_name(side);
  const std::string helpers = require_group(templates.helpers(), "helpers_AI", group_label(templates.helpers()));
  Position start = get_coords(helpers, "bombers_" + side.name() + "_1", "group " + quoted("helpers_AI"));
  // The helper point gives the place and heading, but its own height is replaced.
  start.y = 1000;
  require_waypoint(group, "wp_0", group_name);
  const Position first = get_coords(group, "wp_0");
  // The shift is the difference of the two points: from a wp_0 height of 300 to 1000 the whole
  // group rises by 700, so the waypoints keep their distances to each other. The turn is then made
  // about the new start.
  return move_group(group, start - first, start);
}

// Works through the objectives in order. Each pass overwrites wp_2 to wp_5 and target_distance, so
// the returned route describes the last objective, while the group text keeps the numbered
// waypoints of all of them.
BomberRoute lay_dogfight_route(RandomSource& random, const SideSettings& side, const PlacedObjectives& objectives,
                               const AttackProfile& attack, const Spawns& spawns, std::string group) {
  const std::string group_name = bomber_group_name(side);
  // These three occur once per group; the numbered waypoints are checked in the loop, for just the
  // objectives the side has.
  for (const std::string_view name : {"wp_0", "wp_1", "wp_5"}) require_waypoint(group, name, group_name);
  const int count = static_cast<int>(objectives.types.size());
  // At least one pass is needed because wp_2 to wp_5 get their poses in the loop, and groups is
  // indexed by the same slot as types.
  if (count < 1 || count > max_objectives || objectives.groups.size() < objectives.types.size()) {
    throw GenerationError("the route of group " + quoted(group_name) +
                          " needs 1 to 3 placed objectives, the side has " + std::to_string(count));
  }

  const Position wp_0 = get_coords(group, "wp_0");
  Position wp_2, wp_3, wp_4, wp_5;
  double target_distance = 0;
  for (int number = 1; number <= count; ++number) {
    const auto slot = static_cast<std::size_t>(number - 1);
    // Exactly one of the two attack switches is on: AttackGTargets with an area of 4000 for
    // objectives with ground units, AttackGround with 500 for the others.
    const bool ground_targets = objectives.types[slot].traits().ground_units;
    const std::string ground = field_text("AttackGround", !ground_targets);
    const std::string targets = field_text("AttackGTargets", ground_targets);
    const std::string area = field_text("AttackArea", ground_targets ? 4000 : 500);

    const std::string& objective = objectives.groups[slot];
    if (objective.find("primary_objective") == not_found) {
      throw GenerationError("point \"primary_objective\" not found in objective " + std::to_string(number) +
                            " of side " + quoted(side.name()));
    }
    wp_3 = get_coords(objective, "primary_objective");
    // The attack altitude counts from the objective's own height: 1500 over a point at 200 gives
    // 1700.
    wp_3.y += attack.altitude;

    // Appended rather than "_" + text, which GCC 12 misreads as an overlapping copy.
    std::string suffix = "_";
    suffix += std::to_string(number);
    const std::string strike_point = "wp_3" + suffix;
    for (const std::string& name : {"wp_2" + suffix, strike_point, "wp_4" + suffix}) {
      require_waypoint(group, name, group_name);
    }
    const std::string where = "group " + quoted(group_name);
    // The search starts at this strike point's name, so the strike settings of earlier objectives
    // stay as they are. The searched texts are the values the template is expected to hold.
    group = replace_field_after(group, strike_point, "AttackGround = 0", ground, where);
    group = replace_field_after(group, strike_point, "AttackGTargets = 0", targets, where);
    group = replace_field_after(group, strike_point, "AttackArea = 500", area, where);

    // The leg runs from wp_0 for each objective, not from the objective before it. Its length is
    // taken before it is normalised.
    Position leg = wp_3 - wp_0;
    target_distance = leg.mag();
    leg = leg.norm();
    // One draw serves both points: the opposite signs below put wp_2 and wp_4 on different sides
    // of the line to the target.
    const int turn_side = random.choice(std::vector<int>{1, -1}, "turn sides");
    // For a target 40000 away the tenth adds 4000, so the distance falls between 7000 and 10000.
    // Departure is drawn separately from the same range.
    const double approach = random.between(3000, 6000) + 0.1 * target_distance;
    const double departure = random.between(3000, 6000) + 0.1 * target_distance;
    // Subtracting from wp_3 puts both points short of the target, on the side facing wp_0.
    wp_2 = wp_3 - stretched(turned(flat(leg), -turn_side * random.between(30, 45)), approach);
    wp_4 = wp_3 - stretched(turned(flat(leg), turn_side * random.between(15, 35)), departure);
    wp_5 = wp_0 + stretched(Position(leg.x, (wp_3.y - wp_0.y) / 2, leg.z), 3000);

    group = set_coords(group, wp_2, "wp_2" + suffix);
    group = set_coords(group, wp_3, strike_point);
    group = set_coords(group, wp_4, "wp_4" + suffix);
  }

  require_object(spawns.rear, "Rear Airfield", "Blue_spawn_" + side.name());
  const Position rear = get_coords(spawns.rear, "Rear Airfield");
  // Copying wp_0 first keeps its height, so the bomber crosses the rear airfield at its starting
  // height and not at that of the airfield object.
  Position wp_1 = wp_0;
  wp_1.x = rear.x;
  wp_1.z = rear.z;

  group = set_coords(group, wp_0, "wp_0");
  group = set_coords(group, wp_1, "wp_1");
  group = set_coords(group, wp_5, "wp_5");
  SideRoute route{{wp_0, wp_1, wp_2, wp_3, wp_4, wp_5}, target_distance, std::nullopt};
  // Replaces the code throughout the group, so each plane written with 2 is changed, not just the
  // first.
  group = replace_all(group, "StartInAir = 2;", "StartInAir = 0;");
  // Comes after the waypoints are written because it needs the finished route.
  group = set_detection_trigger(random, side, route, std::move(group));
  return {std::move(route), std::move(group)};
}

DogfightStart start_dogfight(const StageServices& services, const SidePassInputs& inputs, const SideChoices& choices,
                             std::string_view defence_pool, std::string logic) {
  const SideSettings& side = choices.settings;
  PlacedSpawns placed = make_spawns(inputs.frame, inputs.templates, side, choices.aircraft, choices.airfield_suffix,
                                    defence_pool);
  // A reference into placed: the spawns are moved out only in the return, after lay_dogfight_route
  // has read the rear one.
  Spawns& spawns = placed.spawns;
  // A missing bomber group stops the run before the airfield line, a missing escort after it.
  std::string bomber = take_bomber_group(inputs.templates, side);
  print_airfield_line(services.console, side, choices.airfield_suffix);
  // Takes over the bomber text, which comes back as flights.lead and is edited there from now on.
  FormedFlights formed = form_flights(services, inputs, choices, std::move(bomber), std::move(logic));
  FlightGroups flights = std::move(formed.flights);
  flights.lead = move_bomber_to_start(inputs.templates, side, std::move(flights.lead));
  BomberRoute laid = lay_dogfight_route(services.random, side, choices.objectives, choices.attack, spawns,
                                        std::move(flights.lead));
  // Moves out only the group text; laid.route is still needed for the return.
  flights.lead = std::move(laid.bomber_group);
  flights = finish_flights(inputs.frame, side, choices.aircraft, formed.sizes, std::move(flights));
  return {StartedFlights{formed.sizes, std::move(flights), std::move(spawns), std::move(laid.route), {}},
          std::move(placed.defences), std::move(formed.logic)};
}

}  // namespace missiongen

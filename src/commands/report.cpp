/*
 * Builds the JSON report of a run from the values it left. mission_report sets up the outer
 * object, and all_choices fills the list of choices through Choices, calling add_side_pass for one
 * side after the other. Placed groups are held as mission text, so placed_groups and
 * first_plane_id read their names, places and plane ids back out of it. Keys and entries stay in
 * the order they are added, so moving a call moves its entry in the report.
 */
#include "commands/report.h"

#include <array>
#include <cstdio>

#include "commands/mission_contents.h"
#include "data/weather.h"
#include "mission_text/block.h"

namespace missiongen {
namespace {

using Json = nlohmann::ordered_json;

// Sixteen digits with leading zeros and the closing null fill the 17 characters: 255 gives
// 00000000000000ff.
std::string hex(std::uint64_t value) {
  std::array<char, 17> text{};
  std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(value));
  return text.data();
}

// Positions in metres to the millimetre, as the mission text holds them.
double metres(double value) { return static_cast<double>(static_cast<long long>(value * 1000.0)) / 1000.0; }

Json point(const Position& position) {
  // The cast in metres cuts towards zero and does not round: 12.3456 becomes 12.345 and -12.3456
  // becomes -12.345.
  return Json{{"x", metres(position.x)}, {"y", metres(position.y)}, {"z", metres(position.z)}};
}

Json groups_json(const std::vector<PlacedGroup>& groups) {
  Json list = Json::array();
  for (const PlacedGroup& group : groups) {
    // A default Json is null, so a group without a centre still has its "at" key.
    list.push_back(Json{{"name", group.name}, {"at", group.centre ? point(*group.centre) : Json()}});
  }
  return list;
}

// The choices, appended in the order the run made them.
class Choices {
 public:
  // Entries added without a side belong to the mission as a whole; the overload below records the
  // side as well.
  void add(std::string_view name, Json value) { list_.push_back(Json{{"choice", name}, {"value", std::move(value)}}); }
  void add(std::string_view side, std::string_view name, Json value) {
    list_.push_back(Json{{"choice", name}, {"side", side}, {"value", std::move(value)}});
  }
  // Moves the list out, so it is to be called once, after the last add.
  Json take() { return std::move(list_); }

 private:
  Json list_ = Json::array();
};

Json objectives_json(const PlacedObjectives& objectives) {
  Json list = Json::array();
  // types and groups are read in parallel; the shorter one ends the loop, so neither is read past
  // its end.
  for (std::size_t i = 0; i < objectives.types.size() && i < objectives.groups.size(); ++i) {
    const std::string& placed = objectives.groups[i];
    const auto groups = placed_groups(placed);
    // Only the first group in an objective's text is reported. Text without a top-level group
    // gives null for both the group and its place.
    Json objective{{"type", objectives.types[i].name()}, {"group", groups.empty() ? Json() : Json(groups[0].name)}};
    objective["at"] = groups.empty() || !groups[0].centre ? Json() : point(*groups[0].centre);
    list.push_back(std::move(objective));
  }
  return list;
}

Json ai_flights_json(const AiFlights& ai_flights) {
  Json flights = Json::array();
  // The group texts are views into ai_flights.patrols, which outlives the loop.
  for (const PlacedGroup& group : placed_groups(ai_flights.patrols)) {
    flights.push_back(Json{{"name", group.name}, {"plane", first_plane_id(group.text)}});
  }
  return Json{{"size_set", ai_flights.size_set}, {"flights", std::move(flights)}};
}

void add_side_pass(Choices& choices, const RunChoices& run, Side which) {
  const SidePlan& side = run.sides[index_of(which)];
  const StartedFlights& started = side.started;
  const std::string_view name = side.name();
  const bool dogfight = run.frame.dogfight();
  choices.add(name, "country", code_text(side.country));
  choices.add(name, "objectives", objectives_json(side.objectives));
  choices.add(name, "payload", name_of(side.attack.payload));
  choices.add(name, "ai_flights", ai_flights_json(side.ai_flights));
  // These keys name flights, not sides: blue_flight is the lead and red_flight the escort,
  // whichever side this is.
  Json aircraft{{"blue_flight", side.aircraft.lead.name()}, {"red_flight", side.aircraft.escort.name()}};
  if (dogfight && side.aircraft.ai_bomber) aircraft["ai_bomber"] = side.aircraft.ai_bomber->name();
  choices.add(name, "aircraft", std::move(aircraft));
  choices.add(name, "airfield", side.airfield_suffix);
  if (dogfight) {
    Json spawns = Json::array();
    // Makes one flat list: the rear groups, then the forward ones, then the forward respawns. A
    // text without groups adds nothing.
    for (const std::string* spawn : {&started.spawns.rear, &started.spawns.forward, &started.spawns.forward_respawn}) {
      for (Json& group : groups_json(placed_groups(*spawn))) spawns.push_back(std::move(group));
    }
    choices.add(name, "spawns", std::move(spawns));
  }
  choices.add(name, "start", start_type_names[static_cast<std::size_t>(side.settings.plane_start())]);
  choices.add(name, "flight_sizes", Json{{"blue_flight", started.sizes.lead}, {"red_flight", started.sizes.escort}});
  Json route = Json::array();
  for (const Position& waypoint : started.route.wp) route.push_back(point(waypoint));
  choices.add(name, "route", std::move(route));
  Json transports = Json::array();
  // This text is not split by side, so the prefix of each group's name picks out the ones that
  // belong here.
  for (const PlacedGroup& group : placed_groups(run.pieces.mission_transports)) {
    if (group.name.starts_with("transport_" + side.name() + "_")) transports.push_back(group.name);
  }
  choices.add(name, "transports", std::move(transports));
}

// The check's counts of the written mission; null when the check could not count.
Json counts_json(const std::optional<MissionSummary>& summary) {
  // Null and not zeros, which keeps a mission that was not counted apart from an empty one.
  if (!summary) return Json();
  return Json{{"planes", summary->planes},
              {"vehicles", summary->vehicles},
              {"ships", summary->ships},
              {"static_blocks", summary->static_blocks},
              {"logic_blocks", summary->logic_blocks},
              {"icons", summary->icons}};
}

Json all_choices(const RunChoices& run) {
  const OptionsResult& options = run.options;
  Choices choices;
  choices.add("date", run.frame.date.text);
  choices.add("period", run.frame.period);
  choices.add("season", name_of(options.season));
  choices.add("time", options.time_of_day);
  choices.add("weather", Json{{"clouds", options.cloud_desc},
                              {"cloud_type", cloud_number(options.cloud_type)},
                              {"cloud_level", options.cloud_level},
                              {"temperature", options.temperature},
                              {"wind_speed", options.wind_speed},
                              {"wind_from", wind_from_degrees(options.wind_dir)}});
  choices.add("smoke", groups_json(placed_groups(run.pieces.mission_smoke)));
  choices.add("defences", groups_json(placed_groups(run.pieces.placed_defences)));
  for (const SidePlan& side : run.sides) {
    choices.add(side.name(), "scenario",
                Json{{"scenario", scenario_number(side.settings.scenario())}, {"drawn", side.settings.random_config()}});
  }
  choices.add("side_order", Json::array({name_of(run.order.first), name_of(run.order.second)}));
  // Follows run.order, unlike the loops before and after it, so the passes are listed in the order
  // the run took the sides.
  for (const Side side : {run.order.first, run.order.second}) add_side_pass(choices, run, side);
  for (const Side side : both_sides) {
    const std::string& lone_fighter = run.lone_fighters[index_of(side)];
    // A side without a lone fighter gets no entry at all, not a null one.
    if (lone_fighter.empty()) continue;
    choices.add(name_of(side), "lone_fighter", first_plane_id(lone_fighter));
  }
  return choices.take();
}

}  // namespace

nlohmann::ordered_json mission_report(const RunResult& result, const RunFacts& facts) {
  const RunSettings& settings = result.choices.frame.settings;
  Json inputs = Json::object();
  for (std::size_t i = 0; i < input_file_count; ++i) {
    const auto file = static_cast<InputFile>(i);
    const auto digest = facts.inputs->of(file);
    // This is the full digest, where the mission code holds only ten bits folded from it. An input
    // the run did not read is null here, though the code hashes it as empty text.
    inputs[std::string(input_file_key(file))] = digest ? Json(hex(*digest)) : Json();
  }
  // bears_the_marks in stale_files.cpp knows a report by "code" as its first key and "inputs" as
  // an object at the top level, so a change to either must be matched there.
  return Json{
      {"code", facts.code},
      {"seed", facts.seed},
      {"version", facts.version},
      {"inputs", std::move(inputs)},
      {"mission", Json{{"name", settings.mission_name},
                       {"map", settings.mission_map},
                       {"game_type", name_of(settings.game_type)},
                       {"theatre", result.choices.frame.theatre_name},
                       {"mission_file", result.mission_file.generic_string()},
                       {"labels_file", result.labels_file.generic_string()},
                       {"mission_bytes", result.mission_bytes},
                       {"labels_bytes", result.labels_bytes}}},
      {"choices", all_choices(result.choices)},
      {"counts", counts_json(result.summary)},
      {"seconds", facts.seconds},
  };
}

std::filesystem::path report_file(const RunResult& result) {
  // The ending is joined on as text, so a dot in the mission name survives: raid.2 gives
  // raid.2.report.json.
  return result.mission_file.parent_path() / (result.choices.frame.settings.mission_name + ".report.json");
}

}  // namespace missiongen

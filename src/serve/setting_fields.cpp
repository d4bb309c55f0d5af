/*
 * Builds the page's form as JSON from a settings document. page_fields walks the document's
 * entries once and joins each entry's text with its label and help, the reason it is unread if it
 * has one, and its allowed values. Two helpers are made from the parsed settings before the walk:
 * Choices works out the allowed values and ReadKeys the reasons, so a field can depend on keys
 * written after it. Groups are tied together by their titles alone: a title given to a field but
 * missing from the order list would drop that field from the output.
 */
#include "serve/setting_fields.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "compose/choices.h"
#include "compose/options_stage.h"
#include "data/countries.h"
#include "data/maps.h"
#include "data/planes.h"
#include "data/scenarios.h"
#include "serve/setting_help.h"

namespace missiongen {
namespace {

using nlohmann::json;

template <typename Names>
json names_of(const Names& names) {
  // Starts as an array, not null, because a null result tells page_fields that the key takes free
  // values.
  json list = json::array();
  for (const auto& name : names) list.push_back(std::string(name));
  return list;
}

// The map of that exact name, or null.
const MapRecord* known_map(std::string_view name) {
  // An empty or unknown name falls through to null, so callers test the pointer before they read
  // the map's letters or scenarios.
  for (const MapRecord& map : known_maps()) {
    if (map.name == name) return &map;
  }
  return nullptr;
}

// The name shown for a plane id. An id that PLANES does not hold gives an empty view, which the
// caller takes as the sign to leave the type out.
std::string_view display_name(std::string_view plane_id) {
  for (const PlaneRecord& plane : PLANES) {
    if (plane.id == plane_id) return plane.display_name;
  }
  return {};
}

// What the fields of one settings file choose from.
class Choices {
 public:
  // Keeps a reference to `settings`, which must outlive this object. A missing map becomes "",
  // which leaves the map-dependent lists with their fixed entries; a missing historical counts as
  // on. The comparison is exact, so "true" counts as off.
  explicit Choices(const Settings& settings) : settings_(settings) {
    map_ = settings.find_text(mission_section, "map").value_or("");
    historical_ = settings.find_text(mission_section, "historical").value_or("True") == "True";
  }

  // The allowed values of `key` in MISSION (null for free values), with their meanings
  // where a number stands for something.
  [[nodiscard]] json of(const std::string& key, json& labels) const {
    // Offers a known map only when the file has a section for it, since the theatre, targets and
    // aircraft below are read from that section.
    if (key == "map") {
      json maps = json::array();
      for (const MapRecord& map : known_maps()) {
        if (settings_.has_section(map.name)) maps.push_back(std::string(map.name));
      }
      return maps;
    }
    if (key == "game_type") return names_of(game_type_names);
    if (key == "period") {
      // X comes first and is skipped in the map's own letters, so letters X, A, B give X, A, B
      // with no second X. Without a known map, X is the sole choice.
      json letters = json::array({"X"});
      if (const MapRecord* map = known_map(map_)) {
        for (const auto letter : map->period_letters) {
          if (letter != "X") letters.push_back(std::string(letter));
        }
      }
      return letters;
    }
    if (key == "side") {
      // Labels match the choices by position: the second label, "allied only", explains "1".
      // Adding or reordering a value means changing both lists.
      labels = {"both sides flown by people", "allied only", "axis only"};
      return {"0", "1", "2"};
    }
    if (key == "player_slot") return names_of(player_slot_names);
    if (key == "enemy_objective_visible") return {"False", "True"};
    if (key == "historical" || key == "ai_flights" || key == "fw_respawn" || key == "mission_rain" ||
        key == "aircraft_by_date") {
      return {"True", "False"};
    }
    if (key == "weather") {
      labels = {"random weather", "the four keys below"};
      return {"0", "1"};
    }
    if (key == "mission_time") return names_of(mission_time_names());
    if (key == "mission_wind") return names_of(choice_names(MISSION_WIND));
    if (key == "mission_cloud") return names_of(choice_names(MISSION_CLOUD));

    // What is left are per-side keys, split at the last underscore because the kinds hold
    // underscores too: "ai_bomber_type_axis" gives kind "ai_bomber_type" and side "axis". A key
    // with no underscore, or with another ending, takes free values.
    const auto side_at = key.rfind('_');
    if (side_at == std::string::npos) return nullptr;
    const std::string side = key.substr(side_at + 1);
    if (side != "allied" && side != "axis") return nullptr;
    const std::string kind = key.substr(0, side_at);
    if (kind == "scenario") {
      // The same shape as the period: "0" first, then the map's other numbers as text, because
      // setting values are compared and shown as text.
      json numbers = json::array({"0"});
      if (const MapRecord* map = known_map(map_)) {
        for (const int number : map->scenarios) {
          if (number != 0) numbers.push_back(std::to_string(number));
        }
      }
      // Labels are made from the finished list, so they stay in step with it whatever the map
      // adds.
      for (const auto& number : numbers) labels.push_back(std::string(scenario_name(number.get<std::string>())));
      return numbers;
    }
    if (kind == "country") {
      json countries = json::array();
      // The theatre comes from the chosen map's section, and a country must match both it and the
      // side. With no theatre the test stops before the optional is read, and the result is an
      // empty array, which still marks the field as a closed set.
      const auto theatre = settings_.find_text(map_, "theatre");
      for (const CountryRow& row : COUNTRIES) {
        if (row.side == side && theatre && theatre_named(*theatre) == row.theatre) countries.push_back(std::string(row.country_name));
      }
      return countries;
    }
    if (kind == "plane_start") return names_of(start_type_names);
    if (kind == "plane_altitude") return names_of(altitude_names);
    if (kind == "aaa_gunners") return names_of(gunner_names);
    if (kind == "intercept_chance") return names_of(chance_names);
    if (kind == "start_location") return names_of(start_location_names);
    if (kind == "fighter_skill") return names_of(skill_names);
    if (kind == "mission_target") {
      json targets = json::array({std::string(any_target)});
      // A list that does not read offers no choices besides any target.
      const auto list = settings_.find_text_list(map_, "targets_aircraft");
      if (list) {
        for (const std::string& target : *list) targets.push_back(target);
      }
      return targets;
    }
    // A type setting is named for its role and its list for the aircraft, so aircraft_kind
    // translates first; an empty answer means the kind is no type setting.
    if (const std::string_view list = aircraft_kind(kind); !list.empty()) {
      json types = json::array({"Any"});
      // The map's lists when the run is historical, the Custom section's otherwise.
      const std::string_view section = historical_ || !settings_.has_section(custom_section)
                                           ? std::string_view(map_)
                                           : custom_section;
      // For "escort_type_allied" the key read is "fighters_allied". If the list cannot be had,
      // "Any" remains as the one choice.
      const auto ids = settings_.find_aircraft_list(section, std::string(list) + "_" + side);
      if (ids) {
        for (const std::string& id : *ids) {
          if (const auto name = display_name(id); !name.empty()) types.push_back(std::string(name));
        }
      }
      return types;
    }
    // Null means free values; "fighter_count_allied", for example, passes every test above and
    // ends here.
    return nullptr;
  }

 private:
  // The aircraft list a type setting names a plane of.
  static std::string_view aircraft_kind(std::string_view kind) {
    // Two roles can share one list: patrol and fighter aircraft both come from the fighters, and
    // both bomber settings from the bombers.
    if (kind == "escort_type" || kind == "fighter_type") return "fighters";
    if (kind == "attacker_type") return "attackers";
    if (kind == "transport_type") return "transports";
    if (kind == "bomber_type" || kind == "ai_bomber_type") return "bombers";
    return {};
  }

  const Settings& settings_;
  std::string map_;
  bool historical_ = true;
};

// Why a key does nothing with the other values as they stand (empty when it is read):
// the page greys such a field out and says why.
class ReadKeys {
 public:
  // Copies the values it needs, so it keeps no tie to `settings`. A missing key reads as "", which
  // equals none of the values that grey out the weather or a scenario's keys.
  explicit ReadKeys(const Settings& settings) {
    const auto text = [&](std::string_view key) {
      return settings.find_text(mission_section, key).value_or("");
    };
    game_type_ = text("game_type");
    weather_ = text("weather");
    cloud_ = text("mission_cloud");
    historical_ = text("historical") == "True";
    ai_flights_ = text("ai_flights") == "True";
    scenario_allied_ = text("scenario_allied");
    scenario_axis_ = text("scenario_axis");
  }

  // Gives the first reason that applies, so the order of the tests decides the wording. `key` must
  // be in lower case, as page_fields passes it; `section` is compared as written.
  [[nodiscard]] std::string unread(std::string_view section, std::string_view key) const {
    if (section == custom_section) {
      if (game_type_ != "dogfight") return "Read only in a dogfight with historical off.";
      if (historical_) return "Not read: historical is on, so the dogfight offers the map's aircraft.";
      return {};
    }
    if (section != mission_section) return {};
    if (key == "mission_time" || key == "mission_wind" || key == "mission_cloud" || key == "mission_rain") {
      // The random draw is tested before the sky: with weather at 0 the rain setting is unread
      // whatever the clouds are, and that is the reason to show.
      if (weather_ == "0") return "Not read: weather = 0 draws the time and weather at random.";
      if (key == "mission_rain" && cloud_ != "overcast") return "Read only under an overcast sky.";
      return {};
    }
    if (key == "historical" || key == "fw_respawn") {
      return game_type_ == "dogfight" ? "" : "Read only in a dogfight.";
    }
    if (key == "player_slot") return game_type_ == "single" ? "" : "Read only in a single mission.";
    const std::string_view side = key.ends_with("_allied") ? "allied" : key.ends_with("_axis") ? "axis" : "";
    if (side.empty()) return {};
    // Drops the side and its underscore: "bomber_count_axis" has 17 characters, less 4 and 1
    // leaves the 12 of "bomber_count".
    const std::string_view kind = key.substr(0, key.size() - side.size() - 1);
    if (kind == "ai_bomber_type" && game_type_ != "dogfight") return "Read only in a dogfight.";
    if (kind == "intercept_chance" && !ai_flights_) return "Read only with AI patrols on.";
    // Each side is judged by its own scenario, so the same kind can be active for one side and
    // grey for the other.
    const std::string& scenario = side == "allied" ? scenario_allied_ : scenario_axis_;
    // The keys a side reads only when its scenario is set, each for some scenarios.
    struct ScenarioKey {
      std::string_view kind;
      std::string_view scenarios;  // the scenario digits that read it
      std::string_view reason;
    };
    // One row for each kind. With scenario 1, "bomber_count" is unread because "235" lacks a 1;
    // with 3 it is read. The two fighter rows list every digit from 1 to 5 and have no reason, so
    // they matter just for the random scenario 0.
    static constexpr std::array scenario_keys{
        ScenarioKey{"escort_type", "1", "Read only for a patrol (scenario 1)."},
        ScenarioKey{"escort_count", "1", "Read only for a patrol (scenario 1)."},
        ScenarioKey{"attacker_type", "3", "Read only for an attack (scenario 3)."},
        ScenarioKey{"transport_type", "5", "Read only for a transport (scenario 5)."},
        ScenarioKey{"bomber_type", "24", "Read only for a bombing (scenario 2 or 4)."},
        ScenarioKey{"ai_bomber_count", "4", "Read only for a dogfight bombing (scenario 4)."},
        ScenarioKey{"bomber_count", "235", "Read only for a bombing, an attack or a transport (scenario 2, 3 or 5)."},
        ScenarioKey{"mission_target", "2345", "Not read for a patrol (scenario 1)."},
        ScenarioKey{"fighter_type", "12345", ""},
        ScenarioKey{"fighter_skill", "12345", ""},
    };
    for (const ScenarioKey& row : scenario_keys) {
      if (row.kind != kind) continue;
      // Tested before the digits, since no row lists 0 and the row's own reason would otherwise be
      // shown. A scenario that is empty or longer than one character is not judged, and the field
      // stays active.
      if (scenario == "0") return "Not read: the side's scenario is drawn at random (0).";
      if (scenario.size() == 1 && row.scenarios.find(scenario[0]) == std::string_view::npos) return std::string(row.reason);
    }
    return {};
  }

 private:
  std::string game_type_, weather_, cloud_, scenario_allied_, scenario_axis_;
  bool historical_ = true;
  bool ai_flights_ = true;
};

// The values the page shows in a box of several lines: aircraft lists and JSON.
bool is_list_key(std::string_view section, std::string_view key) {
  // The prefixes are plural, "fighters_" and not "fighter_", so they match the aircraft lists and
  // not the type settings.
  if (section == mission_section || section == default_section) return false;
  for (const std::string_view prefix : {"fighters_", "bombers_", "attackers_", "transports_"}) {
    if (key.starts_with(prefix)) return true;
  }
  return key == "lines" || key == "targets_aircraft";
}

// The group a MISSION key belongs to, as a player thinks of them.
std::string mission_group(std::string_view key) {
  // The titles returned here must be spelled as in the order list of page_fields.
  for (const std::string_view weather_key : {"weather", "mission_time", "mission_wind", "mission_cloud", "mission_rain"}) {
    if (key == weather_key) return "Weather";
  }
  if (key.ends_with("_allied")) return "Allied side";
  if (key.ends_with("_axis")) return "Axis side";
  return "Mission";
}

// The underscore after "count" asks for a side to follow: "fighter_count_axis" matches,
// "fighter_count" alone does not.
bool is_number_key(std::string_view key) { return key.find("_count_") != std::string_view::npos; }

}  // namespace

json page_fields(const SettingsDocument& document, const Settings& settings) {
  const Choices choices(settings);
  const ReadKeys read_keys(settings);
  // The game folder and files first: nothing runs until il2_path is right.
  std::vector<std::string> order{"Game and files", "Mission", "Weather", "Allied side", "Axis side"};
  // The map sorts by title, so it serves for lookup only; the order of the page is kept in
  // `order`.
  std::map<std::string, json> groups;
  for (const DocumentEntry& entry : document.entries()) {
    json field{{"section", entry.section}, {"key", entry.key}, {"value", document.text(entry)}};
    // Help, reasons and list keys are looked up in lower case, while the field keeps the key as
    // the file writes it.
    const std::string key = ascii_lowered(entry.key);
    const SettingHelp words = setting_help(entry.section, key);
    if (!words.label.empty()) {
      field["label"] = std::string(words.label);
      field["help"] = std::string(words.help);
    }
    if (const std::string unread = read_keys.unread(entry.section, key); !unread.empty()) field["inactive"] = unread;
    if (is_list_key(entry.section, key)) field["list"] = true;
    std::string group;
    if (entry.section == mission_section) {
      group = mission_group(entry.key);
      json labels = json::array();
      json allowed = choices.of(entry.key, labels);
      // An empty array is not null and is still sent as choices; leaving "choices" out is what
      // marks a free value.
      if (!allowed.is_null()) field["choices"] = std::move(allowed);
      if (!labels.empty()) field["labels"] = std::move(labels);
      if (is_number_key(entry.key)) field["number"] = true;
    } else if (entry.section == default_section) {
      group = "Game and files";
      if (entry.key == "create_msbin" || entry.key == "no_mission") field["choices"] = {"0", "1"};
    } else {
      // The brackets keep a section that happens to be called "Weather" apart from the fixed group
      // of that title.
      group = "[" + entry.section + "]";
      // A section joins the order when first met, so further sections follow the fixed groups in
      // the order of the file, each once.
      if (std::find(order.begin(), order.end(), group) == order.end()) order.push_back(group);
    }
    if (field["value"].get<std::string>().find('\n') != std::string::npos) field["multiline"] = true;
    json& fields = groups[group];
    // A new title starts as null. It must become an array before the insert below, which throws on
    // a null value.
    if (fields.is_null()) fields = json::array();
    // il2_path heads the page, wherever the file writes it.
    if (entry.section == default_section && key == "il2_path") {
      fields.insert(fields.begin(), std::move(field));
    } else {
      fields.push_back(std::move(field));
    }
  }
  json out = json::array();
  // Fixed groups with no entry in the file are left out. Titles are unique in `order`, so the
  // fields of a group can be moved out.
  for (const std::string& title : order) {
    if (groups.contains(title)) out.push_back({{"title", title}, {"fields", std::move(groups[title])}});
  }
  return out;
}

}  // namespace missiongen

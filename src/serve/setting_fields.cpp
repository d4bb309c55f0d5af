/*
 * Builds the settings page's form as JSON: titled groups in display order, holding the fields the
 * settings file writes. page_fields() walks the document's entries once, puts them into groups and
 * asks Choices for the allowed values of MISSION keys. Choices reads the map and the historical
 * flag up front, because the lists of periods, scenarios, countries, targets and aircraft depend
 * on them. Where such a dependent value is refused by the settings reader, the list shrinks to its
 * fixed entries and the form is still built.
 */
#include "serve/setting_fields.h"

#include <optional>

#include "base/generation_error.h"
#include "compose/choices.h"
#include "compose/options_stage.h"
#include "data/countries.h"
#include "data/maps.h"
#include "data/planes.h"
#include "data/scenarios.h"
#include "settings/settings_text.h"

namespace missiongen {
namespace {

using nlohmann::json;

template <typename Names>
json names_of(const Names& names) {
  json list = json::array();
  for (const auto& name : names) list.push_back(std::string(name));
  return list;
}

// A value the settings reader may refuse; the choices that depend on it are then left out.
template <typename Read>
auto attempt(Read read) -> std::optional<decltype(read())> {
  // Only a GenerationError counts as a refusal; other exceptions pass through to the caller of
  // page_fields().
  try {
    return read();
  } catch (const GenerationError&) {
    return std::nullopt;
  }
}

// An id that is not in PLANES gives an empty name, which of() takes as the sign to leave the plane
// out.
std::string_view display_name(std::string_view plane_id) {
  for (const PlaneRecord& plane : PLANES) {
    if (plane.id == plane_id) return plane.display_name;
  }
  return {};
}

// What the fields of one settings file choose from.
class Choices {
 public:
  explicit Choices(const Settings& settings) : settings_(settings) {
    // A refused map leaves map_ empty and a refused flag counts as historical, so the constructor
    // gets through settings that are partly unusable.
    map_ = attempt([&] { return settings.text(mission_section, "map"); }).value_or("");
    historical_ = attempt([&] { return settings.loose_flag(mission_section, "historical"); }).value_or(true);
  }

  // The allowed values of `key` in MISSION (null for free values), with their meanings
  // where a number stands for something.
  [[nodiscard]] json of(const std::string& key, json& labels) const {
    if (key == "map") {
      json maps = json::array();
      for (const MapRecord& map : known_maps()) {
        // Maps without a section are not offered, because the theatre, the targets and the
        // historical aircraft lists are read from the section named after the map.
        if (settings_.has_section(map.name)) maps.push_back(std::string(map.name));
      }
      return maps;
    }
    if (key == "game_type") return names_of(game_type_names);
    if (key == "period") {
      // "X" is put first and skipped in the loop, so it appears once: letters A, X, B give X, A,
      // B. If the map's record is refused, "X" alone remains.
      json letters = json::array({"X"});
      if (const auto map = attempt([&] { return &map_record(map_); })) {
        for (const auto letter : (*map)->period_letters) {
          if (letter != "X") letters.push_back(std::string(letter));
        }
      }
      return letters;
    }
    if (key == "side") {
      // Labels match the choices by position: the first describes "0", the second "1" and so on.
      // Both lists must change together.
      labels = {"both sides flown by people", "allied only", "axis only"};
      return {"0", "1", "2"};
    }
    if (key == "player_slot") return names_of(player_slot_names);
    if (key == "enemy_objective_visible") return {"False", "True"};
    if (key == "historical" || key == "ai_flights" || key == "fw_respawn" || key == "mission_rain") {
      return {"True", "False"};
    }
    if (key == "weather") {
      labels = {"random weather", "the four keys below"};
      return {"0", "1"};
    }
    if (key == "mission_time") return names_of(mission_time_names());
    if (key == "mission_wind") return names_of(choice_names(MISSION_WIND));
    if (key == "mission_cloud") return names_of(choice_names(MISSION_CLOUD));

    // The remaining closed sets belong to keys that end in a side. Splitting at the last
    // underscore keeps the ones inside the kind: "ai_bomber_type_axis" gives "ai_bomber_type" and
    // "axis".
    const auto side_at = key.rfind('_');
    if (side_at == std::string::npos) return nullptr;
    const std::string side = key.substr(side_at + 1);
    if (side != "allied" && side != "axis") return nullptr;
    const std::string kind = key.substr(0, side_at);
    if (kind == "scenario") {
      // "0" is offered even when the map does not list it, and is skipped below to avoid a
      // duplicate: scenarios 0, 3, 5 give "0", "3", "5".
      json numbers = json::array({"0"});
      if (const auto map = attempt([&] { return &map_record(map_); })) {
        for (const int number : (*map)->scenarios) {
          if (number != 0) numbers.push_back(std::to_string(number));
        }
      }
      // Runs over the finished list, so "0" gets its label too and the positions agree.
      for (const auto& number : numbers) labels.push_back(std::string(scenario_name(number.get<std::string>())));
      return numbers;
    }
    if (kind == "country") {
      json countries = json::array();
      // If the theatre is refused, no row matches and the result is an empty list. That differs
      // from null, which would mark the field as free.
      const auto theatre = attempt([&] { return settings_.text(map_, "theatre"); });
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
      // The entry for any target comes first and stays as the single choice when the map's list is
      // refused.
      json targets = json::array({std::string(any_target)});
      const auto list = attempt([&] { return settings_.text_list(map_, "targets_aircraft", "target types", "a target type"); });
      if (list) {
        for (const std::string& target : *list) targets.push_back(target);
      }
      return targets;
    }
    if (const std::string_view list = aircraft_kind(kind); !list.empty()) {
      json types = json::array({"Any"});
      // The map's lists when the run is historical, the Custom section's otherwise.
      const std::string_view section = historical_ || !settings_.has_section(custom_section)
                                           ? std::string_view(map_)
                                           : custom_section;
      // The key is built from the list and the side: "escort_type_allied" reads "fighters_allied",
      // and "ai_bomber_type_axis" reads "bombers_axis".
      const auto ids = attempt([&] { return settings_.aircraft_list(section, std::string(list) + "_" + side); });
      if (ids) {
        // The settings list plane ids, but the choices are display names.
        for (const std::string& id : *ids) {
          if (const auto name = display_name(id); !name.empty()) types.push_back(std::string(name));
        }
      }
      return types;
    }
    // Null tells page_fields() to write no "choices", which leaves the field open to free values.
    return nullptr;
  }

 private:
  // The aircraft list a type setting names a plane of.
  static std::string_view aircraft_kind(std::string_view kind) {
    if (kind == "escort_type" || kind == "fighter_type") return "fighters";
    if (kind == "attacker_type") return "attackers";
    if (kind == "transport_type") return "transports";
    if (kind == "bomber_type" || kind == "ai_bomber_type") return "bombers";
    return {};
  }

  // Held by reference, so the Settings must outlive this object; page_fields() keeps its Choices
  // local for the length of one call.
  const Settings& settings_;
  std::string map_;
  bool historical_ = true;
};

// The group a MISSION key belongs to, as a player thinks of them.
std::string mission_group(std::string_view key) {
  for (const std::string_view weather_key : {"weather", "mission_time", "mission_wind", "mission_cloud", "mission_rain"}) {
    if (key == weather_key) return "Weather";
  }
  if (key.ends_with("_allied")) return "Allied side";
  if (key.ends_with("_axis")) return "Axis side";
  return "Mission";
}

// The underscore after "count" is part of the test: a key needs something behind it, such as a
// side, to be marked as a number.
bool is_number_key(std::string_view key) { return key.find("_count_") != std::string_view::npos; }

}  // namespace

json page_fields(const SettingsDocument& document, const Settings& settings) {
  const Choices choices(settings);
  // Fixes the order of the known groups; further sections are appended when they are first met, so
  // they follow in file order.
  std::vector<std::string> order{"Mission", "Weather", "Allied side", "Axis side", "Files"};
  std::map<std::string, json> groups;
  for (const DocumentEntry& entry : document.entries()) {
    // The value comes from the document and not from `settings`, so the page shows what the file
    // says even where the reader would refuse it.
    json field{{"section", entry.section}, {"key", entry.key}, {"value", decode_settings_text(document.value(entry))}};
    std::string group;
    if (entry.section == mission_section) {
      group = mission_group(entry.key);
      json labels = json::array();
      json allowed = choices.of(entry.key, labels);
      if (!allowed.is_null()) field["choices"] = std::move(allowed);
      if (!labels.empty()) field["labels"] = std::move(labels);
      if (is_number_key(entry.key)) field["number"] = true;
    } else if (entry.section == default_section) {
      group = "Files";
      if (entry.key == "create_msbin" || entry.key == "no_mission") field["choices"] = {"0", "1"};
    } else {
      group = "[" + entry.section + "]";
      // A title may stand in `order` only once, because the output loop moves a group's fields out
      // when it reaches the title.
      if (std::find(order.begin(), order.end(), group) == order.end()) order.push_back(group);
    }
    if (field["value"].get<std::string>().find('\n') != std::string::npos) field["multiline"] = true;
    // A new group starts as a null JSON value, which push_back() turns into an array.
    groups[group].push_back(std::move(field));
  }
  json out = json::array();
  for (const std::string& title : order) {
    // Groups that received no field are left out of the form.
    if (groups.contains(title)) out.push_back({{"title", title}, {"fields", std::move(groups[title])}});
  }
  return out;
}

}  // namespace missiongen

/*
 * Looks for MISSION values that the run accepts but that probably do not do what was meant, and
 * describes each as a SettingsWarning. value_warnings finds the map first, as periods, scenarios
 * and target types are all judged against it; without a known map it checks nothing.
 * check_scenarios passes the scenario numbers it accepted to check_targets, which uses them to
 * tell whose target matters. Warnings go into one list in the order period, scenarios, targets,
 * with allied before axis in the last two.
 */
#include "settings/value_warnings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/choice.h"
#include "base/text.h"
#include "data/maps.h"
#include "data/scenarios.h"

namespace missiongen {
namespace {

// The position here is also the index into the scenarios array that check_scenarios fills and
// check_targets reads, so both must walk the sides in this order.
constexpr std::array<std::string_view, 2> sides{"allied", "axis"};
constexpr std::string_view any_target_text = "any target";

// The value, or none when it is absent or does not read: the run itself reports that.
std::optional<std::string> value_of(const Settings& settings, std::string_view section, std::string_view key) {
  return settings.find_text(section, key);
}

std::optional<long long> integer_of(const Settings& settings, std::string_view key) {
  return settings.find_integer(mission_section, key);
}

std::string label(std::string_view key) {
  return "setting " + quoted(key) + " in section [" + std::string(mission_section) + "]";
}

// A template because it is given vectors of string_view (periods) as well as of string (targets).
// An empty list gives an empty text.
template <typename Texts>
std::string quoted_list(const Texts& texts) {
  std::string list;
  for (const auto& text : texts) list += (list.empty() ? "" : ", ") + quoted(text);
  return list;
}

std::string scenario_list(const MapRecord& map) {
  std::string list;
  for (const int number : map.scenarios) {
    list += (list.empty() ? "" : ", ") + std::to_string(number) + " " +
            std::string(scenario_name(std::to_string(number)));
  }
  return list;
}

void add(std::vector<SettingsWarning>& warnings, std::string_view key, std::string message) {
  warnings.push_back({std::string(mission_section), std::string(key), std::move(message)});
}

// Silent when the period is absent or the map offers it. Otherwise the map's own letters are
// collected without by_mission_date, because the message names that choice separately.
void check_period(const Settings& settings, const MapRecord& map, std::vector<SettingsWarning>& warnings) {
  const auto period = value_of(settings, mission_section, "period");
  if (!period || map_offers_period(map, *period)) return;
  std::vector<std::string_view> letters;
  for (const std::string_view letter : map.period_letters) {
    if (letter != by_mission_date) letters.push_back(letter);
  }
  // A copy, so that by_mission_date can join the candidates for the case hint without appearing
  // among the map's letters in the message.
  std::vector<std::string_view> accepted = letters;
  accepted.push_back(by_mission_date);
  add(warnings, "period",
      label("period") + ": " + quoted(*period) + " is not a period of " + std::string(map.name) + " (" +
          quoted_list(letters) + ") nor \"X\" (by the mission's date); the run takes the period of the date" +
          case_hint(*period, accepted));
}

// Returns the sides' scenarios as configured (0 for a side drawn at random or not read).
std::array<long long, 2> check_scenarios(const Settings& settings, const MapRecord& map, bool dogfight,
                                         std::vector<SettingsWarning>& warnings) {
  // Starts as zeros, so a side skipped by the continue below stays 0 and check_targets passes over
  // it.
  std::array<long long, 2> scenarios{};
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const std::string key = "scenario_" + std::string(sides[i]);
    const auto scenario = integer_of(settings, key);
    // Past this line the number is 1 to 5, so the cast to int below loses nothing.
    if (!scenario || *scenario < 1 || *scenario > 5) continue;  // 0 draws; others stop the run
    // Stored before the checks: a scenario that earns a warning is still the one the run takes,
    // and its target still needs checking.
    scenarios[i] = *scenario;
    const std::string takes = "; " + std::string(map.name) + " offers " + scenario_list(map) +
                              (dogfight ? ", and 4 Bombing by an AI bomber in the dogfight game type" : "");
    // 4 is never looked up in the map's list: in a dogfight it passes without a warning, in
    // another game type it gets this message. A 5 goes to the second branch and is reported only
    // if the map does not list it.
    if (*scenario == 4 && !dogfight) {
      add(warnings, key,
          label(key) + ": 4 is the bombing by an AI bomber of the dogfight game type; in another game type no route "
                       "is laid for the side's flight" + takes);
    } else if (*scenario != 4 &&
               std::find(map.scenarios.begin(), map.scenarios.end(), static_cast<int>(*scenario)) ==
                   map.scenarios.end()) {
      add(warnings, key,
          label(key) + ": " + std::to_string(*scenario) + " (" +
              std::string(scenario_name(std::to_string(*scenario))) + ") is not a scenario of " +
              std::string(map.name) + ", whose template may lack its groups" + takes);
    }
  }
  return scenarios;
}

void check_targets(const Settings& settings, const MapRecord& map, const std::array<long long, 2>& scenarios,
                   std::vector<SettingsWarning>& warnings) {
  const auto read = settings.find_text_list(map.name, "targets_aircraft");
  // Without a readable list there is nothing to compare a target with, so no warning is given.
  if (!read) return;
  const std::vector<std::string>& targets = *read;
  // With scenarios {2, 0} only mission_target_allied is looked at; with {1, 4} only
  // mission_target_axis.
  for (std::size_t i = 0; i < sides.size(); ++i) {
    // Read only for a configured side that does not patrol.
    if (scenarios[i] == 0 || scenarios[i] == 1) continue;
    const std::string key = "mission_target_" + std::string(sides[i]);
    const auto target = value_of(settings, mission_section, key);
    // The comparison is exact, so a target that differs from a listed one only in case is reported
    // too, and case_hint gets the full list of accepted texts.
    if (!target || *target == any_target_text || std::find(targets.begin(), targets.end(), *target) != targets.end()) {
      continue;
    }
    std::vector<std::string_view> accepted(targets.begin(), targets.end());
    accepted.push_back(any_target_text);
    add(warnings, key,
        label(key) + ": " + quoted(*target) + " is not a target type of the list targets_aircraft in section [" +
            std::string(map.name) + "] (" + quoted_list(targets) + ") nor \"any target\"; the run looks for the "
            "template group " + quoted("Objectives_" + *target) + " all the same" + case_hint(*target, accepted));
  }
}

}  // namespace

std::vector<SettingsWarning> value_warnings(const Settings& settings) {
  std::vector<SettingsWarning> warnings;
  if (!settings.has_section(mission_section)) return warnings;
  const auto map_name = value_of(settings, mission_section, "map");
  // The conditional keeps find_map from being called without a name; an absent and an unknown map
  // both end as null and skip the checks.
  if (const MapRecord* map = map_name ? find_map(*map_name) : nullptr) {
    check_period(settings, *map, warnings);
    // An absent game_type compares unequal to the text, so it counts as no dogfight.
    const bool dogfight = value_of(settings, mission_section, "game_type") == "dogfight";
    const auto scenarios = check_scenarios(settings, *map, dogfight, warnings);
    // Periods and scenarios come from the map's record, but the target list stands in the settings
    // file's section for that map, which may be absent.
    if (settings.has_section(map->name)) check_targets(settings, *map, scenarios, warnings);
  }
  return warnings;
}

}  // namespace missiongen

#include "settings/settings_warnings.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <string_view>

#include "base/nearest_name.h"
#include "base/text.h"
#include "data/maps.h"
#include "settings/value_warnings.h"

namespace missiongen {
namespace {

constexpr std::array<std::string_view, 2> sides{"allied", "axis"};

// What each section is read for. Per-side keys are written as their prefix ("country_")
// and stand for the "_allied" and "_axis" keys.
constexpr std::string_view default_keys[] = {"il2_path", "create_msbin", "no_mission", "mission_name",
                                             "template_path"};
constexpr std::string_view mission_keys[] = {
    "map", "game_type", "date", "period", "weather", "mission_time", "mission_wind", "mission_cloud",
    "mission_rain", "enemy_objective_visible", "player_slot", "historical", "ai_flights", "fw_respawn", "side",
    "aircraft_by_date"};
constexpr std::string_view mission_side_keys[] = {
    "scenario_",      "country_",        "plane_start_",     "plane_altitude_", "aaa_gunners_",
    "mission_target_", "intercept_chance_", "escort_type_",   "attacker_type_",  "transport_type_",
    "bomber_type_",   "fighter_type_",   "ai_bomber_type_",  "start_location_", "fighter_skill_",
    "fighter_count_", "escort_count_",   "ai_bomber_count_", "bomber_count_",   "blue_skin_",
    "red_skin_"};
// A map's section may also set the date and the countries for that map alone.
constexpr std::string_view map_keys[] = {"template", "theatre", "lines", "targets_aircraft", "date"};
constexpr std::string_view map_side_keys[] = {"country_"};
constexpr std::string_view aircraft_list_keys[] = {"fighters_", "bombers_", "attackers_", "transports_"};
// Switches on exactly when "True"; everything else is off.
// "aircraft_by_date" may be absent: it is then off.
constexpr std::string_view loose_switches[] = {"historical", "ai_flights", "fw_respawn", "mission_rain",
                                               "aircraft_by_date"};

// The side name is appended as it stands, so each prefix must bring its own underscore.
void add_side_keys(std::set<std::string>& keys, std::span<const std::string_view> prefixes) {
  for (const std::string_view prefix : prefixes) {
    for (const std::string_view side : sides) keys.insert(std::string(prefix) + std::string(side));
  }
}

std::set<std::string> keys_of(std::span<const std::string_view> keys) { return {keys.begin(), keys.end()}; }

std::set<std::string> mission_section_keys() {
  std::set<std::string> keys = keys_of(mission_keys);
  add_side_keys(keys, mission_side_keys);
  return keys;
}

std::set<std::string> map_section_keys() {
  std::set<std::string> keys = keys_of(map_keys);
  add_side_keys(keys, aircraft_list_keys);
  add_side_keys(keys, map_side_keys);
  return keys;
}

std::set<std::string> custom_section_keys() {
  std::set<std::string> keys;
  add_side_keys(keys, aircraft_list_keys);
  return keys;
}

// The keys `section` is read for; DEFAULT's keys are seen from every section, so there
// any key that some section is read for is one the run may take.
std::set<std::string> known_keys(std::string_view section) {
  if (section == mission_section) return mission_section_keys();
  if (section == custom_section) return custom_section_keys();
  // Any other name is taken for a map's section; settings_warnings() has already dropped the
  // sections that no run opens.
  if (section != default_section) return map_section_keys();
  std::set<std::string> keys = keys_of(default_keys);
  keys.merge(mission_section_keys());
  // Custom's keys need no merge of their own: they are the aircraft list keys, which a map section
  // has too.
  keys.merge(map_section_keys());
  return keys;
}

// The names of the settings that percent references ("%(name)s") point to, in lower case.
std::set<std::string> referenced_keys(const Settings& settings) {
  std::set<std::string> names;
  for (const Settings::WrittenKey& written : settings.written_keys()) {
    const std::string_view value = written.value;
    for (auto at = value.find("%("); at != std::string_view::npos; at = value.find("%(", at + 2)) {
      if (at > 0 && value[at - 1] == '%') continue;  // "%%(" is a percent sign and a parenthesis
      const auto close = value.find(')', at + 2);
      if (close == std::string_view::npos) break;
      names.insert(ascii_lowered(value.substr(at + 2, close - at - 2)));
    }
  }
  return names;
}

// The candidate closest to `name` (one that differs only in case first); the first in
// order among equally close ones.
template <typename Names>
std::string nearest(std::string_view name, const Names& candidates) {
  const std::vector<std::string_view> names(candidates.begin(), candidates.end());
  return nearest_name(name, names).value_or(std::string());
}

// The sections a run may open: DEFAULT, MISSION, Custom and the known maps.
std::vector<std::string> readable_sections() {
  std::vector<std::string> names{std::string(default_section), std::string(mission_section),
                                 std::string(custom_section)};
  for (const MapRecord& map : known_maps()) names.emplace_back(map.name);
  return names;
}

}  // namespace

std::vector<SettingsWarning> settings_warnings(const Settings& settings) {
  std::vector<SettingsWarning> warnings;
  const std::vector<std::string> sections = readable_sections();
  const std::set<std::string> referenced = referenced_keys(settings);
  for (const std::string_view section : settings.section_names()) {
    if (std::find(sections.begin(), sections.end(), section) != sections.end()) continue;
    warnings.push_back({std::string(section), {},
                        "section [" + std::string(section) + "] is read by no part of the program; did you mean [" +
                            nearest(section, sections) + "]?"});
  }
  std::string last_section;
  std::set<std::string> known;
  for (const Settings::WrittenKey& written : settings.written_keys()) {
    if (std::find(sections.begin(), sections.end(), written.section) == sections.end()) continue;
    if (written.section != last_section) {
      last_section = written.section;
      known = known_keys(written.section);
    }
    if (known.contains(std::string(written.key)) || referenced.contains(std::string(written.key))) continue;
    warnings.push_back({std::string(written.section), std::string(written.key),
                        "setting " + quoted(written.key) + " in section [" + std::string(written.section) +
                            "] is read by no part of the program; did you mean " + nearest(written.key, known) +
                            "?"});
  }
  if (!settings.has_section(mission_section)) return warnings;
  for (const std::string_view key : loose_switches) {
    // An absent or unreadable switch stops the run when it is read.
    const auto read = settings.find_text(mission_section, key);
    if (!read || *read == "True" || *read == "False") continue;
    const std::string& value = *read;
    warnings.push_back({std::string(mission_section), std::string(key),
                        "setting " + quoted(key) + " in section [" + std::string(mission_section) + "]: " +
                            quoted(value) + " is neither True nor False; the run reads it as False (off)"});
  }
  for (SettingsWarning& warning : value_warnings(settings)) warnings.push_back(std::move(warning));
  return warnings;
}

void print_settings_warnings(const std::vector<SettingsWarning>& warnings, std::ostream& console) {
  for (const SettingsWarning& warning : warnings) console << "Warning: " << warning.message << '\n';
}

}  // namespace missiongen

/*
 * Picks the section that supplies a mission key afresh on each lookup, then has Settings resolve
 * the value there, percent references included.
 */
#include "settings/mission_section.h"

#include <algorithm>
#include <array>
#include <string>

namespace missiongen {
namespace {

// The keys a map's section may set for that map alone.
constexpr std::array<std::string_view, 3> map_keys{"date", "country_allied", "country_axis"};

bool is_map_key(std::string_view key) {
  for (const std::string_view name : map_keys) {
    if (name.size() == key.size() &&
        std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
          // Only the caller's letter is lowered, so map_keys must stay lower case: "Date" matches
          // "date".
          return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
        })) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string section_of_mission_key(const Settings& settings, std::string_view key) {
  // A map name seen only through DEFAULT does not count here.
  if (is_map_key(key) && settings.writes(mission_section, "map")) {
    const std::string map = settings.text(mission_section, "map");
    // False also when the map has no section, so the key falls back instead of stopping the run.
    if (settings.writes(map, key)) return map;
  }
  return std::string(mission_section);
}

std::string mission_key_text(const Settings& settings, std::string_view key) {
  return settings.text(section_of_mission_key(settings, key), key);
}

}  // namespace missiongen

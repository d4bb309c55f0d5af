#pragma once

#include "compose/mission_keys.h"
#include "settings/settings.h"

namespace missiongen {

// The section a mission key is read from: the map's own section where it writes one of
// the keys a map may set for itself (`date`, `country_allied`, `country_axis`), else
// MISSION. Only keys written in the map's section count: a DEFAULT value seen through
// it never wins over MISSION.
[[nodiscard]] std::string section_of_mission_key(const Settings& settings, std::string_view key);

// The value of a mission key, read from the section section_of_mission_key names.
[[nodiscard]] std::string mission_key_text(const Settings& settings, std::string_view key);

// The stages' view of the settings: the keys of the MISSION section, read lazily, the
// keys a map may set for itself from the map's section where it writes them.
// REQUIRES: `settings` outlives this object.
class MissionSection final : public MissionKeys {
 public:
  explicit MissionSection(const Settings& settings) : settings_(settings) {}
  [[nodiscard]] std::string text(std::string_view key) const override { return mission_key_text(settings_, key); }
  [[nodiscard]] std::size_t choice(std::string_view key, const std::vector<std::string_view>& accepted) const override {
    return settings_.choice(mission_section, key, accepted);
  }
  [[nodiscard]] long long integer(std::string_view key) const override {
    return settings_.integer(mission_section, key);
  }

 private:
  const Settings& settings_;
};

}  // namespace missiongen

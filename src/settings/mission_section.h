#pragma once

#include "compose/mission_keys.h"
#include "settings/settings.h"

namespace missiongen {

// The stages' view of the settings: the keys of the MISSION section, read lazily.
// REQUIRES: `settings` outlives this object.
class MissionSection final : public MissionKeys {
 public:
  explicit MissionSection(const Settings& settings) : settings_(settings) {}
  [[nodiscard]] std::string text(std::string_view key) const override {
    return settings_.text(mission_section, key);
  }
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/map_facts.h"
#include "mission_model/mission_tree.h"

namespace missiongen {

// A value of the Options block (quotes removed) and its line; an empty value when absent.
struct OptionsValue {
  std::string_view value;
  std::size_t line = 0;
};

// What a mission's Options block says of its map: the landscape folder of HMap, Textures
// and Forests ("graphics\LANDSCAPE_Stalin_s\height.hini" gives "LANDSCAPE_Stalin_s"), the
// GuiMap, the SeasonPrefix and the Date.
struct MissionMapNames {
  const MissionBlock* options = nullptr;  // null when the mission has no Options block
  struct Landscape {
    std::string_view key;  // HMap, Textures or Forests
    OptionsValue name;
  };
  std::vector<Landscape> landscapes;  // in that order, those that name a folder
  OptionsValue guimap, season_prefix, date;

  [[nodiscard]] std::string_view landscape() const { return landscapes.empty() ? std::string_view() : landscapes[0].name.value; }
};

[[nodiscard]] MissionMapNames mission_map_names(const MissionTree& mission);

// The map the names point to (the landscape first, then the GuiMap), or nullptr when the
// facts do not cover it.
[[nodiscard]] const MapData* mission_map(const MissionMapNames& names);

// "15.8.1942" as 19420815, or nothing when the text is no date.
[[nodiscard]] std::optional<std::int32_t> mission_date(std::string_view date);

}  // namespace missiongen

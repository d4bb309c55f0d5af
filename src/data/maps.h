#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// What the generator knows of one map: the scenarios it offers (0 stands for a random
// choice) and its front-line period letters ("X" means "By mission date").
struct MapRecord {
  std::string_view name;
  std::vector<int> scenarios;
  std::vector<std::string_view> period_letters;
};

// Every map the generator knows, in table order.
[[nodiscard]] const std::vector<MapRecord>& known_maps();

// The map of that exact name; an unknown map stops the run.
[[nodiscard]] const MapRecord& map_record(std::string_view name);

// The scenario list as the console shows it: "[0, 1, 2, 3, 5]".
[[nodiscard]] std::string scenario_list_text(const MapRecord& map);

// Whether `letter` is one of the map's period letters ("X" always is).
[[nodiscard]] bool map_offers_period(const MapRecord& map, std::string_view letter);

}  // namespace missiongen

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

// A front-line period of a map: its letter, its label and the days it covers (as
// 19421101, both ends inclusive).
struct PeriodRange {
  std::string_view letter;
  std::string_view label;
  std::int32_t first;
  std::int32_t last;
};

// The period setting's value, offered by every map, that takes the period of the mission's
// date ("By mission date"); it has no days of its own.
inline constexpr std::string_view by_mission_date = "X";

// What the generator knows of one map: the scenarios it offers (0 stands for a random
// choice), its front-line period letters ("X" means "By mission date"), the days of each
// period and the battle the periods belong to.
struct MapRecord {
  std::string_view name;
  std::vector<int> scenarios;
  std::vector<std::string_view> period_letters;
  std::vector<PeriodRange> periods;  // every letter but "X", in letter order
  std::string_view battle;           // "the battle of Moscow"
};

// Every map the generator knows, in table order.
[[nodiscard]] const std::vector<MapRecord>& known_maps();

// The map of that exact name, or nothing for a name no map has.
[[nodiscard]] const MapRecord* find_map(std::string_view name);

// Why `name` names no map: "<name>" is not a map (known: ...).
[[nodiscard]] std::string unknown_map_message(std::string_view name);

// The map of that exact name; an unknown map stops the run.
[[nodiscard]] const MapRecord& map_record(std::string_view name);

// The scenario list as the console shows it: "[0, 1, 2, 3, 5]".
[[nodiscard]] std::string scenario_list_text(const MapRecord& map);

// Whether `letter` is one of the map's period letters ("X" always is).
[[nodiscard]] bool map_offers_period(const MapRecord& map, std::string_view letter);

// The period of that letter, or nothing ("X" has none).
[[nodiscard]] std::optional<PeriodRange> period_of(const MapRecord& map, std::string_view letter);

// Whether the day (as 19420915) lies inside any period of the map.
[[nodiscard]] bool inside_a_period(const MapRecord& map, std::int32_t day);

// The periods as the console shows them: "A 01.11.1941 to 28.02.1942, B ...".
[[nodiscard]] std::string period_ranges_text(const MapRecord& map);

// 19420915 as "15.09.1942" (read_mission_date reads it back).
[[nodiscard]] std::string date_text(std::int32_t day);

// The day `offset` days after `day` (as 19420915), across months and years.
[[nodiscard]] std::int32_t day_after(std::int32_t day, long offset);
// The number of days from `first` to `last`, both as 19420915.
[[nodiscard]] long days_between(std::int32_t first, std::int32_t last);

}  // namespace missiongen

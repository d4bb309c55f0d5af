#pragma once

#include <array>
#include <string_view>

namespace missiongen {

// A time of day on a 24-hour clock.
struct ClockTime {
  int hour;
  int minute;
};

// Sunrise and sunset of a month (1 to 12).
struct SunRow {
  int month;
  ClockTime sunrise;
  ClockTime sunset;
};

inline constexpr auto SUN = std::to_array<SunRow>({
    // month, sunrise, sunset
    {1, {8, 40}, {17, 8}},
    {2, {8, 22}, {17, 50}},
    {3, {7, 36}, {18, 34}},
    {4, {6, 33}, {19, 20}},
    {5, {5, 37}, {20, 4}},
    {6, {4, 59}, {20, 41}},
    {7, {4, 57}, {20, 54}},
    {8, {5, 28}, {20, 28}},
    {9, {6, 10}, {19, 43}},
    {10, {6, 51}, {18, 32}},
    {11, {7, 37}, {17, 34}},
    {12, {8, 21}, {17, 0}},
});

// A time-of-day name and the number of daylight brackets after sunrise it stands for.
struct MissionTimeRow {
  std::string_view name;
  int bracket;
};

inline constexpr auto MISSION_TIMES = std::to_array<MissionTimeRow>({
    // name, bracket number
    {"dawn", 0},
    {"early morning", 1},
    {"late morning", 2},
    {"noon", 3},
    {"early afternoon", 4},
    {"late afternoon", 5},
    {"dusk", 6},
    {"midnight", 7},
    {"dead of night", 8},
});

// The row of `month`; a month outside 1 to 12 stops the run.
[[nodiscard]] const SunRow& sun(int month);

// The bracket number of the time-of-day `name`; an unknown name stops the run.
[[nodiscard]] int mission_time_bracket(std::string_view name);

}  // namespace missiongen

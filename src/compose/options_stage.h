#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/random_source.h"
#include "compose/choices.h"
#include "data/mission_date.h"
#include "data/weather.h"

namespace missiongen {

// A weather setting's accepted value and the number it stands for.
struct WeatherChoice {
  std::string_view name;
  int value;
};

// mission_wind: wind speed in metres per second.
inline constexpr auto MISSION_WIND = std::to_array<WeatherChoice>({
    {"light", 2},
    {"moderate", 6},
    {"strong", 10},
});

// A mission_cloud value and the cloud type it stands for.
struct CloudChoice {
  std::string_view name;
  CloudType type;
};

inline constexpr auto MISSION_CLOUD = std::to_array<CloudChoice>({
    {"no clouds", CloudType::clear},
    {"few clouds", CloudType::few},
    {"medium clouds", CloudType::scattered},
    {"heavy clouds", CloudType::broken},
    {"overcast", CloudType::overcast},
});

// The names of `choices` in order, for checking a setting value against them.
[[nodiscard]] std::vector<std::string_view> choice_names(std::span<const WeatherChoice> choices);
[[nodiscard]] std::vector<std::string_view> choice_names(std::span<const CloudChoice> choices);

// The accepted mission_time values: the MISSION_TIMES names in order.
[[nodiscard]] std::vector<std::string_view> mission_time_names();

// The time of day, "HH:MM", of `time_period` (a MISSION_TIMES name) on the day `day` of
// the month `month`, both two-digit texts. Daylight is interpolated from this month's sun
// times towards the next month's and split into six brackets. "midnight" and "dead of
// night" have fixed times and skip the calendar check; any other name needs a day that
// exists in 1940. Texts that are not two digits, and days the calendar lacks, stop the
// run naming the date.
[[nodiscard]] std::string calculate_time(std::string_view month, std::string_view day, std::string_view time_period);

// Weather chosen in the settings, already read and checked by the caller.
struct ConfiguredWeather {
  std::string mission_time;  // a MISSION_TIMES name
  int wind_speed;            // a MISSION_WIND value
  CloudType cloud_type;
  bool rain;                 // mission_rain; only looked at for an overcast sky
};

// The edited Options block and the date, season and weather values later stages read.
struct OptionsResult {
  std::string mission_options;
  Season season;
  std::string time_of_day;  // "HH:MM"
  std::string cloud_desc;
  CloudType cloud_type;
  int cloud_level;
  int cloud_height;
  int temperature;  // degrees Celsius
  int wind_dir;     // degrees the wind blows towards, as WindLayers holds it
  int wind_speed;
  Precipitation precipitation;
  int precipitation_level;
};

// Cuts the first Options block out of the joined `mission_template` and writes into it
// the season's landscape for `map_name`, the text of `date`, the time of day, clouds,
// precipitation, temperature, wind and the MissionType of `game_type`. `configured` is
// nothing for random weather. Random draws come in a fixed order: time and random
// weather, cloud digit, precipitation level, cloud heights, temperature, wind direction.
// A missing Options block stops the run; a field the block lacks is left alone.
[[nodiscard]] OptionsResult compose_options(std::string_view mission_template, const MissionDate& date,
                                            std::string_view map_name, GameType game_type,
                                            const std::optional<ConfiguredWeather>& configured, RandomSource& random);

}  // namespace missiongen

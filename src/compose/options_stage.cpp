/*
 * Turns the Options block of a mission template into the finished block for one date, map and game
 * type, and returns the chosen weather with it. The block is cut out first, its summer landscape
 * names are swapped for the season's, and then time, clouds, wind, temperature and precipitation
 * are written over the template's values. Time, cloud type and wind speed come from the configured
 * weather or from a draw; the remaining values are drawn in both cases, within ranges that depend
 * on the cloud type. Times of day are worked out from a table of sunrise and sunset per month.
 */
#include "compose/options_stage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "data/daylight.h"
#include "data/substitutions.h"
#include "data/weather.h"
#include "mission_text/primitives.h"

namespace missiongen {
namespace {

using std::chrono::microseconds;

// The rows expect summer names and must be applied once: "LANDSCAPE_Kuban_s" is also the start of
// "LANDSCAPE_Kuban_sp", so a second pass would add another "p". Landscapes without a row keep the
// template's names in spring.
constexpr auto SPRING_TEXTURES = std::to_array<Substitution>({
    {"LANDSCAPE_Kuban_s", "LANDSCAPE_Kuban_sp"},
    {"kuban-summer", "kuban-spring"},
    {"LANDSCAPE_Rheinland_su", "LANDSCAPE_Rheinland_sp"},
    {"rheinland-summer", "rheinland-spring"},
});

// Moscow has no row here because its names are autumn ones to begin with, as the winter table
// shows.
constexpr auto AUTUMN_TEXTURES = std::to_array<Substitution>({
    {"LANDSCAPE_Stalin_s", "LANDSCAPE_Stalin_a"},
    {"stalingrad-summer-1942", "stalingrad-autumn-1942"},
    {"LANDSCAPE_Kuban_s", "LANDSCAPE_Kuban_a"},
    {"kuban-summer", "kuban-autumn"},
    {"LANDSCAPE_Rheinland_su", "LANDSCAPE_Rheinland_au"},
    {"rheinland-summer", "rheinland-autumn"},
});

// Kuban has no winter landscape: its winter uses the autumn one.
constexpr auto WINTER_TEXTURES = std::to_array<Substitution>({
    {"LANDSCAPE_Stalin_s", "LANDSCAPE_Stalin_w"},
    {"stalingrad-summer-1942", "stalingrad-1942"},
    {"LANDSCAPE_Kuban_s", "LANDSCAPE_Kuban_a"},
    {"kuban-summer", "kuban-autumn"},
    {"LANDSCAPE_Moscow_a", "LANDSCAPE_Moscow_w"},
    {"moscow-autumn", "moscow-winter"},
    {"LANDSCAPE_Rheinland_su", "LANDSCAPE_Rheinland_wi"},
    {"rheinland-summer", "rheinland-winter"},
});

// Daylight is split into as many brackets as MISSION_TIMES has names, less the two
// night names and "dawn" itself.
constexpr int DAYLIGHT_BRACKETS = static_cast<int>(MISSION_TIMES.size()) - 3;

bool one_of(std::string_view value, std::initializer_list<std::string_view> accepted) {
  for (std::string_view candidate : accepted) {
    if (value == candidate) return true;
  }
  return false;
}

std::string two_digits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

// The length is tested first, so both characters exist when they are read. "03" gives 3, while "3"
// and "+3" stop the run. The range is not checked here: "13" passes as a month and is left to the
// calendar check.
int two_digit_number(std::string_view text, std::string_view what, std::string_view date) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    throw GenerationError("date " + quoted(date) + ": " + std::string(what) + " " + quoted(text) +
                          " is not a two-digit number");
  }
  return (text[0] - '0') * 10 + (text[1] - '0');
}

microseconds since_midnight(ClockTime time) {
  return std::chrono::hours(time.hour) + std::chrono::minutes(time.minute);
}

// Nearest microsecond, ties to the even one.
microseconds divided(microseconds duration, long long divisor) {
  // Integer division cuts toward zero, so a negative remainder is first turned into a floored
  // quotient with a positive remainder; the rounding test then works for both signs. The divisor
  // must be positive. For example, 7 by 2 gives 3 remainder 1, a tie on an odd quotient, hence 4;
  // -7 by 2 becomes -4 remainder 1, a tie on an even quotient, and stays -4.
  long long quotient = duration.count() / divisor;
  long long remainder = duration.count() % divisor;
  if (remainder < 0) {
    remainder += divisor;
    --quotient;
  }
  if (2 * remainder > divisor || (2 * remainder == divisor && quotient % 2 != 0)) ++quotient;
  return microseconds(quotient);
}

// The time of day of `time_period` on day `day` of month `month`, a day of the calendar.
std::string daylight_time(int month, int day, std::string_view time_period) {
  // The two night names have fixed times and return before the sun table is read, so they work for
  // any month and day.
  if (time_period == "midnight") return "00:00";
  if (time_period == "dead of night") return "03:00";

  const SunRow& this_month = sun(month);
  // December runs on into January, as the table is read by month numbers 1 to 12.
  const SunRow& next_month = sun(month == 12 ? 1 : month + 1);
  // Day 31 lands exactly on the next month's times.
  const microseconds sunrise_step =
      divided(since_midnight(next_month.sunrise) - since_midnight(this_month.sunrise), 30);
  const microseconds sunset_step = divided(since_midnight(next_month.sunset) - since_midnight(this_month.sunset), 30);
  // Day 1 has the month's own time and each later day adds one step, which is negative when the
  // sun rises earlier next month. A sunrise of 06:00 followed by 05:00 gives steps of -2 minutes,
  // so day 16 has 05:30.
  const microseconds sunrise = since_midnight(this_month.sunrise) + (day - 1) * sunrise_step;
  const microseconds sunset = since_midnight(this_month.sunset) + (day - 1) * sunset_step;
  const microseconds bracket = divided(sunset - sunrise, DAYLIGHT_BRACKETS);

  // The named time lies a whole number of brackets after sunrise: with sunrise at 06:00 and
  // brackets of 90 minutes, bracket 2 is 09:00.
  const microseconds time = sunrise + bracket * mission_time_bracket(time_period);
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(time);
  // Both casts cut off instead of rounding, so 05:59:59 is written as 05:59.
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(time - hours);
  return two_digits(static_cast<int>(hours.count())) + ":" + two_digits(static_cast<int>(minutes.count()));
}

int hour_of(std::string_view time) { return static_cast<int>(parse_int(time.substr(0, 2), "hour of the time of day")); }

struct Weather {
  std::string time_of_day;
  CloudType cloud_type;
  int wind_speed;
};

Weather random_weather(const MissionDate& date, RandomSource& random) {
  // Repeated entries act as weights: of ten, clear and broken have two each, few and scattered
  // three each. Overcast is not among them, so drawn weather brings no precipitation.
  static const std::vector<CloudType> cloud_types = {
      CloudType::clear,     CloudType::clear,     CloudType::few,       CloudType::few,    CloudType::few,
      CloudType::scattered, CloudType::scattered, CloudType::scattered, CloudType::broken, CloudType::broken};
  const int dawn_hour = hour_of(daylight_time(date.month, date.day, "dawn"));
  const int dusk_hour = hour_of(daylight_time(date.month, date.day, "dusk"));
  Weather weather;
  // The last hour is the one before dusk, so that any minute drawn next still falls before the
  // dusk hour. Dawn at 05:40 and dusk at 19:10 allow times from 05:00 to 18:59.
  const int hour = random.between(dawn_hour, dusk_hour - 1);
  const int minute = random.between(0, 59);
  weather.time_of_day = two_digits(hour) + ":" + two_digits(minute);
  weather.cloud_type = random.choice(cloud_types, "cloud types");
  weather.wind_speed = random.between(0, 8);
  return weather;
}

Weather configured_weather(const MissionDate& date, const ConfiguredWeather& configured) {
  return {daylight_time(date.month, date.day, configured.mission_time), configured.cloud_type, configured.wind_speed};
}

// The replacements look for type 1, so the template has to carry that value; game types other than
// these two keep it.
std::string with_mission_type(std::string_view block, GameType game_type) {
  if (game_type == GameType::single) return replace_all(block, "MissionType = 1", "MissionType = 0");
  if (game_type == GameType::dogfight) return replace_all(block, "MissionType = 1", "MissionType = 2");
  return std::string(block);
}

}  // namespace

// The names keep the order of the rows, so a position found in the result is also the position in
// `choices`. The views point at names held elsewhere, which must outlive the result.
std::vector<std::string_view> choice_names(std::span<const WeatherChoice> choices) {
  std::vector<std::string_view> names;
  for (const WeatherChoice& choice : choices) names.push_back(choice.name);
  return names;
}

std::vector<std::string_view> choice_names(std::span<const CloudChoice> choices) {
  std::vector<std::string_view> names;
  for (const CloudChoice& choice : choices) names.push_back(choice.name);
  return names;
}

std::vector<std::string_view> mission_time_names() {
  std::vector<std::string_view> names;
  for (const MissionTimeRow& row : MISSION_TIMES) names.push_back(row.name);
  return names;
}

std::string calculate_time(std::string_view month, std::string_view day, std::string_view time_period) {
  const std::string date = std::string(day) + "." + std::string(month);
  const int month_number = two_digit_number(month, "month", date);
  const int day_number = two_digit_number(day, "day", date);
  // Night times do not depend on the date, so they skip the calendar check; the two-digit check
  // above still applies to them.
  const bool night = time_period == "midnight" || time_period == "dead of night";
  // The fixed year 1940 is a leap year, so 29.02 is accepted in the absence of a year, while 30.02
  // stops the run.
  const std::chrono::year_month_day calendar_date{std::chrono::year(1940),
                                                  std::chrono::month(static_cast<unsigned>(month_number)),
                                                  std::chrono::day(static_cast<unsigned>(day_number))};
  if (!night && !calendar_date.ok()) throw GenerationError("date " + quoted(date) + " is not a day of the calendar");
  return daylight_time(month_number, day_number, time_period);
}

OptionsResult compose_options(std::string_view mission_template, const MissionDate& date, std::string_view map_name,
                              GameType game_type, const std::optional<ConfiguredWeather>& configured,
                              RandomSource& random) {
  OptionsResult result;
  result.season = Season::summer;
  const int month = date.month;

  std::string block = require_block(mission_template, "Options", "the mission template");
  // June to August match none of the three month tests and keep the template's summer names.
  if (month >= 3 && month <= 5) block = apply_substitutions(std::move(block), SPRING_TEXTURES);
  if (month >= 9 && month <= 11) block = apply_substitutions(std::move(block), AUTUMN_TEXTURES);
  if (month == 12 || month == 1 || month == 2) {
    block = apply_substitutions(std::move(block), WINTER_TEXTURES);
    // Only these maps change to the winter season. Another map keeps Season::summer even in
    // December, which also decides its cloud folder and makes its precipitation rain instead of
    // snow.
    if (one_of(map_name, {"Stalingrad", "Moscow", "Rhineland"})) {
      result.season = Season::winter;
      block = replace_all(block, "SeasonPrefix = \"su\"", "SeasonPrefix = \"wi\"");
    }
  }
  block = replace_substr(block, "Date = ", ";", date.text);

  const Weather weather = configured ? configured_weather(date, *configured) : random_weather(date, random);
  result.time_of_day = weather.time_of_day;
  result.cloud_type = weather.cloud_type;
  result.wind_speed = weather.wind_speed;
  // One index serves both cloud tables, so their rows must follow the order of the cloud numbers.
  const auto cloud_index = static_cast<std::size_t>(cloud_number(result.cloud_type));
  result.cloud_desc = CLOUD_DESCRIPTIONS[cloud_index];

  const std::string cloud_config = std::string(name_of(result.season)) + "\\" +
                                   std::string(CLOUD_CONFIG_PREFIXES[cloud_index]) +
                                   std::to_string(random.between(0, 9));
  result.precipitation = Precipitation::none;
  result.precipitation_level = 0;
  // Precipitation needs configured weather with overcast clouds and the rain flag set. The level
  // is drawn only then, so a dry mission makes one draw fewer before the cloud levels.
  if (result.cloud_type == CloudType::overcast && configured && configured->rain) {
    result.precipitation = result.season == Season::winter ? Precipitation::snow : Precipitation::rain;
    result.precipitation_level = random.between(3, 8);
  }
  // Low clouds narrow the range of the level to 900 to 1600 but widen that of the height to 1500
  // to 2500.
  const bool low = low_clouds(result.cloud_type);
  result.cloud_level = random.between(900, low ? 1600 : 1800);
  result.cloud_height = random.between(1500, low ? 2500 : 2000);
  result.temperature = random.between(5, 15);
  result.wind_dir = random.between(90, 179);

  // The time is held as hours and minutes, and the seconds are added here: 05:30 becomes 05:30:0.
  block = replace_substr(block, "Time = ", ";", result.time_of_day + ":0");
  block = replace_substr(block, "CloudLevel = ", ";", std::to_string(result.cloud_level));
  block = replace_substr(block, "CloudHeight = ", ";", std::to_string(result.cloud_height));
  // The folder, prefix and digit go between the opening quote and "\sky.ini", both of which stay
  // in the block.
  block = replace_substr(block, "CloudConfig = \"", "\\sky.ini", cloud_config);
  block = replace_substr(block, "Temperature = ", ";", std::to_string(result.temperature));
  // The pattern must match the template's spacing exactly, and its leading 0 may be the last digit
  // of a longer number. With direction 120 and speed 5, a row "500 :     0 :     0;" becomes "500
  // :     120 :     5;", and each matching row gets the same wind.
  block =
      replace_all(block, "0 :     0 :     0;",
                  "0 :     " + std::to_string(result.wind_dir) + " :     " + std::to_string(result.wind_speed) + ";");
  block = replace_substr(block, "PrecType = ", ";", std::to_string(precipitation_number(result.precipitation)));
  block = replace_substr(block, "PrecLevel = ", ";", std::to_string(result.precipitation_level));
  result.mission_options = with_mission_type(block, game_type);
  return result;
}

}  // namespace missiongen

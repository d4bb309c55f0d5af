/*
 * Checks how the mission's "Options" block is filled in from the date, map, game type and weather.
 * `calculate_time` is tested on its own; the other stage tests give `compose_options` a small
 * template, either with configured weather or with `std::nullopt` for random weather, and compare
 * the returned values with the text it wrote. Drawn values are checked against ranges, so these
 * tests repeat over seeds where the spread matters. The template starts with values that differ
 * from most expected ones, which makes a field that was not written easy to see.
 */
#include "compose/options_stage.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <utility>
#include <set>

#include "base/generation_error.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

// The landscape and the GUI map are parameters because the season textures depend on them. All
// four wind layers start at zero, so a layer that was skipped can be found by its text.
std::string options_block(std::string_view landscape, std::string_view gui_map) {
  return testing::block(
      {.keyword = "Options",
       .at = std::nullopt,
       .fields = {"LCName = 0", "Time = 12:30:2", "Date = 19.11.1942",
                  "HMap = \"graphics\\" + std::string(landscape) + "\\height.hini\"",
                  "GuiMap = \"" + std::string(gui_map) + "\"", "SeasonPrefix = \"su\"", "MissionType = 1",
                  "CloudLevel = 500", "CloudHeight = 200", "PrecLevel = 2", "PrecType = 2",
                  "CloudConfig = \"summer\\00_clear_00\\sky.ini\"", "Temperature = -15"},
       .inner = "WindLayers\n{\n  0 :     0 :     0;\n  500 :     0 :     0;\n  1000 :     0 :     0;\n"
                "  5000 :     0 :     0;\n}\n"});
}

// Puts text before and after the block, so a result that begins with "Options" and ends after its
// brace shows that the block was cut out cleanly.
std::string mission_with(std::string_view block) {
  return "# Mission File Version = 1.0;\n\n" + std::string(block) + "Block\n{\n}\n";
}

const std::string STALINGRAD = mission_with(options_block("LANDSCAPE_Stalin_s", "stalingrad-summer-1942"));

// The mission date of `text`, read as the run reads it.
MissionDate on(const std::string& text) { return read_mission_date(text, "the test's date"); }

// Fixes the wind speed at 6 for the tests that don't look at wind. Rain is off unless asked for.
ConfiguredWeather configured(std::string mission_time, CloudType cloud_type, bool rain = false) {
  return {std::move(mission_time), 6, cloud_type, rain};
}

// The first two arguments are month and day, in that order. The first of January and the last of
// December give the same dawn and dusk, so the table has no jump at the turn of the year.
TEST(CalculateTime, InterpolatesDaylightWithinTheMonth) {
  struct Case {
    const char* month;
    const char* day;
    const char* period;
    const char* time;
  };
  // "midnight" and "dead of night" have fixed times and need no daylight, so they are accepted
  // with dates such as 31.04 or 30.02. The other periods are given real dates here, 29.02 among
  // them.
  for (const Case& c :
       {Case{"06", "15", "noon", "12:52"}, Case{"06", "15", "dawn", "04:58"}, Case{"06", "15", "dusk", "20:47"},
        // Three rounded brackets fall one microsecond short of 12:54.
        Case{"09", "06", "noon", "12:53"}, Case{"01", "01", "dawn", "08:40"}, Case{"01", "01", "dusk", "17:08"},
        Case{"12", "31", "dawn", "08:40"}, Case{"12", "31", "dusk", "17:08"}, Case{"02", "29", "noon", "13:05"},
        Case{"04", "31", "midnight", "00:00"}, Case{"13", "01", "dead of night", "03:00"},
        Case{"02", "30", "dead of night", "03:00"}}) {
    EXPECT_EQ(calculate_time(c.month, c.day, c.period), c.time) << c.day << "." << c.month << " " << c.period;
  }
}

// The messages print the date as day and month, the reverse of the argument order.
TEST(CalculateTime, DatesThatAreNotNumbersOrNotInTheCalendarStop) {
  EXPECT_EQ(error_of([] { (void)calculate_time("04", "31", "noon"); }), "date \"31.04\" is not a day of the calendar");
  EXPECT_EQ(error_of([] { (void)calculate_time("02", "30", "dawn"); }), "date \"30.02\" is not a day of the calendar");
  EXPECT_EQ(error_of([] { (void)calculate_time("13", "01", "dusk"); }), "date \"01.13\" is not a day of the calendar");
  EXPECT_EQ(error_of([] { (void)calculate_time("00", "10", "dusk"); }), "date \"10.00\" is not a day of the calendar");
  // The texts are read as numbers even when the time needs no date.
  EXPECT_EQ(error_of([] { (void)calculate_time("xx", "01", "midnight"); }),
            "date \"01.xx\": month \"xx\" is not a two-digit number");
  // The day "6." has two characters but is not a number. Joined with the separating dot and the
  // month, it gives the odd looking "6..09".
  EXPECT_EQ(error_of([] { (void)calculate_time("09", "6.", "noon"); }),
            "date \"6..09\": day \"6.\" is not a two-digit number");
  // The date is valid here, so the error can come only from the unknown time of day.
  EXPECT_EQ(error_of([] { (void)calculate_time("09", "06", "teatime"); }),
            "MISSION_TIMES has no time of day \"teatime\"");
}

// The landscape and map have up to four looks, but the season returned here is just summer or
// winter: spring and autumn textures go with "summer" and the prefix "su". The month alone doesn't
// decide it, as December is winter in Rhineland and still autumn on Kuban.
TEST(ComposeOptions, SeasonTexturesFollowTheMonthAndMap) {
  struct Case {
    const char* date;
    const char* map;
    const char* landscape;
    const char* gui_map;
    const char* new_landscape;
    const char* new_gui_map;
    const char* season;
  };
  for (const Case& c : {
           Case{"15.09.1942", "Stalingrad", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "LANDSCAPE_Stalin_a",
                "stalingrad-autumn-1942", "summer"},
           Case{"15.01.1943", "Stalingrad", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "LANDSCAPE_Stalin_w",
                "stalingrad-1942", "winter"},
           Case{"15.07.1942", "Stalingrad", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "LANDSCAPE_Stalin_s",
                "stalingrad-summer-1942", "summer"},
           Case{"15.04.1943", "Kuban", "LANDSCAPE_Kuban_s", "kuban-summer", "LANDSCAPE_Kuban_sp", "kuban-spring",
                "summer"},
           Case{"15.12.1943", "Kuban", "LANDSCAPE_Kuban_s", "kuban-summer", "LANDSCAPE_Kuban_a", "kuban-autumn",
                "summer"},
           Case{"15.01.1942", "Moscow", "LANDSCAPE_Moscow_a", "moscow-autumn", "LANDSCAPE_Moscow_w", "moscow-winter",
                "winter"},
           Case{"15.11.1941", "Moscow", "LANDSCAPE_Moscow_a", "moscow-autumn", "LANDSCAPE_Moscow_a", "moscow-autumn",
                "summer"},
           Case{"15.05.1945", "Rhineland", "LANDSCAPE_Rheinland_su", "rheinland-summer", "LANDSCAPE_Rheinland_sp",
                "rheinland-spring", "summer"},
           Case{"15.10.1944", "Rhineland", "LANDSCAPE_Rheinland_su", "rheinland-summer", "LANDSCAPE_Rheinland_au",
                "rheinland-autumn", "summer"},
           Case{"15.02.1945", "Rhineland", "LANDSCAPE_Rheinland_su", "rheinland-summer", "LANDSCAPE_Rheinland_wi",
                "rheinland-winter", "winter"},
       }) {
    // The seed doesn't matter for the textures; the fixed one keeps the run repeatable. Overcast
    // with rain is configured so that the same table also covers the kind of precipitation.
    RandomSource random(1);
    const OptionsResult result = compose_options(mission_with(options_block(c.landscape, c.gui_map)), on(c.date), c.map,
                                                 GameType::cooperative, configured("noon", CloudType::overcast, true), random);
    // The short prefix in the block and the folder name in "CloudConfig" are two forms of one
    // season and have to agree.
    const std::string prefix = std::string(c.season) == "winter" ? "wi" : "su";
    SCOPED_TRACE(std::string(c.map) + " " + c.date);
    EXPECT_NE(result.mission_options.find("HMap = \"graphics\\" + std::string(c.new_landscape) + "\\height.hini\";"),
              std::string::npos);
    EXPECT_NE(result.mission_options.find("GuiMap = \"" + std::string(c.new_gui_map) + "\";"), std::string::npos);
    EXPECT_NE(result.mission_options.find("SeasonPrefix = \"" + prefix + "\";"), std::string::npos);
    EXPECT_EQ(name_of(result.season), c.season);
    EXPECT_NE(result.mission_options.find("CloudConfig = \"" + std::string(c.season) + "\\04_Overcast_0"),
              std::string::npos);
    // Rain under overcast is snow only where the season turned to winter.
    EXPECT_EQ(result.precipitation, result.season == Season::winter ? Precipitation::snow : Precipitation::rain);
  }
}

// The one-digit number after `key` in `text`, or -1.
int digit_after(std::string_view text, std::string_view key) {
  // Looks at a single character, so for "03_Heavy_07" it returns 7. The length check comes before
  // the index, because the key may stand at the very end of the text.
  const auto at = text.find(key);
  if (at == std::string_view::npos || at + key.size() >= text.size()) return -1;
  const char digit = text[at + key.size()];
  return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

// Broken and overcast skies hang low: their base and thickness stay in one band.
void expect_low_cloud_band(const OptionsResult& result) {
  EXPECT_GE(result.cloud_level, 900);
  EXPECT_LE(result.cloud_level, 1600);
  EXPECT_GE(result.cloud_height, 1500);
  EXPECT_LE(result.cloud_height, 2500);
}

// Compares the entire block. The drawn values are checked against their ranges first and then put
// into the expected text, so the comparison covers the layout and the fixed fields.
TEST(ComposeOptions, ConfiguredWeatherIsWrittenInFixedFormats) {
  RandomSource random(42);
  const OptionsResult result = compose_options(STALINGRAD, on("15.06.1942"), "Stalingrad", GameType::cooperative,
                                               ConfiguredWeather{"noon", 10, CloudType::broken, true}, random);
  // Broken clouds hang low; the drawn values stay in their ranges.
  expect_low_cloud_band(result);
  EXPECT_GE(result.temperature, 5);
  EXPECT_LE(result.temperature, 15);
  EXPECT_GE(result.wind_dir, 90);
  EXPECT_LE(result.wind_dir, 179);
  // The cloud configuration's digit is drawn and not returned in the result, so it has to be read
  // from the text. The assertion stops the test when it is missing, before -1 could get into the
  // expected text.
  const int digit = digit_after(result.mission_options, "03_Heavy_0");
  ASSERT_GE(digit, 0);
  // All layers get the same direction and speed, so one string serves the four of them.
  const std::string wind = " :     " + std::to_string(result.wind_dir) + " :     10;\n";
  // The template's leftovers have to be gone: the seconds go from 2 to 0 and both precipitation
  // fields from 2 to 0. One blank line follows the block.
  EXPECT_EQ(result.mission_options,
            "Options\n{\n  LCName = 0;\n  Time = 12:52:0;\n  Date = 15.06.1942;\n"
            "  HMap = \"graphics\\LANDSCAPE_Stalin_s\\height.hini\";\n  GuiMap = \"stalingrad-summer-1942\";\n"
            "  SeasonPrefix = \"su\";\n  MissionType = 1;\n  CloudLevel = " +
                std::to_string(result.cloud_level) + ";\n  CloudHeight = " + std::to_string(result.cloud_height) +
                ";\n  PrecLevel = 0;\n  PrecType = 0;\n  CloudConfig = \"summer\\03_Heavy_0" + std::to_string(digit) +
                "\\sky.ini\";\n  Temperature = " + std::to_string(result.temperature) + ";\n  WindLayers\n  {\n    0" +
                wind + "    500" + wind + "    1000" + wind + "    5000" + wind + "  }\n}\n\n");
  EXPECT_EQ(result.time_of_day, "12:52");
  EXPECT_EQ(result.cloud_type, CloudType::broken);
  EXPECT_EQ(result.cloud_desc, "Broken");
  EXPECT_EQ(result.wind_speed, 10);
  EXPECT_EQ(result.precipitation, Precipitation::none);  // rain needs overcast
  EXPECT_EQ(result.precipitation_level, 0);
}

// Rain was configured, but the winter season turns it into snow.
TEST(ComposeOptions, OvercastWithRainInRhinelandWinterSnows) {
  const std::string rhineland = mission_with(options_block("LANDSCAPE_Rheinland_su", "rheinland-summer"));
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    RandomSource random(seed);
    const OptionsResult result =
        compose_options(rhineland, on("10.12.1944"), "Rhineland", GameType::cooperative, configured("dawn", CloudType::overcast, true), random);
    EXPECT_EQ(result.precipitation, Precipitation::snow);
    // The template already holds "PrecLevel = 2", so a level from 3 to 8 can't be a value left
    // over from it.
    EXPECT_GE(result.precipitation_level, 3);
    EXPECT_LE(result.precipitation_level, 8);
    expect_low_cloud_band(result);
    EXPECT_EQ(result.cloud_desc, "Overcast");
    EXPECT_NE(result.mission_options.find("PrecType = 2;\n"), std::string::npos);
    EXPECT_NE(result.mission_options.find("PrecLevel = " + std::to_string(result.precipitation_level) + ";\n"),
              std::string::npos);
  }
}

// No rain and no clouds is the plainest sky; the point here is the width of the number in the file
// name.
TEST(ComposeOptions, NoCloudsIsClearWithOneDigitConfig) {
  RandomSource random(3);
  const OptionsResult result =
      compose_options(STALINGRAD, on("01.08.1942"), "Stalingrad", GameType::cooperative, configured("late morning", CloudType::clear), random);
  EXPECT_EQ(result.cloud_desc, "Clear");
  const std::string name = "CloudConfig = \"summer\\00_clear_0";
  const auto config = result.mission_options.find(name);
  ASSERT_NE(config, std::string::npos);
  // Ten characters are the one digit and the nine of `\sky.ini"`. A second digit would shift the
  // rest and fail the comparison.
  const std::string rest = result.mission_options.substr(config + name.size(), 10);
  EXPECT_TRUE(rest[0] >= '0' && rest[0] <= '9') << rest;
  EXPECT_EQ(rest.substr(1, 9), "\\sky.ini\"") << rest;
}

// Both periods fall outside daylight, and the date is written unchanged even for midnight.
TEST(ComposeOptions, NightTimesAreFixed) {
  RandomSource random(5);
  for (const auto& [period, time] : {std::pair{"dead of night", "03:00"}, std::pair{"midnight", "00:00"}}) {
    const OptionsResult result = compose_options(STALINGRAD, on("30.04.1942"), "Stalingrad", GameType::cooperative,
                                                 configured(period, CloudType::few), random);
    EXPECT_EQ(result.time_of_day, time);
    EXPECT_NE(result.mission_options.find("Time = " + std::string(time) + ":0;"), std::string::npos);
    EXPECT_NE(result.mission_options.find("Date = 30.04.1942;"), std::string::npos);
  }
}

TEST(ComposeOptions, RandomWeatherStaysWithinDaylightAndUsesItsWholeRanges) {
  // 15 June at Stalingrad: dawn 04:58, dusk 20:47, so the hour is drawn from 4 to 19.
  // Random weather is never overcast and never rains; broken clouds hang lower and less
  // deep than the rest. Across the seeds every range is used end to end: a narrower or
  // shifted draw shows as an end never reached.
  constexpr std::array<std::string_view, 4> prefixes{"00_clear_0", "01_Light_0", "02_Medium_0", "03_Heavy_0"};
  // Collects the smallest and largest value seen for one quantity. `least` starts at the highest
  // int and `most` at the lowest, so the first `add` sets both.
  struct Span {
    int low, high;
    int least = std::numeric_limits<int>::max(), most = std::numeric_limits<int>::min();
    void add(int value) {
      least = std::min(least, value);
      most = std::max(most, value);
    }
  };
  // Broken clouds have spans of their own, because their limits differ: the base reaches 1600
  // instead of 1800, the thickness 2500 instead of 2000. In one shared span the wider range would
  // hide a short one.
  std::map<std::string, Span> spans{{"hour", {4, 19}},
                                    {"minute", {0, 59}},
                                    {"cloud level", {900, 1800}},
                                    {"broken cloud level", {900, 1600}},
                                    {"cloud height", {1500, 2000}},
                                    {"broken cloud height", {1500, 2500}},
                                    {"temperature", {5, 15}},
                                    {"wind direction", {90, 179}},
                                    {"wind speed", {0, 8}}};
  std::set<CloudType> seen;
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    RandomSource random(seed);
    const OptionsResult result =
        compose_options(STALINGRAD, on("15.06.1942"), "Stalingrad", GameType::cooperative, std::nullopt, random);
    SCOPED_TRACE(seed);
    const std::string& time = result.time_of_day;
    // With a fixed width of five characters, comparing the texts below is the same as comparing
    // the times.
    ASSERT_EQ(time.size(), 5u);
    EXPECT_GE(time, "04:00");
    EXPECT_LE(time, "19:59");
    EXPECT_NE(result.cloud_type, CloudType::overcast);
    seen.insert(result.cloud_type);
    const bool low = result.cloud_type == CloudType::broken;
    EXPECT_GE(result.cloud_level, 900);
    EXPECT_LE(result.cloud_level, low ? 1600 : 1800);
    EXPECT_GE(result.cloud_height, 1500);
    EXPECT_LE(result.cloud_height, low ? 2500 : 2000);
    EXPECT_GE(result.temperature, 5);
    EXPECT_LE(result.temperature, 15);
    EXPECT_GE(result.wind_dir, 90);
    EXPECT_LE(result.wind_dir, 179);
    EXPECT_GE(result.wind_speed, 0);
    EXPECT_LE(result.wind_speed, 8);
    EXPECT_EQ(result.precipitation, Precipitation::none);
    // The type's number picks the file name prefix: broken clouds have number 3 and use
    // "03_Heavy_0".
    const std::string_view prefix = prefixes[static_cast<std::size_t>(cloud_number(result.cloud_type))];
    EXPECT_GE(digit_after(result.mission_options, "summer\\" + std::string(prefix)), 0) << prefix;
    EXPECT_NE(result.mission_options.find("Time = " + time + ":0;"), std::string::npos);
    EXPECT_NE(result.mission_options.find("CloudLevel = " + std::to_string(result.cloud_level) + ";"),
              std::string::npos);
    EXPECT_NE(result.mission_options.find("Temperature = " + std::to_string(result.temperature) + ";"),
              std::string::npos);
    // A drawn wind speed of 0 doesn't trip this check, because the direction written before it is
    // at least 90.
    EXPECT_EQ(result.mission_options.find(":     0 :     0;"), std::string::npos) << "a wind layer kept its zeros";
    spans.at("hour").add(std::stoi(time.substr(0, 2)));
    spans.at("minute").add(std::stoi(time.substr(3, 2)));
    spans.at(low ? "broken cloud level" : "cloud level").add(result.cloud_level);
    spans.at(low ? "broken cloud height" : "cloud height").add(result.cloud_height);
    spans.at("temperature").add(result.temperature);
    spans.at("wind direction").add(result.wind_dir);
    spans.at("wind speed").add(result.wind_speed);
  }
  // Four kinds of sky have to turn up over the seeds, and overcast must not.
  EXPECT_EQ(seen, (std::set<CloudType>{CloudType::clear, CloudType::few, CloudType::scattered, CloudType::broken}));
  for (const auto& [name, span] : spans) {
    // Each end may be missed by a tenth of the range, in whole numbers. For the cloud level that
    // is 90, for the hour 15 / 10 = 1, and for the wind speed 8 / 10 = 0, so calm air and speed 8
    // must both be drawn.
    const int tenth = (span.high - span.low) / 10;
    EXPECT_LE(span.least, span.low + tenth) << name;
    EXPECT_GE(span.most, span.high - tenth) << name;
  }
}

// The template holds "MissionType = 1", so single and dogfight show that the field is rewritten.
TEST(ComposeOptions, MissionTypeFollowsTheGameType) {
  struct Case {
    GameType game_type;
    const char* mission_type;
  };
  for (const Case& c : {Case{GameType::single, "MissionType = 0;"}, Case{GameType::cooperative, "MissionType = 1;"},
                        Case{GameType::dogfight, "MissionType = 2;"}}) {
    RandomSource random(9);
    const OptionsResult result =
        compose_options(STALINGRAD, on("15.06.1942"), "Stalingrad", c.game_type, configured("noon", CloudType::scattered), random);
    EXPECT_NE(result.mission_options.find(c.mission_type), std::string::npos) << name_of(c.game_type);
  }
}

// A template without the block is an error, but a block without the usual fields is not: they are
// neither reported nor added.
TEST(ComposeOptions, MissingBlockStopsAndMissingFieldsAreLeftAlone) {
  RandomSource random(11);
  EXPECT_EQ(error_of([&] {
              (void)compose_options("Block\n{\n}\n", on("15.06.1942"), "Stalingrad", GameType::single, std::nullopt, random);
            }),
            "block \"Options\" not found in the mission template");
  const OptionsResult result = compose_options("Options\n{\n  LCName = 0;\n}\n", on("15.06.1942"), "Stalingrad", GameType::single,
                                               configured("noon", CloudType::overcast, true), random);
  // The text comes back with its one field and the blank line after it, yet the result still
  // reports rain. The returned values don't depend on which fields the block has.
  EXPECT_EQ(result.mission_options, "Options\n{\n  LCName = 0;\n}\n\n");
  EXPECT_EQ(result.precipitation, Precipitation::rain);
}

// Order is part of the check: "overcast" has to be the last cloud type by name and by value, and
// the nine times of day begin with "dawn".
TEST(WeatherSettings, NamesAreListedInOrder) {
  EXPECT_EQ(choice_names(MISSION_WIND), (std::vector<std::string_view>{"light", "moderate", "strong"}));
  EXPECT_EQ(choice_names(MISSION_CLOUD).back(), "overcast");
  EXPECT_EQ(MISSION_CLOUD.back().type, CloudType::overcast);
  EXPECT_EQ(mission_time_names().size(), 9u);
  EXPECT_EQ(mission_time_names().front(), "dawn");
}

}  // namespace
}  // namespace missiongen

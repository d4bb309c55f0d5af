#include "data/maps.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "base/choice.h"
#include "base/generation_error.h"
#include "base/text.h"

namespace missiongen {
namespace {

// The period labels name months; a period runs from the first day of its first month to
// the last day of its last, except where the front moved so far that no airfield or
// target of one side stayed behind its lines for the whole of it, and the period ends
// earlier: Moscow's A on 9 January 1942, the last day of the line the counter-offensive
// pushed back (the maps' data gives no later line but one equal to October 1941's);
// Kuban's C on 7 October 1943, when the last German bridgehead was left; Prokhorovka's A
// on 5 August 1943, when Belgorod fell and the German fields went off the map. "Ardennes"
// is the German offensive and the fighting that threw it back, 16 December 1944 to 25
// January 1945. Every map also offers "X", "By mission date", which has no days of its own.
const std::array<MapRecord, 6>& maps() {
  static const std::array<MapRecord, 6> table{{
      {"Moscow", {0, 1, 2, 3}, {"A", "B", "C", by_mission_date},
       {{"A", "nov 41 - feb 42", 19411101, 19420109}, {"B", "mar - apr 42", 19420301, 19420430},
        {"C", "may - jul 42", 19420501, 19420731}},
       "the battle of Moscow"},
      {"Stalingrad", {0, 1, 2, 3, 5}, {"A", "B", "C", by_mission_date},
       {{"A", "aug - sep 42", 19420801, 19420930}, {"B", "oct 42", 19421001, 19421031},
        {"C", "nov 42 - jan 43", 19421101, 19430131}},
       "the battle of Stalingrad"},
      {"Kuban", {0, 1, 2, 3, 5}, {"A", "B", "C", by_mission_date},
       {{"A", "mar - apr 43", 19430301, 19430430}, {"B", "may - aug 43", 19430501, 19430831},
        {"C", "sep - nov 43", 19430901, 19431007}},
       "the battle of the Kuban"},
      {"Rhineland", {0, 1, 2, 3, 5}, {"A", "B", "C", "D", by_mission_date},
       {{"A", "aug - sep 44", 19440801, 19440930}, {"B", "oct - nov 44", 19441001, 19441130},
        {"C", "Ardennes", 19441216, 19450125}, {"D", "mar - may 45", 19450301, 19450531}},
       "the battles of the Rhineland"},
      {"Arras", {0, 1, 2, 3}, {"A", "B", by_mission_date},
       {{"A", "mar - apr 18", 19180301, 19180430}, {"B", "apr - jun 18", 19180401, 19180630}},
       "the battles of Arras of 1918"},
      {"Prokhorovka", {0, 1, 2}, {"A", by_mission_date}, {{"A", "jul - aug 43", 19430701, 19430805}},
       "the battle of Prokhorovka"},
  }};
  return table;
}

std::chrono::sys_days calendar_day(std::int32_t day) {
  return std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(day / 10000),
                                                           std::chrono::month(static_cast<unsigned>(day / 100 % 100)),
                                                           std::chrono::day(static_cast<unsigned>(day % 100))));
}

}  // namespace

const std::vector<MapRecord>& known_maps() {
  static const std::vector<MapRecord> table(maps().begin(), maps().end());
  return table;
}

const MapRecord* find_map(std::string_view name) {
  for (const auto& map : maps()) {
    if (map.name == name) return &map;
  }
  return nullptr;
}

std::string unknown_map_message(std::string_view name) {
  return quoted(name) + " is not a map (known: Moscow, Stalingrad, Kuban, Rhineland, Arras, Prokhorovka)" +
         quotes_hint(name);
}

const MapRecord& map_record(std::string_view name) {
  if (const MapRecord* map = find_map(name)) return *map;
  throw GenerationError(unknown_map_message(name));
}

std::string scenario_list_text(const MapRecord& map) {
  std::string text = "[";
  for (std::size_t i = 0; i < map.scenarios.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(map.scenarios[i]);
  }
  return text + "]";
}

bool map_offers_period(const MapRecord& map, std::string_view letter) {
  return std::find(map.period_letters.begin(), map.period_letters.end(), letter) != map.period_letters.end();
}

std::optional<PeriodRange> period_of(const MapRecord& map, std::string_view letter) {
  for (const PeriodRange& period : map.periods) {
    if (period.letter == letter) return period;
  }
  return std::nullopt;
}

bool inside_a_period(const MapRecord& map, std::int32_t day) {
  return std::any_of(map.periods.begin(), map.periods.end(),
                     [&](const PeriodRange& period) { return period.first <= day && day <= period.last; });
}

std::string period_ranges_text(const MapRecord& map) {
  std::string text;
  for (const PeriodRange& period : map.periods) {
    if (!text.empty()) text += ", ";
    text += std::string(period.letter) + " " + date_text(period.first) + " to " + date_text(period.last);
  }
  return text;
}

std::string date_text(std::int32_t day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", static_cast<int>(day % 100), static_cast<int>(day / 100 % 100),
                static_cast<int>(day / 10000));
  return text;
}

std::int32_t day_after(std::int32_t day, long offset) {
  const std::chrono::year_month_day result{calendar_day(day) + std::chrono::days(offset)};
  return static_cast<std::int32_t>(static_cast<int>(result.year()) * 10000 +
                                   static_cast<int>(static_cast<unsigned>(result.month())) * 100 +
                                   static_cast<int>(static_cast<unsigned>(result.day())));
}

long days_between(std::int32_t first, std::int32_t last) {
  return static_cast<long>((calendar_day(last) - calendar_day(first)).count());
}

}  // namespace missiongen

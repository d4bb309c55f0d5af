#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace missiongen {

// The mission date, read and checked once where it is given. Its text goes unchanged into
// the Options block, the briefing and the console; its numbers serve the season, the
// daylight, the front-line period and the aircraft in service.
struct MissionDate {
  std::string text;  // "DD.MM.YYYY"
  int day = 0;
  int month = 0;
  int year = 0;

  // "MM", as the front-line table keys its months.
  [[nodiscard]] std::string month_text() const;
  // YYYYMMDD, as the map table counts its days.
  [[nodiscard]] std::int32_t day_number() const { return year * 10000 + month * 100 + day; }
};

// `text` as a mission date. It must be DD.MM.YYYY (two-digit day and month, four-digit
// year) and a day of the calendar, year 0001 onwards; otherwise the run stops with a
// message that begins with `what` (the setting or the caller that gave the date).
[[nodiscard]] MissionDate read_mission_date(std::string text, std::string_view what);

}  // namespace missiongen

#include "settings/value_checks.h"

#include <chrono>
#include <string>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "settings/start_settings.h"

namespace missiongen {

PlayedSides read_played_sides(const Settings& settings, GameType game_type) {
  const long long sides = settings.integer(mission_section, "side");
  if (sides < 0 || sides > 2) {
    throw GenerationError("setting \"side\" in section [" + std::string(mission_section) + "]: " +
                          std::to_string(sides) + " is not 0 (both sides), 1 (allied only) or 2 (axis only)");
  }
  // A single mission seats its one player on the played side; with both sides played
  // nobody would have a plane.
  if (sides == 0 && game_type == GameType::single) {
    throw GenerationError("setting \"side\" in section [" + std::string(mission_section) +
                          "]: 0 (both sides) gives a single mission (setting \"game_type\" = single) no plane for "
                          "the player; set side = 1 (allied) or side = 2 (axis), or game_type = cooperative");
  }
  return static_cast<PlayedSides>(sides);
}

void check_mission_date(std::string_view date, std::string_view what) {
  const auto digits = [&](std::size_t at, std::size_t count) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (date[i] < '0' || date[i] > '9') return -1;
      value = value * 10 + static_cast<unsigned>(date[i] - '0');
    }
    return static_cast<int>(value);
  };
  const bool form = date.size() == 10 && date[2] == '.' && date[5] == '.' && digits(0, 2) >= 0 &&
                    digits(3, 2) >= 0 && digits(6, 4) >= 0;
  if (!form) {
    throw GenerationError(std::string(what) + ": " + quoted(date) +
                          " is not a date of the form DD.MM.YYYY (two-digit day and month, four-digit year)");
  }
  const std::chrono::year_month_day day{std::chrono::year(digits(6, 4)),
                                        std::chrono::month(static_cast<unsigned>(digits(3, 2))),
                                        std::chrono::day(static_cast<unsigned>(digits(0, 2)))};
  if (digits(6, 4) < 1 || !day.ok()) {
    throw GenerationError(std::string(what) + ": " + quoted(date) + " is not a day of the calendar");
  }
}

}  // namespace missiongen

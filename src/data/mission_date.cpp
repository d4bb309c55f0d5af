/*
 * Turns DD.MM.YYYY text into checked numbers, or throws a GenerationError whose message opens with
 * `what`: one for a wrong shape, another for a day that does not exist.
 */
#include "data/mission_date.h"

#include <chrono>
#include <utility>

#include "base/generation_error.h"
#include "base/text.h"

namespace missiongen {

std::string MissionDate::month_text() const {
  return {static_cast<char>('0' + month / 10 % 10), static_cast<char>('0' + month % 10)};
}

MissionDate read_mission_date(std::string text, std::string_view what) {
  const auto digits = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  // The length test must come first, as `digits` indexes `text` unchecked. Its -1 marks a
  // non-digit; "00" gives 0 and passes here.
  const bool form = text.size() == 10 && text[2] == '.' && text[5] == '.' && digits(0, 2) >= 0 &&
                    digits(3, 2) >= 0 && digits(6, 4) >= 0;
  if (!form) {
    throw GenerationError(std::string(what) + ": " + quoted(text) +
                          " is not a date of the form DD.MM.YYYY (two-digit day and month, four-digit year)");
  }
  const int day = digits(0, 2);
  const int month = digits(3, 2);
  const int year = digits(6, 4);
  const std::chrono::year_month_day calendar{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                             std::chrono::day(static_cast<unsigned>(day))};
  // ok() turns down 31.04.1942, month 0 and day 0, but chrono counts year 0 as valid, so that
  // needs its own test.
  if (year < 1 || !calendar.ok()) {
    throw GenerationError(std::string(what) + ": " + quoted(text) + " is not a day of the calendar");
  }
  return {std::move(text), day, month, year};
}

}  // namespace missiongen

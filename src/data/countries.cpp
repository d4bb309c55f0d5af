#include "data/countries.h"

#include <algorithm>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

std::string country_code(std::string_view side, std::string_view theatre, std::string_view country_name) {
  const auto known_theatre =
      std::any_of(COUNTRIES.begin(), COUNTRIES.end(), [&](const CountryRow& row) { return row.theatre == theatre; });
  if (!known_theatre) throw GenerationError("COUNTRIES has no theatre " + quoted(theatre));
  for (const CountryRow& row : COUNTRIES) {
    if (row.side == side && row.theatre == theatre && row.country_name == country_name) {
      return std::to_string(row.code);
    }
  }
  throw GenerationError("COUNTRIES has no country " + quoted(country_name) + " for the " + std::string(side) +
                        " side in theatre " + quoted(theatre));
}

}  // namespace missiongen

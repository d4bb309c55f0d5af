#include "data/countries.h"

#include <algorithm>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

std::string country_code(std::string_view side, std::string_view theatre, std::string_view country_name,
                         std::string_view what) {
  const auto known_theatre =
      std::any_of(COUNTRIES.begin(), COUNTRIES.end(), [&](const CountryRow& row) { return row.theatre == theatre; });
  if (!known_theatre) {
    throw GenerationError("theatre " + quoted(theatre) + " is not one of \"WW2_EAST\", \"WW2_WEST\", \"WW1\"");
  }
  std::string offered;
  for (const CountryRow& row : COUNTRIES) {
    if (row.side != side || row.theatre != theatre) continue;
    if (row.country_name == country_name) return std::to_string(row.code);
    offered += (offered.empty() ? "" : ", ") + quoted(row.country_name);
  }
  throw GenerationError(std::string(what) + ": " + quoted(country_name) + " is not a country of the " +
                        std::string(side) + " side in theatre " + quoted(theatre) + ", which offers " + offered);
}

}  // namespace missiongen

/*
 * Resolves theatre and country names from the settings against the fixed tables. The theatre is
 * settled first, because a country's row counts only for its own side and theatre.
 */
#include "data/countries.h"

#include <algorithm>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

std::optional<Theatre> theatre_named(std::string_view name) {
  const auto found = std::find(theatre_names.begin(), theatre_names.end(), name);
  if (found == theatre_names.end()) return std::nullopt;
  // The position in theatre_names becomes the enum value, so that array and Theatre must keep the
  // same order: "WW1" at position 2 is Theatre::ww1.
  return static_cast<Theatre>(found - theatre_names.begin());
}

std::string code_text(Country country) { return std::to_string(static_cast<int>(country)); }

Country country_named(std::string_view side, std::string_view theatre, std::string_view country_name,
                      std::string_view what) {
  const auto known_theatre = theatre_named(theatre);
  if (!known_theatre) {
    throw GenerationError("theatre " + quoted(theatre) + " is not one of \"WW2_EAST\", \"WW2_WEST\", \"WW1\"");
  }
  // Collects the rows passed over, for use in the error alone: an unknown axis country in
  // "WW2_WEST" lists "Germany", "Italy".
  std::string offered;
  for (const CountryRow& row : COUNTRIES) {
    if (row.side != side || row.theatre != *known_theatre) continue;
    if (row.country_name == country_name) return row.country;
    offered += (offered.empty() ? "" : ", ") + quoted(row.country_name);
  }
  throw GenerationError(std::string(what) + ": " + quoted(country_name) + " is not a country of the " +
                        std::string(side) + " side in theatre " + quoted(theatre) + ", which offers " + offered);
}

}  // namespace missiongen

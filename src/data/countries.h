#pragma once

#include <array>
#include <string>
#include <string_view>

namespace missiongen {

// A country a side may fly for in a theatre, with the simulator's country number.
struct CountryRow {
  std::string_view side;
  std::string_view theatre;
  std::string_view country_name;
  int code;
};

inline constexpr auto COUNTRIES = std::to_array<CountryRow>({
    // side, theatre, country name, country code
    {"axis", "WW2_WEST", "Germany", 201},
    {"axis", "WW2_WEST", "Italy", 202},
    {"axis", "WW2_EAST", "Germany", 201},
    {"axis", "WW2_EAST", "Italy", 202},
    {"axis", "WW1", "Germany WW1", 401},
    {"allied", "WW2_EAST", "Russia", 101},
    {"allied", "WW2_EAST", "Great Britain", 102},
    {"allied", "WW2_EAST", "United States", 103},
    {"allied", "WW2_WEST", "United States", 103},
    {"allied", "WW2_WEST", "Great Britain", 102},
    {"allied", "WW2_WEST", "Russia", 101},
    {"allied", "WW1", "Great Britain WW1", 302},
    {"allied", "WW1", "France WW1", 301},
});

// The country code, as decimal text, of `country_name` flown by `side` in `theatre`.
// A theatre no row names, and a country that the side's theatre does not offer, stop the
// run with different messages; the second begins with `what` (the setting that named the
// country) and lists the countries the side has in that theatre.
[[nodiscard]] std::string country_code(std::string_view side, std::string_view theatre,
                                       std::string_view country_name, std::string_view what = "country");

}  // namespace missiongen

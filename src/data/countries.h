#pragma once

#include <array>
#include <string>
#include <optional>
#include <string_view>

namespace missiongen {

// The theatres a map plays in, as the map section's "theatre" names them.
enum class Theatre { ww2_east, ww2_west, ww1 };

inline constexpr std::array<std::string_view, 3> theatre_names{"WW2_EAST", "WW2_WEST", "WW1"};

// The theatre `name` stands for, or nothing when it names none.
[[nodiscard]] std::optional<Theatre> theatre_named(std::string_view name);

// A country by the simulator's country number.
enum class Country {
  russia = 101,
  great_britain = 102,
  united_states = 103,
  germany = 201,
  italy = 202,
  france_ww1 = 301,
  great_britain_ww1 = 302,
  germany_ww1 = 401,
};

// The country number as the mission writes it, "101" and so on.
[[nodiscard]] std::string code_text(Country country);

// A country a side may fly for in a theatre.
struct CountryRow {
  std::string_view side;
  Theatre theatre;
  std::string_view country_name;
  Country country;
};

inline constexpr auto COUNTRIES = std::to_array<CountryRow>({
    // side, theatre, country name, country code
    {"axis", Theatre::ww2_west, "Germany", Country::germany},
    {"axis", Theatre::ww2_west, "Italy", Country::italy},
    {"axis", Theatre::ww2_east, "Germany", Country::germany},
    {"axis", Theatre::ww2_east, "Italy", Country::italy},
    {"axis", Theatre::ww1, "Germany WW1", Country::germany_ww1},
    {"allied", Theatre::ww2_east, "Russia", Country::russia},
    {"allied", Theatre::ww2_east, "Great Britain", Country::great_britain},
    {"allied", Theatre::ww2_east, "United States", Country::united_states},
    {"allied", Theatre::ww2_west, "United States", Country::united_states},
    {"allied", Theatre::ww2_west, "Great Britain", Country::great_britain},
    {"allied", Theatre::ww2_west, "Russia", Country::russia},
    {"allied", Theatre::ww1, "Great Britain WW1", Country::great_britain_ww1},
    {"allied", Theatre::ww1, "France WW1", Country::france_ww1},
});

// The country `country_name` flown by `side` in the theatre the map names `theatre`.
// A theatre that names none, and a country that the side's theatre does not offer, stop
// the run with different messages; the second begins with `what` (the setting that named
// the country) and lists the countries the side has in that theatre.
[[nodiscard]] Country country_named(std::string_view side, std::string_view theatre, std::string_view country_name,
                                    std::string_view what = "country");

}  // namespace missiongen

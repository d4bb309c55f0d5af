#pragma once

#include <string>
#include <string_view>

namespace missiongen {

// The assembled `mission` rewritten for the sides' countries: a side not flying for the
// template's default country (101 allied, 201 axis) gets its code in every "Country = "
// of the default and its substitution tables applied to the whole text; the WW1 theatre
// moves the coalitions 1 and 2 to 3 and 4. Codes are decimal texts from COUNTRIES.
[[nodiscard]] std::string apply_nationality(std::string mission, std::string_view allied_code,
                                            std::string_view axis_code, std::string_view theatre);

// The console line naming a side's country, "Country: 103 (United States)".
[[nodiscard]] std::string country_line(std::string_view code, std::string_view country_name);

}  // namespace missiongen

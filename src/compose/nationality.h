#pragma once

#include <string>
#include <string_view>

#include "data/countries.h"

namespace missiongen {

// The assembled `mission` rewritten for the sides' countries: a side not flying for the
// template's default country (Russia allied, Germany axis) gets its code in every
// "Country = " of the default and its substitution tables applied to the whole text; a
// first-war mission moves the coalitions 1 and 2 to 3 and 4.
[[nodiscard]] std::string apply_nationality(std::string mission, Country allied, Country axis, bool first_war);

// The console line naming a side's country, "Country: 103 (United States)".
[[nodiscard]] std::string country_line(Country country, std::string_view country_name);

}  // namespace missiongen

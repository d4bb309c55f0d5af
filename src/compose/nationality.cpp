#include "compose/nationality.h"

#include <vector>

#include "data/substitutions.h"

namespace missiongen {

std::string apply_nationality(std::string mission, Country allied, Country axis, bool first_war) {
  // Every step is a replace-all on the result of the one before, so the whole rewrite is
  // one ordered substitution table and the large text is rebuilt only where rows match.
  const std::string allied_country = "Country = " + code_text(allied);
  const std::string axis_country = "Country = " + code_text(axis);
  std::vector<Substitution> rows;
  // Row by row: a range insert of the constant tables trips GCC 12's bounds warning.
  const auto append = [&rows](std::span<const Substitution> table) {
    for (const Substitution& row : table) rows.push_back(row);
  };
  if (allied != Country::russia) {
    rows.push_back({"Country = 101", allied_country});
    if (allied == Country::great_britain || allied == Country::united_states) {
      append(BLOCKS_US_WW2);
      if (allied == Country::great_britain) append(VEHICLES_GREAT_BRITAIN_WW2);
      append(VEHICLES_US_WW2);
    }
    if (allied == Country::france_ww1) append(VEHICLES_FRANCE_WW1);
    if (allied == Country::france_ww1 || allied == Country::great_britain_ww1) {
      append(BLOCKS_GREAT_BRITAIN_WW1);
      append(VEHICLES_GREAT_BRITAIN_WW1);
    }
  }
  if (axis != Country::germany) {
    rows.push_back({"Country = 201", axis_country});
    if (axis == Country::germany_ww1) {
      append(BLOCKS_GERMANY_WW1);
      append(VEHICLES_GERMANY_WW1);
    }
  }
  if (!first_war) append(BALLOONS_WW2);
  if (first_war) {
    rows.push_back({"Coalitions = [1]", "Coalitions = [3]"});
    rows.push_back({"Coalitions = [2]", "Coalitions = [4]"});
  }
  return apply_substitutions(std::move(mission), rows);
}

std::string country_line(Country country, std::string_view country_name) {
  return "Country: " + code_text(country) + " (" + std::string(country_name) + ")";
}

}  // namespace missiongen

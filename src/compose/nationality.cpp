#include "compose/nationality.h"

#include <vector>

#include "data/substitutions.h"

namespace missiongen {

std::string apply_nationality(std::string mission, std::string_view allied_code, std::string_view axis_code,
                              std::string_view theatre) {
  // Every step is a replace-all on the result of the one before, so the whole rewrite is
  // one ordered substitution table and the large text is rebuilt only where rows match.
  const std::string allied_country = "Country = " + std::string(allied_code);
  const std::string axis_country = "Country = " + std::string(axis_code);
  std::vector<Substitution> rows;
  // Row by row: a range insert of the constant tables trips GCC 12's bounds warning.
  const auto append = [&rows](std::span<const Substitution> table) {
    for (const Substitution& row : table) rows.push_back(row);
  };
  if (allied_code != "101") {
    rows.push_back({"Country = 101", allied_country});
    if (allied_code == "102" || allied_code == "103") {
      append(BLOCKS_US_WW2);
      append(VEHICLES_US_WW2);
    }
    if (allied_code == "301" || allied_code == "302") {
      append(BLOCKS_GREAT_BRITAIN_WW1);
      append(VEHICLES_GREAT_BRITAIN_WW1);
    }
  }
  if (axis_code != "201") {
    rows.push_back({"Country = 201", axis_country});
    if (axis_code == "401") {
      append(BLOCKS_GERMANY_WW1);
      append(VEHICLES_GERMANY_WW1);
    }
  }
  if (theatre == "WW1") {
    rows.push_back({"Coalitions = [1]", "Coalitions = [3]"});
    rows.push_back({"Coalitions = [2]", "Coalitions = [4]"});
  }
  return apply_substitutions(std::move(mission), rows);
}

std::string country_line(std::string_view code, std::string_view country_name) {
  return "Country: " + std::string(code) + " (" + std::string(country_name) + ")";
}

}  // namespace missiongen

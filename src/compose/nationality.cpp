#include "compose/nationality.h"

#include "data/substitutions.h"
#include "mission_text/numbers.h"

namespace missiongen {

std::string apply_nationality(std::string_view mission, std::string_view allied_code, std::string_view axis_code,
                              std::string_view theatre) {
  std::string text(mission);
  if (allied_code != "101") {
    text = replace_all(text, "Country = 101", "Country = " + std::string(allied_code));
    if (allied_code == "102" || allied_code == "103") {
      text = apply_substitutions(text, BLOCKS_US_WW2);
      text = apply_substitutions(text, VEHICLES_US_WW2);
    }
    if (allied_code == "301" || allied_code == "302") {
      text = apply_substitutions(text, BLOCKS_GREAT_BRITAIN_WW1);
      text = apply_substitutions(text, VEHICLES_GREAT_BRITAIN_WW1);
    }
  }
  if (axis_code != "201") {
    text = replace_all(text, "Country = 201", "Country = " + std::string(axis_code));
    if (axis_code == "401") {
      text = apply_substitutions(text, BLOCKS_GERMANY_WW1);
      text = apply_substitutions(text, VEHICLES_GERMANY_WW1);
    }
  }
  if (theatre == "WW1") {
    text = replace_all(text, "Coalitions = [1]", "Coalitions = [3]");
    text = replace_all(text, "Coalitions = [2]", "Coalitions = [4]");
  }
  return text;
}

std::string country_line(std::string_view code, std::string_view country_name) {
  return "Country: " + std::string(code) + " (" + std::string(country_name) + ")";
}

}  // namespace missiongen

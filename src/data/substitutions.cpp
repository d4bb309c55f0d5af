#include "data/substitutions.h"

#include "mission_text/numbers.h"

namespace missiongen {

std::string apply_substitutions(std::string_view text, std::span<const Substitution> table) {
  std::string result(text);
  for (const Substitution& row : table) {
    // Most rows find nothing in a given mission; skip the copy of a large text for them.
    if (result.find(row.find) == std::string::npos) continue;
    result = replace_all(result, row.find, row.replace);
  }
  return result;
}

}  // namespace missiongen

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace missiongen::testing {

// What a user would notice first in a broken mission, as a list of findings (empty when
// the mission is sound): unbalanced braces, a wrong header or footer, an object Index
// used twice, a placeholder left in the labels, a flight-plan ring that does not close,
// a label number that the labels file lacks. Both texts as held in memory (LF ends).
[[nodiscard]] std::vector<std::string> mission_faults(std::string_view mission, std::string_view labels);

}  // namespace missiongen::testing

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/position.h"

namespace missiongen {

// A group standing at the top level of a piece of mission text, as the run placed it.
struct PlacedGroup {
  std::string_view text;  // a view of the text searched; valid while that text lives
  std::string name;
  std::optional<Position> centre;  // the centre of its objects; none for a group without any
};

// The top-level groups ("Group" at the start of a line) of a piece of mission text, in order.
[[nodiscard]] std::vector<PlacedGroup> placed_groups(std::string_view text);

// The plane id of the first plane script ("...\Planes\<id>.txt") in a text, or "".
[[nodiscard]] std::string first_plane_id(std::string_view text);

}  // namespace missiongen

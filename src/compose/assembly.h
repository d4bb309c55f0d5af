#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "compose/mission_pieces.h"
#include "compose/side_plan.h"

namespace missiongen {

inline constexpr std::string_view mission_header = "# Mission File Version = 1.0;\n\n";
inline constexpr std::string_view mission_footer = "\n# end of file";

// The mission text: header, Options, the flights and spawns of both sides (`plans`,
// indexed allied, axis), their AI flights and `lone_fighters`, defences, each side's placed objectives, the fixed groups of
// `pieces`, the scenery (`scenery_inside`: the inside of the "Static" group, as
// Templates::group_inside gives it, written in group form), the `front_line`, icons and
// footer, in that fixed order, nothing in between.
[[nodiscard]] std::string assemble_mission(std::string_view scenery_inside, std::string_view front_line,
                                           const MissionPieces& pieces, const std::array<SidePlan, 2>& plans,
                                           const std::array<std::string, 2>& lone_fighters);

// The scenery in a text the run gives up: `size` bytes at `at` of `text`.
struct OwnedScenery {
  std::string text;
  std::size_t at = 0;
  std::size_t size = 0;
};

// The same mission, built in the buffer of the text that holds the scenery: the scenery
// moves to its place and the rest of that text is written over. The scenery is the bulk
// of a large mission, which is then held once instead of twice.
[[nodiscard]] std::string assemble_mission(OwnedScenery scenery, std::string_view front_line,
                                           const MissionPieces& pieces, const std::array<SidePlan, 2>& plans,
                                           const std::array<std::string, 2>& lone_fighters);

}  // namespace missiongen

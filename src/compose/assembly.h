#pragma once

#include <array>
#include <string>
#include <string_view>

#include "compose/mission_pieces.h"
#include "compose/side_plan.h"
#include "compose/templates.h"

namespace missiongen {

inline constexpr std::string_view mission_header = "# Mission File Version = 1.0;\n\n";
inline constexpr std::string_view mission_footer = "\n# end of file";

// The mission text: header, Options, the flights and spawns of both sides (`texts`,
// indexed allied, axis), defences, each side's placed objectives, the fixed groups of
// `pieces` with the front line of `templates`, icons and footer, in that fixed order,
// nothing in between.
[[nodiscard]] std::string assemble_mission(const Templates& templates, const MissionPieces& pieces,
                                           const std::array<SideTexts, 2>& texts);

}  // namespace missiongen

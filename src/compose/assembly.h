#pragma once

#include <string>

#include "compose/run_state.h"

namespace missiongen {

inline constexpr std::string_view mission_header = "# Mission File Version = 1.0;\n\n";
inline constexpr std::string_view mission_footer = "\n# end of file";

// The mission text: header, Options, the flights and spawns of both sides, defences,
// objectives, fixed groups, icons and footer, in that fixed order, nothing in between.
[[nodiscard]] std::string assemble_mission(const RunState& state);

}  // namespace missiongen

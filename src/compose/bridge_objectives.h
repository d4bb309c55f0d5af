#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "compose/side_plan.h"

namespace missiongen {

// A bridge objective stands on this map bridge: the nearest "Bridge" block of the
// scenery within this many metres (over x and z) of its "primary_objective" point.
inline constexpr double bridge_objective_reach = 100.0;

// The scenery with the map's bridges that the sides' bridge objectives stand on wired to
// count, as the editor links a target: a placed "bridge" objective that holds an
// "MCU_Counter" and no "MCU_TR_Entity" of its own counts the destruction (entity event 13)
// of the nearest Bridge block of `scenery_inside` within bridge_objective_reach, at its
// first MCU_Counter. A bridge without an entity gets one, "Bridge entity" right after it
// on the bridge's position, with a fresh Index above every Index of `joined` (the
// joined templates, which hold every object of the mission), and its LinkTrId names it;
// a bridge with one gets the event added to it. Nothing when no placed objective needs a
// map bridge, so the caller keeps the scenery it has. Stops the run when such an
// objective has no bridge within reach, or its bridge's LinkTrId names no entity of the
// scenery.
[[nodiscard]] std::optional<std::string> link_bridge_objectives(std::string_view scenery_inside,
                                                                std::string_view joined,
                                                                const std::array<SidePlan, 2>& plans);

}  // namespace missiongen

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compose/mission_pieces.h"
#include "compose/side_plan.h"
#include "compose/stage_services.h"
#include "geometry/position.h"

namespace missiongen {

// One side's pass of the side loop, in the order its code shows: country, objectives,
// attack profile, AI flights, aircraft, airfield suffix, then the ground or the dogfight
// start of the flights (compose/airfield.h, compose/dogfight.h), the flight plan and the
// transports. `other_main_location` is the other side's main location when its pass ran
// first. `target_types` is the run's list of target types, which a configured target
// shortens; `pieces` gets the defences, logic, labels, icons and transports the pass adds:
// the stages return the texts they edit or make and the pass alone stores them.
[[nodiscard]] SidePlan run_side_pass(const StageServices& services, const SidePassInputs& inputs,
                                     std::vector<TargetType>& target_types, const SideSettings& settings,
                                     const std::optional<Position>& other_main_location, MissionPieces& pieces);

}  // namespace missiongen

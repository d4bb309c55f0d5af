#pragma once

#include "compose/stage.h"

namespace missiongen {

// One side's pass of the side loop: country, objectives, AI flights, player flights,
// airfield or dogfight spawns, route, line-up, flight plan, detection trigger and
// transports, in that order. `other` holds what the other side's pass left, if it ran.
void run_side_pass(Stage& stage, SideState& side, SideState& other);

}  // namespace missiongen

#pragma once

#include <string>
#include <vector>

#include "compose/mission_pieces.h"
#include "compose/options_stage.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"
#include "compose/stage_services.h"
#include "compose/templates.h"

namespace missiongen {

// What both sides' passes read and none of them changes.
struct SidePassInputs {
  const MissionFrame& frame;
  const Templates& templates;
  const OptionsResult& options;
  PlayedSides played;
};

// One side's pass of the side loop: country, objectives, AI flights, player flights,
// airfield or dogfight spawns, route, line-up, flight plan, detection trigger and
// transports, in that order. `plan` holds the side's start settings and scenario; the
// pass fills the rest of it and returns the side's texts. `other` is what the other
// side's pass left, if it ran. `target_types` is the run's list of target types, which
// a configured target shortens; `pieces` gets the defences, logic, labels, icons and
// transports the pass adds.
[[nodiscard]] SideTexts run_side_pass(const StageServices& services, const SidePassInputs& inputs,
                                      std::vector<std::string>& target_types, const SidePlan& other, SidePlan& plan,
                                      MissionPieces& pieces);

}  // namespace missiongen

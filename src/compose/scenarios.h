#pragma once

#include "compose/stage.h"

namespace missiongen {

// Prints the map's scenario list, gives each side its scenario (configured, or drawn from
// the map's list without 0 and 5 when the setting is 0) and fixes the side order: the
// allied side goes first unless it patrols. A setting outside 0 to 5 stops the run.
void choose_scenarios(Stage& stage);

}  // namespace missiongen

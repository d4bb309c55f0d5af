#pragma once

#include "compose/run_state.h"
#include "run/settings.h"

namespace missiongen {

// Reads the keys that the run needs before its first console line, in the order of the
// settings tables, into `state` (run settings, per-side start values, aircraft lists).
void read_start_settings(const Settings& settings, RunState& state);

}  // namespace missiongen

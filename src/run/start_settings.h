#pragma once

#include "run/run_state.h"
#include "run/settings.h"

namespace missiongen {

inline constexpr std::string_view mission_section = "MISSION";
inline constexpr std::string_view custom_section = "Custom";

// Reads the keys that the run needs before its first console line, in the order of the
// settings tables, into `state` (run settings, per-side start values, aircraft lists).
void read_start_settings(const Settings& settings, RunState& state);

}  // namespace missiongen

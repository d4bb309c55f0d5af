#pragma once

#include <vector>

#include "settings/settings.h"
#include "settings/settings_warnings.h"

namespace missiongen {

// Values of the MISSION section that the run takes without a stop although it then does
// something other than the file seems to ask, each naming the setting and what it takes:
// - a `period` that is neither "X" nor a letter of the map (the run follows the date);
// - a configured `scenario_<side>` the map does not list: 4, the dogfight's bombing, in
//   another game type (no route is laid for it), or one the map lacks;
// - a `mission_target_<side>` read for the side that is neither a target type of the map's
//   `targets_aircraft` nor "any target" (the run looks for its template group anyway);
// A value that cannot be read here gives nothing: the run stops at it with its message.
[[nodiscard]] std::vector<SettingsWarning> value_warnings(const Settings& settings);

}  // namespace missiongen

#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/run_settings.h"
#include "compose/side_plan.h"

namespace missiongen {

// The side's airfield suffix ("01", "02", "03") from `start_location_<side>` ("close to",
// "not far behind", "far behind"), read in every game type; outside the dogfight type a
// side drawn at random then draws the suffix instead. A value outside the three stops the
// run. The ground start takes the home airfield of that suffix, the dogfight its spawns.
[[nodiscard]] std::string choose_airfield_suffix(const MissionKeys& keys, RandomSource& random,
                                                 const MissionFrame& frame, const SideSettings& side);

// "Airfield for <side>: <suffix>", in every game type.
void print_airfield_line(std::ostream& console, const SideSettings& side, std::string_view suffix);

}  // namespace missiongen

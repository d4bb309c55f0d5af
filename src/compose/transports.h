#pragma once

#include <string>

#include "base/random_source.h"
#include "compose/choices.h"
#include "compose/templates.h"

namespace missiongen {

// Three distinct random groups "transport_<side>_<n>" of the templates' transport groups,
// joined in drawn order. In winter each copy's "ship_timer" fires without delay (its first
// "Random = " becomes 0). Fewer than three groups, or a missing one, stops the run.
[[nodiscard]] std::string pick_transports(const Templates& templates, Season season, RandomSource& random, Side side);

}  // namespace missiongen

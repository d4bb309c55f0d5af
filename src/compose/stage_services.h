#pragma once

#include <ostream>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "data/planes.h"

namespace missiongen {

// What the run injects into its stages: the settings read when a stage first needs a
// key, the run's one random source, the console and the aircraft names. No values of
// the run live here; a stage takes those it reads and makes as parameters of their own.
struct StageServices {
  const MissionKeys& keys;
  RandomSource& random;
  std::ostream& console;
  const PlaneIndex& plane_index;
};

}  // namespace missiongen

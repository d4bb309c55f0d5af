#pragma once

#include <ostream>

#include "base/random_source.h"
#include "compose/mission_keys.h"
#include "compose/run_state.h"
#include "data/planes.h"

namespace missiongen {

// What every composition stage works with: the run's values, the settings (read lazily,
// when the stage needs a key), the run's one random source and the console.
struct Stage {
  RunState& state;
  const MissionKeys& settings;
  RandomSource& random;
  std::ostream& console;
  const PlaneIndex& plane_index;
};

}  // namespace missiongen

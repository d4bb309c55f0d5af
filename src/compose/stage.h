#pragma once

#include <ostream>

#include "data/planes.h"
#include "run/random_source.h"
#include "run/run_state.h"
#include "run/settings.h"

namespace missiongen {

// What every composition stage works with: the run's values, the settings (read lazily,
// when the stage needs a key), the run's one random source and the console.
struct Stage {
  RunState& state;
  const Settings& settings;
  RandomSource& random;
  std::ostream& console;
  const PlaneIndex& plane_index;
};

}  // namespace missiongen

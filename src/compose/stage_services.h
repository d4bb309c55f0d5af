#pragma once

#include <ostream>

#include "base/random_source.h"
#include "compose/choices.h"
#include "compose/mission_keys.h"
#include "compose/options_stage.h"
#include "compose/run_settings.h"
#include "compose/templates.h"
#include "data/planes.h"

namespace missiongen {

// What the run injects into its stages: the settings read when a stage first needs a
// key, the run's one random source, the console, the warnings and the aircraft names. No
// values of the run live here; a stage takes those it reads and makes as parameters of
// their own.
struct StageServices {
  const MissionKeys& keys;
  RandomSource& random;
  std::ostream& console;          // progress lines; a stream that shows none when quiet
  std::ostream& warnings_stream;  // warnings, shown in every mode
  const PlaneIndex& plane_index;

  // A warning goes out after every progress line before it, wherever each is shown.
  std::ostream& warnings() const {
    console.flush();
    return warnings_stream;
  }
};

// What both sides' passes read and none of them changes.
struct SidePassInputs {
  const MissionFrame& frame;
  const Templates& templates;
  const OptionsResult& options;
  PlayedSides played;
};

}  // namespace missiongen

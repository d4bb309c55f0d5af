#pragma once

#include "run/after_generation.h"

namespace missiongen {

// The program's entry: one run with the platform's random source, the console, the
// post-steps, the check of the written mission (and the picture when asked), and the exit
// status (0, or 1 after a stopping fault reported on stderr).
int run_program(const AfterGeneration& after_generation = {});

}  // namespace missiongen

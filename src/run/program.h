#pragma once

namespace missiongen {

// The program's entry: one run with the platform's random source, the console, the
// post-steps, and the exit status (0, or 1 after a stopping fault reported on stderr).
int run_program();

}  // namespace missiongen

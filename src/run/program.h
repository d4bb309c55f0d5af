#pragma once

namespace missiongen {

// The program's entry: one run with the platform's random source, the console, the
// post-steps, and the exit status (0, or 1 after a stopping fault reported on stderr).
// Started from Explorer on Windows, it waits for Enter before its window closes.
int run_program();

}  // namespace missiongen

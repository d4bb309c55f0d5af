#pragma once

namespace missiongen {

// The program's entry: reads the command line, then makes one mission (or what the
// options ask for) with the console and the post-steps. Returns the exit status: 0, or 1
// after a stopping fault reported on stderr or a faulty command line. Started from
// Explorer on Windows, it waits for Enter before its window closes.
int run_program(int argc, const char* const* argv);

}  // namespace missiongen

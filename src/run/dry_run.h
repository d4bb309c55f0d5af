#pragma once

#include <ostream>

#include "run/command_line.h"

namespace missiongen {

// Runs the generation in memory, writing nothing, for every map section the settings
// name, every game type, every scenario the map offers for each side, every start type,
// played side and country of the map's theatre, with line.seeds seeds per scenario; lists each distinct fault once with
// a case and seed that show it, then the template conventions a draw may break.
// Returns 0 when nothing was found, 1 otherwise.
int dry_run_command(const CommandLine& line, std::ostream& console);

}  // namespace missiongen

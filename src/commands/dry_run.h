#pragma once

#include <ostream>

#include "commands/command_line.h"

namespace missiongen {

// Runs the generation in memory, writing nothing, for every map section the settings
// name, every period letter the map offers (each with a date inside it), every game type,
// every scenario the map offers for each side, every start type, played side and country
// of the map's theatre, with line.seeds seeds per scenario, and checks each mission made.
// Prints the settings warnings, then per map the periods covered and each distinct fault
// once (a stop of the run or a problem of the check) with a case and seed that show it,
// then the template conventions a draw may break that the runs did not meet. A reference
// of the generic template to a number it lacks is named once, under the first map, in the
// file's own numbers and line, in place of the renumbered fault each map's missions show.
// Returns 0 when nothing was found, 1 otherwise.
int dry_run_command(const DryRunCommand& line, std::ostream& console);

}  // namespace missiongen

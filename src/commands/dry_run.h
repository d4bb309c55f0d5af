#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "commands/command_line.h"

namespace missiongen {

// A fault or warning the dry run met, with the case that shows it.
struct DryRunFinding {
  std::string message;
  std::string shown_with;  // "map = Moscow, game_type = single, ...; --seed 3"
};

// What the dry run found on one map.
struct DryRunMap {
  std::string name;
  std::string periods;  // "A (01.08.1942, 31.08.1942, 30.09.1942), B (...)"
  std::size_t runs = 0;
  std::vector<DryRunFinding> faults;        // each distinct one once, with the first case that showed it
  std::vector<std::string> template_faults;  // the conventions a draw may break that no run met
  std::vector<DryRunFinding> warnings;
};

// The exit status, the faults counted and each map's findings.
struct DryRunOutcome {
  int status = 0;
  std::size_t fault_count = 0;
  std::vector<DryRunMap> maps;
};

// Runs the generation in memory, writing nothing, for every map section the settings
// name, every period letter the map offers (each with a date inside it), every game type,
// every scenario the map offers for each side, every start type, played side and country
// of the map's theatre, with line.seeds seeds per scenario, and checks each mission made.
// Prints the settings warnings, then per map the periods covered and each distinct fault
// once (a stop of the run or a problem of the check) with a case and seed that show it,
// then the template conventions a draw may break that the runs did not meet. A reference
// of the generic template to a number it lacks is named once, under the first map, in the
// file's own numbers and line, in place of the renumbered fault each map's missions show.
// Returns what it found; its status is 0 when nothing was found, 1 otherwise.
[[nodiscard]] DryRunOutcome dry_run(const DryRunCommand& line, std::ostream& console);

// One map's lines of the dry run's output.
void print_dry_run_map(const DryRunMap& map, std::ostream& console);

// dry_run for the command line: its exit status.
int dry_run_command(const DryRunCommand& line, std::ostream& console);

}  // namespace missiongen

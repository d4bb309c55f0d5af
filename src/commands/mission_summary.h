#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "commands/coded_run.h"
#include "pipeline/verbosity.h"

namespace missiongen {

// What a quiet run shows of a mission, in three lines: its name, map, period, game type,
// date, time and weather; then for each side its country, scenario, main objective and
// aircraft, and whether people fly it.
[[nodiscard]] std::vector<std::string> mission_summary_lines(const RunResult& result);

// The lines a command prints after each mission: the summary when quiet, then in every
// mode the files of an earlier mission removed from beside it and "Mission code: <code>".
void print_mission_end(const CodedRun& run, Verbosity verbosity, std::ostream& console);

}  // namespace missiongen

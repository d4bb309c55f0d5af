#pragma once

#include <ostream>

#include "commands/command_line.h"
#include "commands/made_missions.h"

namespace missiongen {

// The exit status of a run whose mission pair was written while a picture, page or report
// asked for beside it could not be.
inline constexpr int unwritten_status = 3;

// One mission, or a batch with --count, as the command line asks; every mission's console
// lines end with "Mission code: <code>", and the command's with the full path of every
// file it wrote. Warnings and notes go to `warnings` (the console when null). Returns what
// it made, with the exit status; throws GenerationError for a stopping fault.
[[nodiscard]] GenerationOutcome generate_missions(const GenerateCommand& line, std::ostream& console,
                                                  std::ostream* warnings = nullptr);

// generate_missions for the command line: its exit status.
int generate_command(const GenerateCommand& line, std::ostream& console, std::ostream* warnings = nullptr);

}  // namespace missiongen

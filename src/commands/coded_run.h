#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/random_source.h"
#include "commands/command_line.h"
#include "commands/mission_code.h"
#include "pipeline/generate_mission.h"
#include "pipeline/input_digests.h"

namespace missiongen {

// The run context the command line asks for: settings file and its folder, output
// folder, verbosity.
[[nodiscard]] RunContext context_for(const GenerateCommand& line);

// Where a command's runs print, and their clock; each run makes its own random source.
struct CommandServices {
  std::ostream& console;   // progress lines
  std::ostream& warnings;  // warnings and notes (the console itself where they share it)
  const Clock& clock;
};

// One mission made from `seed`, with its code, its time and the digests of what it read.
struct CodedRun {
  RunResult result;
  MissionCode code;
  std::string code_text;
  double seconds = 0;
  // Pictures, pages and reports of an earlier mission of the same name, removed from
  // beside this one (see remove_stale_companions).
  std::vector<std::filesystem::path> removed;
};

// Runs the generator with a random source seeded with `seed`, writes the report when
// the command line asks for one and removes what an earlier mission of the name left. `inputs` receives the digests as the files are read, so
// that they are there even when the run stops. Throws GenerationError like the run.
[[nodiscard]] CodedRun coded_run(const GenerateCommand& line, const CommandServices& services, RunContext context,
                                 std::uint64_t seed, InputDigests& inputs);

}  // namespace missiongen

#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "base/random_source.h"
#include "commands/command_line.h"
#include "commands/mission_code.h"
#include "pipeline/generate_mission.h"
#include "pipeline/input_digests.h"

namespace missiongen {

// The run context the command line asks for: settings file and its folder, output
// folder; `console` must outlive it. The random source is set by each run.
[[nodiscard]] RunContext context_for(const CommandLine& line, std::ostream& console);

// One mission made from `seed`, with its code, its time and the digests of what it read.
struct CodedRun {
  RunResult result;
  MissionCode code;
  std::string code_text;
  double seconds = 0;
};

// Runs the generator with a random source seeded with `seed` and writes the report when
// the command line asks for one. `inputs` receives the digests as the files are read, so
// that they are there even when the run stops. Throws GenerationError like the run.
[[nodiscard]] CodedRun coded_run(const CommandLine& line, RunContext context, std::uint64_t seed, InputDigests& inputs);

}  // namespace missiongen

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/coded_run.h"
#include "commands/command_line.h"
#include "commands/made_missions.h"
#include "pipeline/generate_mission.h"

namespace missiongen {

// `count` seeds: `first`, then seeds drawn from a source seeded with it.
[[nodiscard]] std::vector<std::uint64_t> batch_seeds(std::uint64_t first, unsigned count);

// Makes line.count missions "<mission_name>_1" ... "_N", each with its own seed and
// code, then "<mission_name>.rotation.txt" and "<mission_name>.stats.csv" beside them.
// A failed mission stops the batch with its message, saying how many were written; those
// stay, the list and the statistics are not written. Returns the missions and the two
// files, with the exit status.
[[nodiscard]] GenerationOutcome generate_batch(const GenerateCommand& line, const CommandServices& services,
                                               const RunContext& context, std::uint64_t first_seed);

}  // namespace missiongen

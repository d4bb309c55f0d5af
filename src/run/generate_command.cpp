#include "run/generate_command.h"

#include "run/batch.h"
#include "run/coded_run.h"
#include "base/generation_error.h"
#include "run/version.h"
#include "base/text.h"
#include "run/platform.h"

namespace missiongen {
namespace {

void print_differences(const MissionCode& replayed, const InputDigests& inputs, std::ostream& console) {
  const MissionCode current = mission_code_of(replayed.seed, program_version, inputs);
  for (const std::string& difference : replay_differences(replayed, current, inputs)) console << difference << '\n';
}

}  // namespace

int generate_command(const CommandLine& line, std::ostream& console) {
  // A malformed code stops before anything is read.
  const std::optional<MissionCode> replayed =
      line.replay ? std::optional(parse_mission_code(*line.replay)) : std::nullopt;
  const std::uint64_t seed = replayed ? replayed->seed : line.seed ? *line.seed : platform_seed();
  const RunContext context = context_for(line, console);
  if (line.count > 0) return generate_batch(line, context, seed);

  InputDigests inputs;
  try {
    const CodedRun run = coded_run(line, context, seed, inputs);
    if (replayed) print_differences(*replayed, inputs, console);
    console << "Mission code: " << run.code_text << '\n';
    if (!run.result.unwritten.empty()) {
      // The pair is in place: the last lines say so, and what is missing beside it.
      for (const std::string& fault : run.result.unwritten) console << "Not written: " << fault << '\n';
      console << "The mission " << quoted(utf8_text(run.result.mission_file)) << " and its labels were written.\n";
      return unwritten_status;
    }
  } catch (const GenerationError&) {
    // A changed input may be why a replay fails: say which differ before the fault.
    if (replayed) print_differences(*replayed, inputs, console);
    throw;
  }
  return 0;
}

}  // namespace missiongen

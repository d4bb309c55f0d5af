#include "commands/generate_command.h"

#include "base/generation_error.h"
#include "base/text.h"
#include "commands/batch.h"
#include "commands/coded_run.h"
#include "commands/mission_summary.h"
#include "commands/version.h"
#include "files/written_files.h"
#include "platform/platform.h"

namespace missiongen {
namespace {

void print_differences(const MissionCode& replayed, const InputDigests& inputs, std::ostream& console) {
  const MissionCode current = mission_code_of(replayed.seed, program_version, inputs);
  for (const std::string& difference : replay_differences(replayed, current, inputs)) console << difference << '\n';
}

}  // namespace

GenerationOutcome generate_missions(const GenerateCommand& line, std::ostream& console, std::ostream* warnings) {
  // A malformed code stops before anything is read.
  const std::optional<MissionCode> replayed =
      line.replay ? std::optional(parse_mission_code(*line.replay)) : std::nullopt;
  const std::uint64_t seed = replayed ? replayed->seed : line.seed ? *line.seed : platform_seed();
  const CommandServices services{console, warnings != nullptr ? *warnings : console, system_clock()};
  RunContext context = context_for(line);
  WrittenFiles written;
  context.written_files = &written;
  GenerationOutcome outcome;
  try {
    if (line.count > 0) {
      outcome = generate_batch(line, services, context, seed);
      print_written_files(written, console);
      return outcome;
    }
    InputDigests inputs;
    try {
      const CodedRun run = coded_run(line, services, context, seed, inputs);
      if (replayed) print_differences(*replayed, inputs, console);
      print_mission_end(run, line.verbosity, console);
      if (!run.result.unwritten.empty()) {
        // The pair is in place: the last lines say so, and what is missing beside it.
        for (const std::string& fault : run.result.unwritten) console << "Not written: " << fault << '\n';
        console << "The mission " << quoted(utf8_text(run.result.mission_file)) << " and its labels were written.\n";
        outcome.status = unwritten_status;
      }
      outcome.missions.push_back(written_mission(run));
    } catch (const GenerationError&) {
      // A changed input may be why a replay fails: say which differ before the fault.
      if (replayed) print_differences(*replayed, inputs, console);
      throw;
    }
  } catch (const GenerationError&) {
    // What a stop leaves written (a batch's earlier missions, a mission the check
    // rejected) stays: say where.
    print_written_files(written, console);
    throw;
  }
  print_written_files(written, console);
  return outcome;
}

int generate_command(const GenerateCommand& line, std::ostream& console, std::ostream* warnings) {
  return generate_missions(line, console, warnings).status;
}

}  // namespace missiongen

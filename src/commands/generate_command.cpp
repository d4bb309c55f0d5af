/*
 * Makes one mission or a batch and reports how the run ended. The caller owns the trail, which
 * generate_missions fills as it works, so its contents outlive an exception. After a stop the
 * caller hands that trail to print_stopped_generation; a run that returns has already printed its
 * own closing lines.
 */
#include "commands/generate_command.h"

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
  // Built with the replayed seed itself, so the seed cannot show up as a difference; only the
  // program version and the inputs can.
  const MissionCode current = mission_code_of(replayed.seed, program_version, inputs);
  for (const std::string& difference : replay_differences(replayed, current, inputs)) console << difference << '\n';
}

}  // namespace

void print_stopped_generation(const GenerationTrail& trail, std::ostream& console) {
  if (trail.replayed) print_differences(*trail.replayed, trail.inputs, console);
  print_written_files(trail.written, console);
}

GenerationOutcome generate_missions(const GenerateCommand& line, std::ostream& console, std::ostream* warnings,
                                    GenerationTrail& trail) {
  // A malformed code stops before anything is read.
  if (line.replay) trail.replayed = parse_mission_code(*line.replay);
  // A replayed code's seed wins over --seed, and the platform is asked only when neither is given.
  const std::uint64_t seed = trail.replayed ? trail.replayed->seed : line.seed ? *line.seed : platform_seed();
  const CommandServices services{console, warnings != nullptr ? *warnings : console, system_clock()};
  RunContext context = context_for(line);
  // Set before either branch runs, so files written before a throw are still listed.
  context.written_files = &trail.written;
  GenerationOutcome outcome;
  if (line.count > 0) {
    outcome = generate_batch(line, services, context, seed);
  } else {
    const CodedRun run = coded_run(line, services, context, seed, trail.inputs);
    if (trail.replayed) print_differences(*trail.replayed, trail.inputs, console);
    print_mission_end(run, line.verbosity, console);
    if (!run.result.unwritten.empty()) {
      // The pair is in place: the last lines say so, and what is missing beside it.
      for (const std::string& fault : run.result.unwritten) console << "Not written: " << fault << '\n';
      console << "The mission " << quoted(utf8_text(run.result.mission_file)) << " and its labels were written.\n";
      // The mission still joins the outcome below; only the status tells of the missing extras.
      outcome.status = unwritten_status;
    }
    outcome.missions.push_back(written_mission(run));
  }
  print_written_files(trail.written, console);
  return outcome;
}

}  // namespace missiongen

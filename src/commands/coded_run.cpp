#include "commands/coded_run.h"

#include <chrono>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/report.h"
#include "commands/stale_files.h"
#include "commands/version.h"
#include "files/output_files.h"
#include "platform/platform.h"
#include "settings/settings_file.h"

namespace missiongen {
RunContext context_for(const GenerateCommand& line) {
  RunContext context;
  context.verbosity = line.verbosity;
  context.started_as_program = true;
  if (line.config) {
    context.settings_file = *line.config;
    const auto folder = line.config->parent_path();
    context.working_folder = folder.empty() ? std::filesystem::path(".") : folder;
  }
  context.output_folder = line.out;
  context.after_generation = line.after_generation;
  return context;
}

CodedRun coded_run(const GenerateCommand& line, const CommandServices& services, RunContext context,
                   std::uint64_t seed, InputDigests& inputs) {
  // The run's one random source: its seed is the mission code's.
  RandomSource random(seed);
  context.inputs = &inputs;
  if (context.output_folder && context.write_output) {
    // A folder named on the command line is made, unlike the simulator's own folders.
    std::error_code error;
    std::filesystem::create_directories(*context.output_folder, error);
    if (error) {
      throw GenerationError("cannot make the output folder " + quoted(utf8_text(*context.output_folder)) + ": " +
                            error.message());
    }
  }

  const auto start = std::chrono::steady_clock::now();
  CodedRun run{generate_mission({services.console, services.warnings, random, services.clock}, context), {}, {}, 0, {}};
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.code = mission_code_of(seed, program_version, inputs);
  run.code_text = format_mission_code(run.code);

  std::vector<std::filesystem::path> written_now = run.result.picture_files;
  if (line.report && context.write_output) {
    const RunFacts facts{run.code_text, seed, program_version, &inputs, run.seconds};
    // Texts from the settings are 8-bit; a byte that is no UTF-8 must not stop the report.
    const auto report = mission_report(run.result, facts);
    try {
      write_output_files({{report_file(run.result),
                           report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n"}},
                         output_lock_wait, context.leftovers);
      if (context.written_files != nullptr) context.written_files->add(report_file(run.result));
      written_now.push_back(report_file(run.result));
    } catch (const GenerationError& error) {
      run.result.unwritten.push_back(error.what());  // the mission is in place: say so, not that it failed
    }
  }
  if (context.write_output) run.removed = remove_stale_companions(run.result.mission_file, written_now);
  return run;
}

}  // namespace missiongen

#include "commands/batch.h"

#include <cstdio>
#include <random>

#include "base/generation_error.h"
#include "commands/coded_run.h"
#include "commands/generate_command.h"
#include "commands/mission_contents.h"
#include "commands/mission_summary.h"
#include "files/output_files.h"
#include "mission_text/text_encoding.h"
#include "pipeline/shared_inputs.h"
#include "platform/platform.h"

namespace missiongen {
namespace {

constexpr std::uint64_t batch_seed_mask = (std::uint64_t{1} << 40) - 1;  // short codes, as platform seeds

// A CSV field, quoted when it holds a separator, a quote or a line end.
std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// How a dedicated server's rotation names a mission: its path from the simulator's data
// folder, without extension, with forward slashes; a mission outside that folder by its
// full path.
std::string rotation_entry(const RunContext& context, const RunResult& result) {
  const auto data =
      std::filesystem::absolute(context.working_folder / native_path(result.choices.frame.settings.il2_path + "\\data"))
          .lexically_normal();
  const auto mission = std::filesystem::absolute(result.mission_file.parent_path() / result.choices.frame.settings.mission_name)
                           .lexically_normal();
  const auto relative = mission.lexically_relative(data);
  if (relative.empty() || *relative.begin() == "..") return mission.generic_string();
  return relative.generic_string();
}

constexpr std::string_view stats_head =
    "code,map,game_type,date,time,weather,scenarios,planes,vehicles,ships,static_blocks,logic_blocks,icons,"
    "mission_bytes,labels_bytes,seconds\n";

std::string stats_row(const CodedRun& run) {
  const RunChoices& choices = run.result.choices;
  const auto count = [&](std::size_t MissionSummary::*kind) {
    return run.result.summary ? std::to_string((*run.result.summary).*kind) : std::string();
  };
  const std::vector<std::string> fields{
      run.code_text,
      choices.frame.settings.mission_map,
      std::string(name_of(choices.frame.settings.game_type)),
      choices.frame.date,
      choices.options.time_of_day,
      choices.options.cloud_desc,
      std::to_string(scenario_number(choices.sides[0].settings.scenario())) + "/" +
          std::to_string(scenario_number(choices.sides[1].settings.scenario())),
      count(&MissionSummary::planes),
      count(&MissionSummary::vehicles),
      count(&MissionSummary::ships),
      count(&MissionSummary::static_blocks),
      count(&MissionSummary::logic_blocks),
      count(&MissionSummary::icons),
      std::to_string(run.result.mission_bytes),
      std::to_string(run.result.labels_bytes),
      seconds_text(run.seconds),
  };
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += csv_field(fields[i]);
  }
  return row + "\n";
}

}  // namespace

std::vector<std::uint64_t> batch_seeds(std::uint64_t first, unsigned count) {
  std::vector<std::uint64_t> seeds{first};
  std::mt19937_64 source(first);
  while (seeds.size() < count) seeds.push_back(source() & batch_seed_mask);
  return seeds;
}

namespace {

// The rotation list and the statistics of the missions written, beside them.
void write_rotation_and_stats(const std::filesystem::path& folder, const std::string& name,
                              const std::string& rotation, const std::string& stats, WrittenFiles* written,
                              EndedRunLeftovers& leftovers) {
  const auto rotation_file = folder / (name + ".rotation.txt");
  const auto stats_file = folder / (name + ".stats.csv");
  // Both are read on Windows servers: CR LF line ends, as the missions have.
  write_output_files({{rotation_file, encode_mission(rotation)}, {stats_file, encode_mission(stats)}},
                     output_lock_wait, &leftovers);
  if (written != nullptr) {
    written->add(rotation_file);
    written->add(stats_file);
  }
}

}  // namespace

int generate_batch(const CommandLine& line, const RunContext& context, std::uint64_t first_seed) {
  const auto seeds = batch_seeds(first_seed, line.count);
  std::string rotation, stats(stats_head);
  std::filesystem::path folder;
  std::string name;
  bool all_written = true;
  // The missions of a batch read the same files: once.
  SharedInputs shared;
  // The folder of the batch is listed once, not once for each mission.
  EndedRunLeftovers leftovers;
  for (unsigned i = 0; i < line.count; ++i) {
    RunContext mission_context = context;
    mission_context.shared = &shared;
    mission_context.leftovers = &leftovers;
    mission_context.warn_of_settings = i == 0;  // the missions share one settings file
    mission_context.mission_name_suffix = '_';
    mission_context.mission_name_suffix += std::to_string(i + 1);
    InputDigests inputs;
    try {
      const CodedRun run = coded_run(line, mission_context, seeds[i], inputs);
      print_mission_end(run, context.verbosity, *context.console);
      for (const std::string& fault : run.result.unwritten) *context.console << "Not written: " << fault << '\n';
      all_written = all_written && run.result.unwritten.empty();
      rotation += rotation_entry(context, run.result) + "\n";
      stats += stats_row(run);
      folder = run.result.mission_file.parent_path();
      const std::string& full_name = run.result.choices.frame.settings.mission_name;
      name = full_name.substr(0, full_name.size() - mission_context.mission_name_suffix.size());
    } catch (const GenerationError& error) {
      // The missions written so far replaced those of an older batch: the list and the
      // statistics name them, not the older batch's missions, so that no server loads an
      // older mission as one of this batch.
      std::string written = "no mission of the batch was written";
      if (i > 0) {
        try {
          write_rotation_and_stats(folder, name, rotation, stats, context.written_files, leftovers);
          written = (i == 1 ? "the 1 mission written before it stays"
                            : "the " + std::to_string(i) + " missions written before it stay") +
                    std::string("; the rotation list and statistics name ") + (i == 1 ? "it" : "them") + " alone";
        } catch (const GenerationError& list_error) {
          written = std::string(list_error.what()) + "; the missions written before it stay";
        }
      }
      throw GenerationError("mission " + std::to_string(i + 1) + " of " + std::to_string(line.count) + ": " +
                            error.what() + " (" + written + ")");
    }
  }
  write_rotation_and_stats(folder, name, rotation, stats, context.written_files, leftovers);
  return all_written ? 0 : unwritten_status;
}

}  // namespace missiongen

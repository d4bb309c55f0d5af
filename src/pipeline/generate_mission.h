#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/random_source.h"
#include "compose/mission_pieces.h"
#include "compose/options_stage.h"
#include "compose/run_settings.h"
#include "compose/scenarios.h"
#include "compose/side_plan.h"
#include "files/written_files.h"
#include "pipeline/after_generation.h"
#include "pipeline/input_digests.h"
#include "pipeline/verbosity.h"
#include "review/mission_check.h"
#include "settings/settings.h"

namespace missiongen {

class SharedInputs;
class EndedRunLeftovers;

// What a run uses and does not own: where it prints, its one random source and its clock.
// The caller makes them (the command from its seed, a test with a fixed clock) and keeps
// them alive for the run.
struct RunServices {
  std::ostream& console;   // progress lines
  std::ostream& warnings;  // warnings and notes (the console itself where they share it)
  RandomSource& random;
  const Clock& clock;      // the briefing's creation time
};

// Where a run reads and writes, and what it may do besides.
struct RunContext {
  std::filesystem::path working_folder = ".";  // holds config.ini; relative settings paths start here
  Verbosity verbosity = Verbosity::normal;     // quiet: no progress lines; verbose: also the files read
  bool started_as_program = false;             // only the program runs the converter and the removal

  // What the command line may change; the defaults leave the run as it always was.
  std::filesystem::path settings_file;                // empty: working_folder / "config.ini"
  std::optional<std::filesystem::path> output_folder;  // instead of the game type's mission folder
  std::string mission_name_suffix;                     // appended to mission_name ("_3" in a batch)
  bool write_output = true;                            // false: compose in memory, write and run nothing
  bool check_unwritten = false;                        // with write_output false: check the mission in memory
  bool warn_of_settings = true;                        // false: another run of the batch has said them
  std::vector<SettingOverride> overrides;              // settings values that replace the file's
  InputDigests* inputs = nullptr;                      // when set, receives each input file as it is read
  SharedInputs* shared = nullptr;                      // when set, the inputs read once for several runs
  AfterGeneration after_generation;                    // the check of the written files, the picture
  WrittenFiles* written_files = nullptr;               // when set, gets each file written (or removed again)
  EndedRunLeftovers* leftovers = nullptr;              // when set, the leftovers of ended runs listed once for a batch
  // When set, called just before the mission's files are written (it may wait, or throw to
  // write nothing) and once they are in place: a batch writes its missions in their order.
  std::function<void()> before_writing, after_writing;
};

// What a run decided, each part as the step that made it left it.
struct RunChoices {
  MissionFrame frame;
  OptionsResult options;
  PlayedSides played = PlayedSides::both;
  SideOrder order;                      // the side whose pass ran first, then the other
  std::array<SidePlan, 2> sides;                // allied, axis
  std::array<std::string, 2> lone_fighters;     // allied, axis; "" for a side without one
  MissionPieces pieces;
};

// What a run made, for the report and the batch statistics.
struct RunResult {
  RunChoices choices;
  // The check's counts of the written mission; none when nothing was written or the
  // mission did not read into blocks.
  std::optional<MissionSummary> summary;
  // The check's line for the written files ("<file>: 4 planes, ...; no problems"); empty
  // when nothing was written.
  std::string check_line;
  // The check of the mission composed in memory, when the context asks for it.
  std::optional<CheckReport> unwritten_check;
  std::filesystem::path mission_file, labels_file;  // where they were (or would have been) written
  std::size_t mission_bytes = 0, labels_bytes = 0;  // their sizes on disk
  // Files asked for beside the mission (picture, page, report) that could not be written
  // once the mission was in place, and old files its clean-up left: one message each.
  std::vector<std::string> unwritten, left_behind;
  std::vector<std::filesystem::path> picture_files;   // written by --picture: the pictures, then the page
};

// One run: reads config.ini and the templates, composes the mission and writes its two
// files, then checks them and prints the check's summary. Throws GenerationError for every
// stopping fault, before any file is written; with `after_generation.strict`, also when
// the check finds a problem in the files written (they stay, the post-steps do not run).
// An empty `date` takes the date from the settings.
RunResult generate_mission(const RunServices& services, const RunContext& context, std::string_view date = {});

}  // namespace missiongen

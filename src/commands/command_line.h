#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "pipeline/after_generation.h"

namespace missiongen {

// A generation: one mission from ./config.ini with no arguments, as the program has always
// made it; a seed, a replayed code or a batch as asked. Its options also serve the runs of
// a dry run and of the settings page.
struct GenerateCommand {
  std::optional<std::filesystem::path> config;  // the settings file; its folder starts relative paths
  std::optional<std::uint64_t> seed;
  std::optional<std::string> replay;  // a mission code
  bool report = false;
  unsigned count = 0;  // 0: one mission under the configured name; N: a batch of N
  std::optional<std::filesystem::path> out;
  AfterGeneration after_generation;         // --strict, --picture
  Verbosity verbosity = Verbosity::normal;  // --quiet, --verbose
};

// --dry-run: every case in memory, nothing written.
struct DryRunCommand {
  GenerateCommand runs;  // the settings file and the check's options of its runs
  unsigned seeds = 10;   // seeds per case
};

// "check FILE": the check of a mission and its labels.
struct CheckCommand {
  std::filesystem::path file;
  bool strict_map = false;  // a map warning counts as a problem
  CheckThresholds thresholds;
};

// "picture FILE": a mission's briefing map.
struct PictureCommand {
  std::filesystem::path file;
  std::optional<std::filesystem::path> output;
  PictureOptions options;
};

// "template add-scenery TEMPLATE GROUP_FILE": an editor's group file merged into a template.
struct AddSceneryCommand {
  std::filesystem::path template_file;
  std::filesystem::path group_file;  // the editor's group file
  std::string group = "Static";      // the template's group it goes into
  std::optional<std::filesystem::path> output;
};

// "serve": the settings page.
struct ServeCommand {
  GenerateCommand runs;    // the settings file and the options of the runs the page starts
  int port = 8642;         // on 127.0.0.1 (0: any free port)
  bool open_page = false;  // open the page in the default browser
};

// What the command line asks for: one command.
using CommandLine =
    std::variant<GenerateCommand, DryRunCommand, CheckCommand, PictureCommand, AddSceneryCommand, ServeCommand>;

// The exit status of a wrong call: an unknown or missing option or argument, a value an
// option does not take, options that cannot be combined; also a file `check` cannot read.
inline constexpr int wrong_call_status = 2;

// The parsed command line, or the exit status when the parsing itself ended the program
// (--help and --version with 0, a wrong call with wrong_call_status after printing what is
// wrong and the usage), after printing to `out` or `err`.
struct ParsedCommandLine {
  std::optional<CommandLine> line;
  int exit_status = 0;
};

[[nodiscard]] ParsedCommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out,
                                                   std::ostream& err);

}  // namespace missiongen

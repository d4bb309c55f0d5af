#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "pipeline/after_generation.h"

namespace missiongen {

// What the command line asks for. With no arguments: one mission from ./config.ini, as
// the program has always made it.
struct CommandLine {
  std::optional<std::filesystem::path> config;  // the settings file; its folder starts relative paths
  std::optional<std::uint64_t> seed;
  std::optional<std::string> replay;  // a mission code
  bool report = false;
  bool dry_run = false;
  unsigned seeds = 10;  // seeds per case of a dry run
  unsigned count = 0;   // 0: one mission under the configured name; N: a batch of N
  std::optional<std::filesystem::path> out;
  AfterGeneration after_generation;  // --strict, --picture
  Verbosity verbosity = Verbosity::normal;  // --quiet, --verbose

  // A mission tool instead of a generation: "check FILE" or "picture FILE"; "template
  // add-scenery TEMPLATE GROUP_FILE"; or "serve", the settings page.
  enum class Tool { none, check, picture, add_scenery, serve } tool = Tool::none;
  std::filesystem::path tool_file;
  std::filesystem::path scenery_file;       // add-scenery: the editor's group file
  std::string scenery_group = "Static";     // add-scenery: the template's group it goes into
  std::optional<std::filesystem::path> scenery_output;
  std::optional<std::filesystem::path> picture_output;
  PictureOptions picture_options;
  int serve_port = 8642;   // serve: the port on 127.0.0.1 (0: any free port)
  bool open_page = false;  // serve: open the page in the default browser
};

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

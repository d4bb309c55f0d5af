/*
 * Declares the options and the two subcommands with CLI11, parses the arguments and fills a
 * CommandLine from them. Limits and conflicts are declared along with the options, so a call that
 * breaks them ends in the parse and never reaches the conversions after it. Numbers and flags are
 * bound straight to the CommandLine; paths, the seed and the mission code pass through local
 * strings first. When the parse ends early, for help, the version or an error, the result holds no
 * CommandLine, just the exit status.
 */
#include "run/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "run/platform.h"
#include "run/version.h"

namespace missiongen {
namespace {

// An unsigned 64-bit decimal, all of the text; the library would take "-1" as 2^64-1.
std::optional<std::uint64_t> parse_seed(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over ("12x") and a value past 2^64-1 are both refused, so a seed is never cut short
  // or wrapped.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Makes a new mission for the flight simulator from config.ini and the templates.", "missiongen"};
  app.set_version_flag("--version", std::string(program_version), "print the version and stop");
  app.get_formatter()->column_width(24);

  CommandLine line;
  // CLI11 keeps references to these strings and writes to them during the parse, so they must stay
  // alive until it is done.
  std::string config, replay, out_folder, seed;
  const auto config_option = app.add_option("--config", config,
                                            "read the settings from FILE instead of ./config.ini; its relative "
                                            "paths start from FILE's folder");
  config_option->option_text("FILE");
  const auto seed_option = app.add_option("--seed", seed, "seed the run's random source with N (0 to 2^64-1)");
  // A CLI11 validator returns an empty string to accept and a message to refuse. Seed text that
  // gets through the parse therefore converts without fail further down.
  seed_option->option_text("N")->check(CLI::Validator(
      [](const std::string& text) { return parse_seed(text) ? std::string() : "not a number from 0 to 2^64-1"; }, "N"));
  const auto replay_option =
      app.add_option("--replay", replay, "make again the mission of a mission code; says which inputs differ");
  // A mission code carries its own seed, so a second one from --seed would contradict it.
  replay_option->option_text("CODE")->excludes(seed_option);
  const auto report_option =
      app.add_flag("--report", line.report, "also write <mission_name>.report.json with every choice of the run");
  const auto dry_run_option = app.add_flag("--dry-run", line.dry_run,
                                           "write nothing: run every map, game type, scenario, start type and "
                                           "played side with many seeds, list the faults, check the templates");
  app.add_option("--seeds", line.seeds, "seeds per case of a dry run (default 10)")
      ->option_text("N")
      ->check(CLI::Range(1U, 100000U))
      ->needs(dry_run_option);
  const auto count_option = app.add_option("--count", line.count,
                                           "make N missions <mission_name>_1 ... _N with a rotation list and "
                                           "statistics");
  // Any count above 0 makes generate_command run a batch, so --count 1 is a batch of one and not a
  // plain run.
  count_option->option_text("N")->check(CLI::Range(1U, 100000U))->excludes(replay_option);
  const auto out_option =
      app.add_option("--out", out_folder, "write into DIR instead of the simulator's mission folder");
  out_option->option_text("DIR");
  // A dry run walks through its own seeds and writes no files, so options that choose a seed or
  // shape the output are refused beside it. CLI11 applies an exclusion both ways, whichever option
  // comes first. --config remains allowed, since the dry run loads its settings from there.
  dry_run_option->excludes(seed_option)
      ->excludes(replay_option)
      ->excludes(report_option)
      ->excludes(count_option)
      ->excludes(out_option);
  app.add_flag("--strict", line.after_generation.strict,
               "exit 1 when the check of the mission just written finds a problem");
  app.add_flag("--picture", line.after_generation.picture,
               "also write <mission_name>.svg and .html: the briefing map and the briefing");

  // The mission tools are subcommands; with none the program generates.
  std::string tool_file, picture_output, picture_side = "allied";
  CLI::App* check = app.add_subcommand("check", "check a mission file and its labels; exit 1 on any problem");
  check->add_option("FILE", tool_file, "the .mission file; its .eng is found beside it")->required();
  CLI::App* picture = app.add_subcommand("picture", "draw a mission's briefing map as an SVG picture");
  picture->add_option("FILE", tool_file, "the .mission file; its .eng is found beside it")->required();
  picture->add_option("--side", picture_side, "whose icons to draw: allied (default) or axis")
      ->check(CLI::IsMember({"allied", "axis"}));
  picture->add_option("-o", picture_output, "the picture file (default: the mission's name with .svg)")
      ->option_text("OUT.svg");
  picture->add_flag("--objects", line.picture_options.objects, "also every placed object and the front line");
  // At most one subcommand can be given, which is why both may bind FILE to the same string.
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error, out, err);
    // CLI11 has different nonzero codes for its kinds of error; they are folded into 1 here. Help
    // and version requests keep 0.
    return {std::nullopt, status == 0 ? 0 : 1};
  }
  // Paths go to the system as typed, never through the runtime's 8-bit code page.
  if (!config.empty()) line.config = argument_path(config);
  // The option is asked whether it was given because 0 is a valid seed and cannot stand for
  // "none".
  if (*seed_option) line.seed = parse_seed(seed);
  if (*replay_option) line.replay = replay;
  if (!out_folder.empty()) line.out = argument_path(out_folder);
  if (check->parsed() || picture->parsed()) {
    line.tool = check->parsed() ? CommandLine::Tool::check : CommandLine::Tool::picture;
    line.tool_file = argument_path(tool_file);
    if (!picture_output.empty()) line.picture_output = argument_path(picture_output);
    // The member check has let through only the two side names, so whatever is not "axis" is
    // "allied", which is also the default.
    line.picture_options.side = picture_side == "axis" ? PictureSide::axis : PictureSide::allied;
  }
  return {line, 0};
}

}  // namespace missiongen

/*
 * Turns the arguments into a ParsedCommandLine: a command with status 0, or no command with the
 * status to exit with. CLI11 fills local strings and flags, and its validators refuse bad numbers
 * during the parse, so the conversions afterwards can use parse_decimal's result untested. Help
 * and version leave the parse as exceptions and print on `out`; a wrong call is put into words by
 * the helpers here and goes to `err` with a usage text. After a successful parse the subcommands
 * are looked at first, then the dry run, and what remains is a generation.
 */
#include "commands/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <memory>
#include <sstream>

#include "base/nearest_name.h"
#include "commands/mission_code.h"
#include "commands/version.h"
#include "platform/platform.h"

namespace missiongen {
namespace {

// The two widths belong together: meanings are wrapped to 80 - 24 = 56 characters, the room left
// beside the names.
constexpr std::size_t help_width = 80;
constexpr std::size_t name_column = 24;

// An unsigned 64-bit decimal, all of the text. Every number of the command line is read so:
// the library would take "-1" as 2^64-1 and "0x10" as 16.
std::optional<std::uint64_t> parse_decimal(std::string_view text) {
  std::uint64_t value = 0;
  // from_chars accepts no sign and no leading blank for an unsigned type, and it stops at the
  // first character that is no digit. "0x10" therefore reads 0 and leaves "x10", which the test of
  // `end` refuses; 2^64 comes back as an out-of-range error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A whole number from 1 to 100000 for --count and --seeds, with a message that says so.
CLI::Validator whole_number(std::string what) {
  // CLI11 takes an empty string as acceptance and other text as the error message. `what` is
  // captured by copy because the validator outlives this call. The upper bound also keeps the
  // later casts to unsigned lossless.
  return CLI::Validator(
      [what](const std::string& text) {
        const auto value = parse_decimal(text);
        return value && *value >= 1 && *value <= 100000
                   ? std::string()
                   : "takes a whole number of " + what + " from 1 to 100000, not \"" + text + "\"";
      },
      "N");
}

// `text` broken at blanks into lines of at most `width` characters, joined by line ends.
std::string wrapped(std::string_view text, std::size_t width) {
  // With width 5, "ab cd ef" gives "ab cd" (2 + 1 + 2 = 5 still fits) and then "ef" on a new line
  // (5 + 1 + 2 = 8 does not). A word longer than the width is never cut; it stands on a line of
  // its own.
  std::string result;
  std::size_t line_length = 0;
  while (!text.empty()) {
    const auto blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    if (line_length > 0 && line_length + 1 + word.size() > width) {
      result += '\n';
      line_length = 0;
    } else if (line_length > 0) {
      result += ' ';
      ++line_length;
    }
    result += word;
    line_length += word.size();
  }
  return result;
}

// The help in 80 columns: meanings wrapped beside the option names, and no "Excludes:" or
// "Needs:" lists, which the meanings say in words.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(name_column); }

  std::string make_option_opts(const CLI::Option* option) const override {
    // An explicit option_text such as "FILE" wins. Without one, only a required option that takes
    // a value is marked; flags have type size 0 and get nothing.
    if (!option->get_option_text().empty()) return " " + option->get_option_text();
    return option->get_required() && option->get_type_size() != 0 ? " " + get_label("REQUIRED") : std::string();
  }
  std::string make_option_desc(const CLI::Option* option) const override {
    return wrapped(option->get_description(), help_width - name_column);
  }
  std::string make_subcommand(const CLI::App* sub) const override {
    std::stringstream out;
    CLI::detail::format_help(out, sub->get_display_name(true), wrapped(sub->get_description(), help_width - name_column),
                             name_column);
    return out.str();
  }
};

constexpr std::string_view help_footer =
    "Exit status: 0 when the mission was written (or the dry run or the check found\n"
    "nothing); 1 when a setting, template or value is at fault, the dry run found a\n"
    "fault, or the check (or --strict) found a problem in the mission; 2 for a wrong\n"
    "call (unknown or missing option or argument, a value an option does not take)\n"
    "and for a file check cannot read; 3 when the mission and its labels were written\n"
    "but a picture, page or report asked for beside them could not be.\n"
    "More in README.txt beside the program (README.md and docs/ in its source).";

constexpr std::string_view check_footer =
    "Exit status: 0 when the mission has no problem; 1 when it has one (with\n"
    "--strict-map, also a map warning); 2 when the file cannot be read or is no\n"
    "mission text file.";
constexpr std::string_view picture_footer =
    "Exit status: 0 when the picture was written; 1 when it could not be drawn or\n"
    "written; 2 when the file cannot be read or is no mission text file.";
constexpr std::string_view serve_footer =
    "Exit status: 0 when the page was stopped; 1 when it cannot start (the port in\n"
    "use, for one); 2 for a wrong call.";

// Every name an option of `command` answers to ("--seed", "-V").
std::vector<std::string> option_names(const CLI::App& command) {
  // CLI11 keeps the names without their dashes. They are put back here so that the candidates look
  // like the word as it was typed. A purely positional argument has neither kind of name and adds
  // nothing.
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

// The views point into `names`, which must outlive the call. Without a likely candidate the result
// is empty, and unexpected_word_message relies on that to choose its other wording.
std::string nearest_hint(std::string_view word, const std::vector<std::string>& names) {
  const std::vector<std::string_view> candidates(names.begin(), names.end());
  const auto meant = likely_meant(word, candidates);
  return meant ? "; did you mean " + *meant + "?" : std::string();
}

// The first word the command line did not expect, said with the one most likely meant:
// the library lists them all, last first ("4 --sede").
std::string unexpected_word_message(const CLI::App& app, const CLI::App& called, std::vector<std::string> extras) {
  // `extras` must not be empty; wrong_call_message checks that before calling.
  const std::string word = extras.front();
  // A lone "-" is treated as a plain word, not as an option.
  if (word.size() > 1 && word.front() == '-') {
    // Only the name counts for the message and the hint: "--sede=4" becomes "--sede". Without a
    // "=", find returns npos and the whole word stays.
    const std::string option = word.substr(0, word.find('='));
    std::vector<std::string> names = option_names(called);
    if (&called != &app) {
      // Options of the program itself may stand after a command's name.
      for (std::string& name : option_names(app)) names.push_back(std::move(name));
    }
    const std::string where = &called == &app ? std::string() : " of " + called.get_name();
    return "unknown option \"" + option + "\"" + where + nearest_hint(option, names);
  }
  if (&called != &app) {
    const bool takes_a_file = !called.get_options([](const CLI::Option* option) { return option->get_positional(); })
                                   .empty();
    return "\"" + word + "\" is one argument too many: " + called.get_name() +
           (takes_a_file ? " takes one FILE" : " takes none");
  }
  std::vector<std::string> commands;
  // The empty filter asks for every defined subcommand, not just the parsed ones. Only the top
  // level is listed, so add-scenery, which lives under template, is not among the candidates.
  for (const CLI::App* command : app.get_subcommands({})) commands.push_back(command->get_name());
  const std::string hint = nearest_hint(word, commands);
  return "unknown command \"" + word + "\"" +
         (hint.empty() ? " (the commands are check, picture, serve and template; a generation takes none)" : hint);
}

// A wrong call said in words: the library says "--count excludes --dry-run".
std::string wrong_call_message(const CLI::Error& error, const CLI::App& app, const CLI::App& called) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // The called command's own leftovers come first. A command with fallthrough hands unknown
    // words to its parent, so when it has none the whole tree is searched from `app`.
    std::vector<std::string> extras = called.remaining();
    if (extras.empty()) extras = app.remaining(true);
    if (!extras.empty()) return unexpected_word_message(app, called, std::move(extras));
  }
  std::string message = error.what();
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    // The 10 is the length of " excludes " with both blanks: "--count excludes --replay" becomes
    // "--count cannot be combined with --replay". If the library words it differently, its message
    // stays as it is.
    const auto at = message.find(" excludes ");
    if (at != std::string::npos) message.replace(at, 10, " cannot be combined with ");
  }
  return message;
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Makes a new mission for the flight simulator from config.ini and the templates.", "missiongen"};
  // Subcommands copy their parent's formatter when they are added, so it has to be set before the
  // first add_subcommand. The pointer is kept because the error path calls make_usage on it
  // directly.
  const auto formatter = std::make_shared<HelpFormatter>();
  app.formatter(formatter);
  app.set_version_flag("--version,-V", "missiongen " + std::string(program_version), "print the version and stop");
  app.footer(std::string(help_footer));

  GenerateCommand line;
  bool dry_run = false, strict_map = false, open_page = false;
  PictureOptions picture_options;
  std::string scenery_group = "Static";
  // Numbers are bound to strings so that the library does not convert them; parse_decimal does.
  // The number validators refuse empty text, so an empty `count` or `seeds` after the parse means
  // the option was not given.
  std::string config, replay, out_folder, seed, count, seeds, port;
  const auto config_option = app.add_option("--config", config,
                                            "read the settings from FILE instead of ./config.ini; its relative "
                                            "paths start from FILE's folder");
  config_option->option_text("FILE");
  const auto seed_option = app.add_option("--seed", seed, "seed the run's random source with N (0 to 2^64-1)");
  seed_option->option_text("N")->check(CLI::Validator(
      [](const std::string& text) {
        return parse_decimal(text) ? std::string() : "takes a whole number from 0 to 2^64-1, not \"" + text + "\"";
      },
      "N"));
  const auto replay_option =
      app.add_option("--replay", replay,
                     "make again the mission of a mission code; says which inputs differ; cannot be combined "
                     "with --seed");
  // A code that does not read is a wrong call, found before anything is read.
  replay_option->option_text("CODE")->excludes(seed_option)->check(CLI::Validator(
      [](const std::string& text) { return read_mission_code(text).fault; },
      "CODE"));
  const auto report_option =
      app.add_flag("--report", line.report, "also write <mission_name>.report.json with every choice of the run");
  const auto dry_run_option =
      app.add_flag("--dry-run", dry_run,
                   "write nothing: run every map, period, game type, scenario, start type and played side with "
                   "many seeds, check each mission, list the faults, check the templates; cannot be combined "
                   "with --seed, --replay, --report, --count, --out, --quiet or --verbose");
  app.add_option("--seeds", seeds, "with --dry-run: seeds per case (default 10)")
      ->option_text("N")
      ->check(whole_number("seeds"))
      ->needs(dry_run_option);
  const auto count_option =
      app.add_option("--count", count,
                     "make N missions <mission_name>_1 ... _N with a rotation list and statistics; cannot be "
                     "combined with --replay or --dry-run");
  // --seed is not excluded: a batch may be given its first seed.
  count_option->option_text("N")->check(whole_number("missions"))->excludes(replay_option);
  const auto out_option =
      app.add_option("--out", out_folder, "write into DIR instead of the simulator's mission folder");
  out_option->option_text("DIR")->check(CLI::Validator(
      [](const std::string& text) { return text.empty() ? "an empty name names no folder" : std::string(); }, "DIR"));
  bool quiet = false, verbose = false;
  const auto quiet_option = app.add_flag(
      "-q,--quiet", quiet,
      "print only a summary of each mission (map, date, sides, mission code) and the files written; warnings "
      "still go to the error output");
  const auto verbose_option =
      app.add_flag("-v,--verbose", verbose, "also print the files read and each mission's seed and time");
  verbose_option->excludes(quiet_option);
  // In CLI11 an exclusion works both ways, so naming the pairs here is enough, in whatever order
  // the options are typed.
  dry_run_option->excludes(seed_option)
      ->excludes(quiet_option)
      ->excludes(verbose_option)
      ->excludes(replay_option)
      ->excludes(report_option)
      ->excludes(count_option)
      ->excludes(out_option);
  const auto strict_option = app.add_flag("--strict", line.after_generation.strict,
                                          "exit 1 when the check of the mission just written finds a problem");
  // `strict_map` is shared with the flag of the same name under check. Here it needs --strict;
  // there it stands alone.
  app.add_flag("--strict-map", strict_map,
               "with --strict, a map warning (runway, map edge, model path, map names, season) also counts")
      ->needs(strict_option);
  const auto picture_option = app.add_flag("--picture", line.after_generation.picture,
                                           "also write <mission_name>.svg and .html: the briefing map and the briefing");
  bool no_picture_map = false;
  app.add_flag("--no-map", no_picture_map, "with --picture, leave out the map's towns, airfields and front line")
      ->needs(picture_option);

  // The mission tools are subcommands; with none the program generates.
  std::string tool_file, picture_output, picture_side = "allied";
  // `tool_file` receives the first positional argument of check, picture and add-scenery alike.
  // That works because at most one top-level command is accepted per call.
  CLI::App* check = app.add_subcommand(
      "check", "check a mission file and its labels; exit 1 on a problem, 2 when the file cannot be read");
  check->add_option("FILE", tool_file, "the .mission file; its .eng is found beside it")->required();
  check->add_flag("--strict-map", strict_map, "exit 1 on a map warning too");
  check->footer(std::string(check_footer));
  CLI::App* picture = app.add_subcommand("picture", "draw a mission's briefing map as an SVG picture");
  picture->add_option("FILE", tool_file, "the .mission file; its .eng is found beside it")->required();
  picture->add_option("--side", picture_side, "whose icons to draw: allied (default) or axis")
      ->check(CLI::IsMember({"allied", "axis"}));
  picture->add_option("-o", picture_output,
                      "the picture file, - for the standard output (default: the mission's name with .svg)")
      ->option_text("OUT.svg");
  picture->add_flag("--objects", picture_options.objects, "also every placed object and the front line");
  picture->footer(std::string(picture_footer));
  CLI::App* template_tool = app.add_subcommand("template", "work on a location template");
  // "template" does nothing by itself, so calling it without add-scenery is a wrong call.
  template_tool->require_subcommand(1);
  CLI::App* add_scenery = template_tool->add_subcommand(
      "add-scenery", "merge the blocks of a group file saved by the game's editor into a template's scenery group");
  std::string scenery_file, scenery_output;
  add_scenery->add_option("TEMPLATE", tool_file, "the location template (.mission); its .eng is found beside it")
      ->required();
  add_scenery->add_option("GROUP_FILE", scenery_file, "the group file the editor saved")->required();
  add_scenery->add_option("--group", scenery_group, "the template's group the blocks go into (default Static)");
  add_scenery->add_option("-o", scenery_output,
                          "the merged template (default: TEMPLATE's name with _scenery added); its .eng beside it")
      ->option_text("FILE");
  CLI::App* serve = app.add_subcommand("serve", "serve the settings page on 127.0.0.1: choose, check, save, generate");
  const auto port_option = serve->add_option("--port", port, "the port (default 8642; 0 takes any free port)");
  // 65535 is the highest TCP port. Zero passes too, since it asks for any free port.
  port_option->option_text("N")->check(CLI::Validator(
      [](const std::string& text) {
        const auto value = parse_decimal(text);
        return value && *value <= 65535 ? std::string() : "takes a whole number from 0 to 65535, not \"" + text + "\"";
      },
      "N"));
  serve->add_flag("--open", open_page, "open the page in the default browser");
  serve->footer(std::string(serve_footer));
  // Options that serve does not define go up to the program, so "serve --config FILE" fills
  // `config` and reaches the ServeCommand through `line`.
  serve->fallthrough();
  // Kept apart from `no_picture_map`: this one concerns the picture command, the other the picture
  // written after a generation.
  bool no_map = false;
  picture->add_flag("--no-map", no_map, "leave out the map's towns, airfields and front line");
  // Zero subcommands is a generation; two in one call are refused.
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
    // The mission tools and the page print what they print: a level of the console would
    // change nothing there.
    for (const CLI::App* command : {check, picture, serve}) {
      // Thrown inside the try, so it ends in the ParseError handler below and is reported like the
      // library's own errors. The library cannot find this case alone, because serve lets both
      // flags through to the program.
      if (command->parsed() && (quiet || verbose)) {
        throw CLI::ValidationError(quiet ? "--quiet" : "--verbose",
                                   "applies to a generation, not to " + command->get_name());
      }
    }
  } catch (const CLI::CallForHelp&) {
    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // it or both would be reported as wrong calls. app.help() describes the subcommand if one was
    // named.
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    out << "missiongen " << program_version << '\n';
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    // A wrong call: what is wrong, and the usage of the command it was meant for.
    const CLI::App* called = check->parsed()          ? check
                             : picture->parsed()      ? picture
                             : serve->parsed()        ? serve
                             : add_scenery->parsed()  ? add_scenery
                             : template_tool->parsed() ? template_tool
                                                       : &app;
    err << "Error: " << wrong_call_message(error, app, *called) << '\n';
    // get_name() gives only a command's own name, so the nested add-scenery is spelled out with
    // its parent. In the choice of `called` it is tested before template, because both count as
    // parsed when it runs.
    const std::string name = called == &app          ? "missiongen"
                             : called == add_scenery ? "missiongen template add-scenery"
                                                     : "missiongen " + called->get_name();
    err << formatter->make_usage(called, name) << "Run " << name << " --help for "
        << (called == &app ? "every option" : "its options") << ".\n";
    return {std::nullopt, wrong_call_status};
  }
  // The two flags exclude each other, so the order of the tests decides nothing.
  line.verbosity = quiet ? Verbosity::quiet : verbose ? Verbosity::verbose : Verbosity::normal;
  line.after_generation.strict_map = strict_map;
  line.after_generation.picture_map = !no_picture_map;
  if (!config.empty()) line.config = argument_path(config);
  // The validator has already accepted the text, so the optional holds a value from 1 to 100000
  // and the cast loses nothing.
  if (!count.empty()) line.count = static_cast<unsigned>(*parse_decimal(count));
  // The option itself is asked whether it was given. Seed 0 is a valid choice and stays distinct
  // from no seed, which leaves line.seed unset.
  if (*seed_option) line.seed = parse_decimal(seed);
  if (*replay_option) line.replay = replay;
  // Paths go to the system as typed, never through the runtime's 8-bit code page.
  if (!out_folder.empty()) {
    // The output folder follows the settings' path rules: a backslash separates folders on
    // every system, and the double quotes of a pasted path are no part of it.
    std::string folder = out_folder;
    // Quotes are removed wherever they stand, not only at the ends, and before native_path sees
    // the text.
    std::erase(folder, '"');
    line.out = native_path(folder);
  }
  // From here the first match returns. The check, picture and add-scenery commands carry only
  // their own values and leave `line` behind; serve and the dry run take it along as `runs`, so it
  // must be complete by now.
  if (check->parsed()) return {CheckCommand{argument_path(tool_file), strict_map, {}}, 0};
  if (picture->parsed()) {
    picture_options.map = !no_map;
    // IsMember let only "allied" and "axis" through, so everything but "axis" is allied.
    picture_options.side = picture_side == "axis" ? PictureSide::axis : PictureSide::allied;
    // Without -o the output is nullopt, which keeps "not given" apart from a name; the merged
    // template of add-scenery is handled the same way.
    return {PictureCommand{argument_path(tool_file),
                           picture_output.empty() ? std::nullopt : std::optional(argument_path(picture_output)),
                           picture_options},
            0};
  }
  if (add_scenery->parsed()) {
    return {AddSceneryCommand{argument_path(tool_file), argument_path(scenery_file), scenery_group,
                              scenery_output.empty() ? std::nullopt : std::optional(argument_path(scenery_output))},
            0};
  }
  if (serve->parsed()) {
    ServeCommand command{.runs = line, .open_page = open_page};
    // Set only when typed, so that the default of ServeCommand stands otherwise. Testing the
    // number instead would confuse port 0 with no port.
    if (*port_option) command.port = static_cast<int>(*parse_decimal(port));
    return {command, 0};
  }
  if (dry_run) {
    DryRunCommand command{.runs = line};
    // Without --seeds the default of DryRunCommand stays in force.
    if (!seeds.empty()) command.seeds = static_cast<unsigned>(*parse_decimal(seeds));
    return {command, 0};
  }
  return {line, 0};
}

}  // namespace missiongen

/*
 * Sorts the arguments by hand and passes them to the mission check, the picture tool or a
 * generating run. The first argument decides which, so the list must come without the program's
 * name. Arguments that fit none of the forms print the usage and return 2.
 */
#include "run/minimal_command_line.h"

#include "run/after_generation.h"
#include "run/program.h"
#include "tools/map_picture.h"
#include "tools/mission_check.h"

namespace missiongen {
namespace {

constexpr const char* usage =
    "usage: missiongen [--picture] [--strict]\n"
    "       missiongen check FILE.mission\n"
    "       missiongen picture FILE.mission [--side allied|axis] [-o OUT.svg] [--objects]\n";

int wrong_call(std::ostream& err) {
  err << usage;
  return 2;
}

int picture_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  PictureOptions options;
  std::optional<std::filesystem::path> output;
  std::optional<std::filesystem::path> mission;
  // Index 0 is the word "picture" itself.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Tested before arguments[i + 1] is read. An option whose value is missing, or a side other
    // than the two, falls through to the usage message.
    const bool has_value = i + 1 < arguments.size();
    if (argument == "--objects") {
      options.objects = true;
    } else if (argument == "--side" && has_value && (arguments[i + 1] == "allied" || arguments[i + 1] == "axis")) {
      options.side = arguments[++i] == "allied" ? PictureSide::allied : PictureSide::axis;
    } else if (argument == "-o" && has_value) {
      // The step of i consumes the value, so the loop does not take it for the mission file. Any
      // text is accepted, even one with a leading dash.
      output = arguments[++i];
    } else if (!argument.starts_with("-") && !mission) {
      // Only the first plain argument is taken; a second one is a wrong call.
      mission = argument;
    } else {
      return wrong_call(err);
    }
  }
  if (!mission) return wrong_call(err);
  return run_picture(*mission, output, options, out, err);
}

}  // namespace

int run_command_line(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (!arguments.empty() && arguments[0] == "check") {
    if (arguments.size() != 2) return wrong_call(err);
    return run_check(arguments[1], out, err);
  }
  if (!arguments.empty() && arguments[0] == "picture") return picture_command(arguments, out, err);
  AfterGeneration after;
  for (const std::string& argument : arguments) {
    if (argument == "--picture") {
      after.picture = true;
    } else if (argument == "--strict") {
      after.strict = true;
    } else {
      // A tool name that is not in first place also ends here, as in "--strict check FILE".
      return wrong_call(err);
    }
  }
  return run_program(after);
}

}  // namespace missiongen

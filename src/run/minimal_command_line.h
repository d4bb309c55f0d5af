#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace missiongen {

// The program's arguments, read by hand until the full command line arrives:
//   (none) [--picture] [--strict]   one generation run from config.ini
//   check FILE                      check a mission and its labels
//   picture FILE [--side allied|axis] [-o OUT.svg] [--objects]
// Returns the exit status; a wrong call prints the usage on `err` and returns 2.
[[nodiscard]] int run_command_line(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace missiongen

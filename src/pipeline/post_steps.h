#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/written_files.h"
#include "platform/platform.h"

#include "pipeline/verbosity.h"

namespace missiongen {

// What the program does after writing a mission, when the settings ask for it.
struct PostSteps {
  std::filesystem::path converter_folder;  // holds MissionResaver.exe; its working folder
  std::filesystem::path data_folder;
  std::filesystem::path mission_file;
  bool run_converter = false;
  bool remove_mission_file = false;
};

inline constexpr const char* converter_name = "MissionResaver.exe";

// Runs the converter on the mission file and waits for it, then removes the mission
// file, each when asked; a converter that was asked for and could not start or failed
// leaves the mission file in place, and says so. The call, the converter's output and the
// removal go to `streams.progress`; a converter that cannot be started or that fails, a kept
// mission and a file that cannot be removed are reported on `streams.warnings` and never
// stop the program. A removed mission file leaves `written`, when that is set.
void run_post_steps_of(const PostSteps& steps, const RunStreams& streams, WrittenFiles* written = nullptr);
// The same with every line on `console`.
void run_post_steps_of(const PostSteps& steps, std::ostream& console, WrittenFiles* written = nullptr);

// What the console says of a converter run that did not end well, one line each; none
// when it ran and ended with status 0.
[[nodiscard]] std::vector<std::string> converter_fault_lines(const std::filesystem::path& converter,
                                                             const ProgramEnd& end);

// The last `count` lines of a program's output that are not blank, without their line ends.
[[nodiscard]] std::vector<std::string> last_lines(std::string_view output, std::size_t count);

}  // namespace missiongen

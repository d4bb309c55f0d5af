/*
 * Carries out the converter run and the removal of the mission file, each switched by its own flag
 * and in that order, so the converter still finds its input. Faults end as console lines.
 */
#include "run/post_steps.h"

#include <string>
#include <system_error>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "run/platform.h"

namespace missiongen {

void run_post_steps_of(const PostSteps& steps, std::ostream& console) {
  if (steps.run_converter) {
    console << converter_name << " -t -d " << quoted(utf8_text(steps.data_folder)) << " -f "
            << quoted(utf8_text(steps.mission_file)) << "\n\n";
    // Sends the line out before the converter starts, so its own output cannot appear ahead of it.
    console.flush();
    // The paths go to the converter as the system's own paths, never through 8-bit text.
    const auto word = [](std::string_view text) { return std::filesystem::path(text).native(); };
    const std::vector<ProgramArgument> arguments{word("-t"), word("-d"), steps.data_folder.native(), word("-f"),
                                                 steps.mission_file.native()};
    // False only tells that the converter did not start; a failure inside it is not seen here.
    if (!run_and_wait(steps.converter_folder / converter_name, arguments, steps.converter_folder)) {
      console << "Could not start the converter " << quoted(utf8_text(steps.converter_folder / converter_name))
              << '\n';
    }
  }
  if (steps.remove_mission_file) {
    console << "Removing " << quoted(utf8_text(steps.mission_file)) << '\n';
    std::error_code error;
    // Removing a missing file returns false without an error, so both are tested; the message then
    // has no reason to add.
    if (!std::filesystem::remove(steps.mission_file, error) || error) {
      console << "Could not remove " << quoted(utf8_text(steps.mission_file))
              << (error ? ": " + error.message() : std::string()) << '\n';
    }
  }
}

}  // namespace missiongen

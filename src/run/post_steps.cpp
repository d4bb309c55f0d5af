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
    const std::string data_folder = steps.data_folder.string();
    const std::string mission_file = steps.mission_file.string();
    console << converter_name << " -t -d " << quoted(data_folder) << " -f " << quoted(mission_file) << "\n\n";
    console.flush();
    const std::vector<std::string> arguments{"-t", "-d", data_folder, "-f", mission_file};
    if (!run_and_wait(steps.converter_folder / converter_name, arguments, steps.converter_folder)) {
      console << "Could not start the converter " << quoted((steps.converter_folder / converter_name).string())
              << '\n';
    }
  }
  if (steps.remove_mission_file) {
    console << "Removing " << quoted(steps.mission_file.string()) << '\n';
    std::error_code error;
    if (!std::filesystem::remove(steps.mission_file, error) || error) {
      console << "Could not remove " << quoted(steps.mission_file.string())
              << (error ? ": " + error.message() : std::string()) << '\n';
    }
  }
}

}  // namespace missiongen

#pragma once

#include <filesystem>
#include <ostream>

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
// file, each when asked. Faults are reported on `console` and never stop the program.
void run_post_steps_of(const PostSteps& steps, std::ostream& console);

}  // namespace missiongen

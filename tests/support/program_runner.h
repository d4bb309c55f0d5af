#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace missiongen::testing {

// What the built program printed and returned.
struct ProgramOutput {
  int status = -1;
  std::string out, err;
};

// Starts build/missiongen in `folder` with `arguments`, through the shell, and waits for
// it; its output is caught in files beside the fixture.
[[nodiscard]] ProgramOutput run_missiongen(const std::filesystem::path& folder,
                                           const std::vector<std::string>& arguments = {});

// The code of the last "Mission code: " line of a console output, or "".
[[nodiscard]] std::string last_mission_code(const std::string& console);

}  // namespace missiongen::testing

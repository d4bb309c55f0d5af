#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "commands/coded_run.h"

namespace missiongen {

// One mission a command made, as its last console lines and the settings page show it.
struct WrittenMission {
  std::string code;  // the mission code
  std::string name;  // the mission name ("<mission_name>_3" in a batch)
  std::filesystem::path mission_file, labels_file;
  std::string check_line;  // the check's line for the files written
  std::vector<std::filesystem::path> briefing_files;  // with --picture: the pictures, then the page
  PlayedSides played = PlayedSides::both;
};

[[nodiscard]] WrittenMission written_mission(const CodedRun& run);

// What a generation or a batch made: its exit status, its missions in their order and a
// batch's rotation list and statistics (empty paths for one mission, or a batch that
// stopped before writing them).
struct GenerationOutcome {
  int status = 0;
  std::vector<WrittenMission> missions;
  std::filesystem::path rotation_file, statistics_file;
};

}  // namespace missiongen

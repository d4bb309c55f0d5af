#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

#include "tools/map_picture.h"
#include "tools/mission_check.h"

namespace missiongen {

// What a run does with the mission it has just written.
struct AfterGeneration {
  bool strict = false;   // a problem found by the check stops the run (status 1); the files stay
  bool strict_map = false;  // with `strict`, so does a map warning (see tools/map_warnings.h)
  bool picture = false;  // also write <mission_name>.svg and <mission_name>.html beside the mission
  PictureSide picture_side = PictureSide::allied;
  bool picture_map = true;  // the map's towns, airfields and front beneath the icons
  CheckThresholds thresholds;
};

// Checks the two files just written, given as their bytes on disk: prints each problem as
// "Warning: file:line: ...", the size warnings, and the summary line on `console`; with
// `options.picture` writes the picture and the briefing page beside the mission. Returns
// the check's report. Throws GenerationError when a picture file cannot be written.
CheckReport after_generation(const std::filesystem::path& mission_file, std::string_view mission_bytes,
                             const std::filesystem::path& labels_file, std::string_view labels_bytes,
                             const AfterGeneration& options, std::ostream& console);

}  // namespace missiongen

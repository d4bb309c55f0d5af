#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "compose/choices.h"
#include "files/written_files.h"
#include "pipeline/verbosity.h"
#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "review/map_picture.h"
#include "review/mission_check.h"

namespace missiongen {

// What a run does with the mission it has just written.
struct AfterGeneration {
  bool strict = false;   // a problem found by the check stops the run (status 1); the files stay
  bool strict_map = false;  // with `strict`, so does a map warning (see review/map_warnings.h)
  bool picture = false;  // also write the pictures and the briefing page beside the mission
  PlayedSides played = PlayedSides::both;  // whose pictures to draw
  bool picture_map = true;  // the map's towns, airfields and front beneath the icons
  CheckThresholds thresholds;
};

struct AfterGenerationResult {
  CheckReport check;
  std::vector<std::filesystem::path> pictures_written;  // the pictures and the page, in the order written
  // Why the pictures and the page are not written, when they could not be: one message.
  std::vector<std::string> unwritten;
};

// The sides whose pictures a run draws: the side played, or both (allied first).
[[nodiscard]] std::vector<PictureSide> picture_sides(PlayedSides played);

// A mission's briefing: the map picture of each side asked for, in that order, and the page
// that shows them. `options` gives all but the side; `labels` may be null.
struct Briefing {
  std::vector<MapPicture> pictures;
  std::string page;
};
[[nodiscard]] Briefing make_briefing(const MissionTree& mission, const LabelTable* labels,
                                     const std::vector<PictureSide>& sides, PictureOptions options);

// Checks the two files just written, given as their bytes on disk: prints each problem as
// "Warning: file:line: ...", the size warnings and the notes on `streams.warnings`, and
// the summary line on `streams.progress`. With
// `options.picture` also draws the picture of each side played and the briefing page:
// one side gives <mission_name>.svg, both sides <mission_name>_allied.svg and
// <mission_name>_axis.svg, and the page <mission_name>.html shows them (with a switch
// when there are two); a picture with nothing to draw says why in a note. Returns
// the check's report and the files written, which are also added to `written` when that
// is set. A picture or page that cannot be written stops nothing: the mission is in place,
// and the result says why they are missing.
AfterGenerationResult after_generation(const std::filesystem::path& mission_file, std::string_view mission_bytes,
                                       const std::filesystem::path& labels_file, std::string_view labels_bytes,
                                       const AfterGeneration& options, const RunStreams& streams,
                                       WrittenFiles* written = nullptr);

// One console line per picture file written ("Picture: ...", "Briefing page: ...").
void print_pictures_written(const std::vector<std::filesystem::path>& files, std::ostream& console);

}  // namespace missiongen

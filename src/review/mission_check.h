#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace missiongen {

class MissionTree;
class MissionSurvey;

// Sizes above which a mission is reported as heavy for a multiplayer server. Rules of
// thumb: published squadron missions that run well stay below them (the busiest of those
// measured hold 53 planes, 65 vehicles, 13 ships, 6,700 static blocks, 900 logic blocks
// and 524 icons).
struct CheckThresholds {
  std::size_t planes = 100;
  std::size_t vehicles = 250;
  std::size_t ships = 60;
  std::size_t static_blocks = 10000;
  std::size_t logic_blocks = 5000;
  std::size_t icons = 1000;

  // How a plane that starts on the ground, or an airfield, may stand off the map's runways:
  // within this distance of one, turned no more than this from it or its reverse.
  double runway_distance_m = 150;
  double runway_turn_degrees = 5;
  // A season's landscape is accepted this many months beyond the season's edges, where
  // the game's campaigns draw them differently.
  int season_margin_months = 1;
};

// What a mission holds. Planes are Plane blocks with an Index (an airfield's plane list
// entries are not counted); vehicles are Vehicle and Train blocks; static blocks are Block,
// Bridge, Ground, Airfield and Flag blocks; logic blocks are the MCU_ blocks other than
// MCU_Icon, which are counted as icons.
struct MissionSummary {
  std::size_t planes = 0;
  std::size_t vehicles = 0;
  std::size_t ships = 0;
  std::size_t static_blocks = 0;
  std::size_t logic_blocks = 0;
  std::size_t icons = 0;
};

// The counts of the summary, over every block of the tree.
[[nodiscard]] MissionSummary summarise(const MissionTree& tree);

struct CheckReport {
  std::vector<std::string> problems;  // "file:line: what is wrong" (or "file: ..." for a whole file)
  std::vector<std::string> warnings;  // sizes above the thresholds, then the map warnings
  std::size_t map_warnings = 0;       // how many of the warnings are map warnings
  std::vector<std::string> notes;     // information, never counted (a map the facts lack)
  std::optional<MissionSummary> summary;  // none when the text could not be read into blocks

  // "<file>: 4 planes, 12 vehicles, ...; no problems" (or "; 3 problems").
  [[nodiscard]] std::string summary_line(std::string_view mission_name) const;
};

// Checks a mission as its two files hold it: `mission_bytes` is the mission text file,
// `labels_bytes` the labels file beside it (nullopt when there is none). The names are
// the ones the messages give for the files.
[[nodiscard]] CheckReport check_mission(std::string_view mission_bytes, std::string_view mission_name,
                                        std::optional<std::string_view> labels_bytes, std::string_view labels_name,
                                        const CheckThresholds& thresholds = {});

// A mission text handed over piece by piece from its start, as often as asked: gives each
// piece to `take` in order and returns why the text could not be read whole ("" when it was).
using MissionTextPieces = std::function<std::string(const std::function<void(std::string_view)>& take)>;

// check_mission over a text read in pieces and never held whole, after its first walk
// (`survey`, finished, over the same pieces): it reads the text once more, and keeps far
// less than a large mission. The caller tells a text that is no mission at all, and one
// cut in the middle of a line, from the survey. A text that reads differently the second
// time (a file written while checked) stops with a GenerationError.
[[nodiscard]] CheckReport check_surveyed_mission(const MissionSurvey& survey, const MissionTextPieces& pieces,
                                                 std::string_view mission_name,
                                                 std::optional<std::string_view> labels_bytes,
                                                 std::string_view labels_name, const CheckThresholds& thresholds = {});

// Writes the problems, the warnings, the notes and the summary line of `report`, one per line.
void print_check_report(const CheckReport& report, std::string_view mission_name, std::ostream& out);

}  // namespace missiongen

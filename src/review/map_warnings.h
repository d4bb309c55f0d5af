#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mission_model/mission_tree.h"
#include "review/first_fields.h"
#include "review/mission_check.h"
#include "review/mission_map.h"

namespace missiongen {

// Checks a mission against the facts of its map (told by its Options block) and appends
// one "file:line: warning: ..." line per finding to `warnings`:
// - an Airfield block, or a Plane that starts on the runway or the parking, farther than
//   `thresholds.runway_distance_m` from every runway of the map, or within it but turned
//   more than `thresholds.runway_turn_degrees` from each runway there and its reverse (an
//   Airfield with a Chart is judged by the runway points of its Chart); a Plane that starts
//   on the parking within that distance of a parking place of the map stands right, whichever
//   way it faces;
// - an object outside the map;
// - a Model or Script path the game does not have, with the nearest known path;
// - landscape, GuiMap or SeasonPrefix names that do not belong to the map or together;
// - a season's landscape on a date more than `thresholds.season_margin_months` outside
//   that season.
// A mission on a map the facts do not cover gets one line in `notes` and no warnings; one
// whose Options block names no map gets neither.
// Returns the number of warnings added.
std::size_t check_against_map(const MissionTree& mission, const CheckThresholds& thresholds,
                              std::vector<std::string>& warnings, std::vector<std::string>& notes);

// The same check taken block by block, for a mission walked in parts: made with the names
// of its Options block (the names of the map's table and the season are checked then),
// then given each block in text order, parents first. REQUIRES: `names`, and each block
// while it is taken, outlive the check.
class MapWarnings {
 public:
  MapWarnings(const MissionMapNames& names, std::string_view source, const CheckThresholds& thresholds,
              std::vector<std::string>& warnings, std::vector<std::string>& notes);
  ~MapWarnings();
  MapWarnings(const MapWarnings&) = delete;
  MapWarnings& operator=(const MapWarnings&) = delete;

  // `first` holds the block's first fields (FirstFields::of).
  void take(const MissionBlock& block, const FirstFields& first);
  // The warnings added so far.
  [[nodiscard]] std::size_t count() const;

 private:
  class MapCheck;
  std::vector<std::string>& warnings_;
  std::size_t before_;
  std::unique_ptr<MapCheck> check_;
};

}  // namespace missiongen

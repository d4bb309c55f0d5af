#pragma once

#include <string>

namespace missiongen {

// The texts the assembly joins, and the labels: filled by the compose frame, then edited
// and added to by each side's pass, which stores what its stages return.
struct MissionPieces {
  std::string mission_options;  // the Options block, as the options stage wrote it
  std::string mission_logic, mission_airfields;  // cut from the joined templates
  std::string mission_smoke;
  std::string defence_pool;  // both sides' defence groups, gunners set, for every later placement
  std::string placed_defences;   // the placed defences
  std::string mission_icons;
  std::string mission_transports;
  std::string labels;  // the joined labels, captioned by the ground start and filled by the briefing
};

}  // namespace missiongen

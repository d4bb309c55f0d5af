#include "settings/value_checks.h"

#include <string>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "settings/start_settings.h"

namespace missiongen {

PlayedSides read_played_sides(const Settings& settings, GameType game_type) {
  const long long sides = settings.integer(mission_section, "side");
  if (sides < 0 || sides > 2) {
    throw GenerationError("setting \"side\" in section [" + std::string(mission_section) + "]: " +
                          std::to_string(sides) + " is not 0 (both sides), 1 (allied only) or 2 (axis only)");
  }
  // A single mission seats its one player on the played side; with both sides played
  // nobody would have a plane.
  if (sides == 0 && game_type == GameType::single) {
    throw GenerationError("setting \"side\" in section [" + std::string(mission_section) +
                          "]: 0 (both sides) gives a single mission (setting \"game_type\" = single) no plane for "
                          "the player; set side = 1 (allied) or side = 2 (axis), or game_type = cooperative");
  }
  return static_cast<PlayedSides>(sides);
}

}  // namespace missiongen

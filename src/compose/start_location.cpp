/*
 * Turns a side's start location setting into the two-digit airfield suffix, or draws one, and
 * prints the result.
 */
#include "compose/start_location.h"

#include <array>
#include <vector>

namespace missiongen {

std::string choose_airfield_suffix(const MissionKeys& keys, RandomSource& random, const MissionFrame& frame,
                                   const SideSettings& side) {
  // Indexed by the setting's position in start_location_names, so both orders must stay matched:
  // position 0 gives "03", position 2 gives "01".
  static const std::array<const char*, 3> suffixes{"03", "02", "01"};
  const auto location =
      keys.choice("start_location_" + side.name(), {start_location_names.begin(), start_location_names.end()});
  if (side.random_config() && !frame.dogfight()) {
    static const std::vector<std::string> drawn{"01", "02", "03"};
    return random.choice(drawn, "airfield suffixes");
  }
  return suffixes[location];
}

void print_airfield_line(std::ostream& console, const SideSettings& side, std::string_view suffix) {
  console << "Airfield for " << side.name() << ": " << suffix << '\n';
}

}  // namespace missiongen

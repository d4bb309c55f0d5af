/*
 * Turns a side into its name and a written altitude into a level.
 */
#include "compose/choices.h"

#include <utility>

namespace missiongen {

const std::string& name_of(Side side) {
  static const std::array<std::string, 2> names{"allied", "axis"};
  return names[index_of(side)];
}

AltitudeSetting read_altitude(std::string written) {
  for (std::size_t i = 0; i < altitude_names.size(); ++i) {
    // altitude_names must keep Altitude's order, because the index becomes the level.
    if (altitude_names[i] == written) return {static_cast<Altitude>(i), std::move(written)};
  }
  return {std::nullopt, std::move(written)};
}

}  // namespace missiongen

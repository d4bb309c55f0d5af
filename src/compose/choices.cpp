/*
 * Looks up side names in a static table, so returned references stay valid.
 */
#include "compose/choices.h"

namespace missiongen {

const std::string& name_of(Side side) {
  static const std::array<std::string, 2> names{"allied", "axis"};
  return names[index_of(side)];
}

}  // namespace missiongen

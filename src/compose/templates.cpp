#include "compose/templates.h"

#include "mission_text/primitives.h"

namespace missiongen {

std::string Templates::group(std::string_view name) const { return require_group(joined_, name, "the joined templates"); }

}  // namespace missiongen

#include "data/objectives.h"

#include "mission_text/numbers.h"
#include "run/generation_error.h"

namespace missiongen {

const ObjectiveDesc& objective_desc(std::string_view target_type) {
  for (const ObjectiveDesc& row : OBJECTIVE_DESC_ALL) {
    if (row.target_type == target_type) return row;
  }
  throw GenerationError("OBJECTIVE_DESC_ALL has no target type " + quoted(target_type));
}

}  // namespace missiongen

#include "data/objectives.h"

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

const ObjectiveDesc& objective_desc(std::string_view target_type) {
  for (const ObjectiveDesc& row : OBJECTIVE_DESC_ALL) {
    if (row.target_type == target_type) return row;
  }
  throw GenerationError("OBJECTIVE_DESC_ALL has no target type " + quoted(target_type));
}

}  // namespace missiongen

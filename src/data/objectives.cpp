/*
 * Matches target types by exact, case-sensitive text and derives from the name alone how a target
 * is treated and placed.
 */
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

TargetTraits target_traits(std::string_view target_type) {
  TargetTraits traits;
  traits.moving = target_type == "ships" || target_type == "vehicles";
  // Reads moving, so that must be set first: ships and vehicles count as ground units through it.
  traits.ground_units = traits.moving || target_type == "artillery" || target_type == "armor" || target_type == "train";
  traits.airborne = target_type == "balloon";
  traits.has_route = target_type == "vehicles";
  return traits;
}

std::string_view placed_target_type(std::string_view target_type, std::string_view helpers) {
  // One "objective_ships_" anywhere in helpers is enough to keep ships.
  if (target_type == "ships" && helpers.find("objective_ships_") == std::string_view::npos) return "boats";
  return target_type;
}

}  // namespace missiongen

/*
 * Finds target types in OBJECTIVE_DESC_ALL by exact name. For a name without a row, the traits
 * fall back to `a_place`, while objective_desc and situations() throw.
 */
#include "data/objectives.h"

#include <utility>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

namespace {

const ObjectiveDesc* find_row(std::string_view target_type) {
  for (const ObjectiveDesc& row : OBJECTIVE_DESC_ALL) {
    if (row.target_type == target_type) return &row;
  }
  return nullptr;
}

[[noreturn]] void no_row(std::string_view target_type) {
  throw GenerationError("OBJECTIVE_DESC_ALL has no target type " + quoted(target_type));
}

}  // namespace

const ObjectiveDesc& objective_desc(std::string_view target_type) {
  if (const ObjectiveDesc* row = find_row(target_type)) return *row;
  no_row(target_type);
}

TargetTraits target_traits(std::string_view target_type) {
  const ObjectiveDesc* row = find_row(target_type);
  return row == nullptr ? a_place : row->traits;
}

// The search reads name_, since `name` is already moved from; name_ must therefore stay declared
// before row_. Copies can share the row pointer because the table has static storage.
TargetType::TargetType(std::string name) : name_(std::move(name)), row_(find_row(name_)) {}

const std::array<std::string_view, 2>& TargetType::situations() const {
  if (row_ == nullptr) no_row(name_);
  return row_->situations;
}

std::vector<TargetType> target_types_named(const std::vector<std::string>& names) {
  std::vector<TargetType> types;
  types.reserve(names.size());
  for (const std::string& name : names) types.emplace_back(name);
  return types;
}

std::string_view placed_target_type(std::string_view target_type, std::string_view helpers) {
  // An empty `helpers` also turns "ships" into "boats". Otherwise the result views the caller's
  // text, which must outlive it.
  if (target_type == "ships" && helpers.find("objective_ships_") == std::string_view::npos) return "boats";
  return target_type;
}

}  // namespace missiongen

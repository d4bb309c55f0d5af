#include "compose/templates.h"

#include "base/generation_error.h"
#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {

namespace {
constexpr std::string_view where = "the joined templates";
}  // namespace

std::string Templates::group(std::string_view name) const { return require_group(joined_, name, where); }

std::string_view Templates::group_inside(std::string_view name) const {
  const auto inside = find_group_inside(joined_, name);
  if (!inside) throw GenerationError("group " + quoted(name) + " not found in " + std::string(where));
  return *inside;
}

}  // namespace missiongen

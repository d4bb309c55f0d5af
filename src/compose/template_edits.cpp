#include "compose/template_edits.h"

#include "base/generation_error.h"
#include "base/text.h"

namespace missiongen {

std::string replace_field_after(std::string_view text, std::string_view anchor, std::string_view field,
                                std::string_view replacement, std::string_view where) {
  const auto anchor_at = text.find(anchor);
  if (anchor_at == std::string_view::npos) {
    throw GenerationError(quoted(anchor) + " not found in " + std::string(where));
  }
  const auto field_at = text.find(field, anchor_at + anchor.size());
  if (field_at == std::string_view::npos) {
    throw GenerationError(quoted(field) + " not found after " + quoted(anchor) + " in " + std::string(where));
  }
  std::string result;
  result.reserve(text.size() + replacement.size());
  result.append(text, 0, field_at);
  result.append(replacement);
  result.append(text, field_at + field.size());
  return result;
}

}  // namespace missiongen

/*
 * Builds the labels and field texts that messages and edits use, and rewrites template group text
 * by plain substring search. Each edit works on its own string and returns it, so the caller's
 * text stays as it was. They differ on input that does not match: replace_field_after and
 * place_defence_sites stop the run, while trim_flight skips a plane it cannot resolve. The
 * functions share no state and can be called in whatever order.
 */
#include "compose/template_edits.h"

#include <algorithm>

#include "base/generation_error.h"
#include "base/text.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"

namespace missiongen {

std::string group_label(std::string_view group) {
  return "group " + quoted(find_substr(group, "Name = \"", "\""));
}

std::string group_label(std::string_view inner_name, std::string_view outer_group) {
  return "group " + quoted(inner_name) + " of " + quoted(find_substr(outer_group, "Name = \"", "\""));
}

std::string lead_flight_label(std::string_view side) {
  std::string label = "Blue Flight of the ";
  label += side;
  return label + " side";
}

std::string field_text(std::string_view key, int value) {
  std::string field(key);
  field += " = ";
  return field + std::to_string(value);
}

// The 1 or 0 is an int, so this picks the int overload; passing `on` itself would call this
// function again without end.
std::string field_text(std::string_view key, bool on) { return field_text(key, on ? 1 : 0); }

std::string replace_field_after(std::string_view text, std::string_view anchor, std::string_view field,
                                std::string_view replacement, std::string_view where) {
  const auto anchor_at = text.find(anchor);
  if (anchor_at == std::string_view::npos) {
    throw GenerationError(quoted(anchor) + " not found in " + std::string(where));
  }
  // Starting past the anchor keeps a field that stands before it, or within its own text, from
  // being taken.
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

std::string trim_flight(std::string_view flight, std::string_view prefix, int count) {
  // Counted before the first removal, so the loop's bound holds while the text shrinks: with 4
  // planes and a count of 2, n takes 3 and 4.
  const auto planes = static_cast<long long>(count_occurrences(flight, prefix));
  std::string text(flight);
  constexpr std::string_view index_key = "Index = ";
  // Planes are numbered from 1: a count below 0 removes what a count of 0 removes.
  for (long long n = std::max<long long>(count, 0) + 1; n <= planes; ++n) {
    const auto name = text.find(std::string(prefix) + std::to_string(n));
    if (name == not_found) continue;
    const std::string plane_index = find_substr(text, index_key, ";", name);
    if (plane_index.empty()) continue;
    text = delete_block(text, plane_index);
    // The entity's own Index is the last one before its reference to the plane.
    const auto link = text.find("MisObjID = " + plane_index + ";");
    // Positions are unsigned, so without the size check the subtraction below could wrap round and
    // make rfind search from the end of the text.
    if (link == not_found || link < index_key.size()) continue;
    const auto entity = text.rfind(index_key, link - index_key.size());
    if (entity == not_found) continue;
    text = delete_block(text, find_substr(text, index_key, ";", entity));
  }
  return text;
}

std::string place_defence_sites(std::string_view helpers, std::string_view helpers_where, std::string_view pool,
                                std::string_view pool_prefix, std::string_view pool_where) {
  std::string defences;
  // The count serves as the highest number, so the points must be numbered without gaps: with only
  // "AAA_1" and "AAA_3" the second round asks for "AAA_2".
  const auto sites = count_occurrences(helpers, "AAA_");
  for (std::size_t i = 1; i <= sites; ++i) {
    const std::string number = std::to_string(i);
    const std::string site = require_group(pool, std::string(pool_prefix) + number, pool_where);
    defences += position_group(site, get_coords(helpers, "AAA_" + number, helpers_where));
  }
  return defences;
}

}  // namespace missiongen

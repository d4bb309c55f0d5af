#include "compose/templates.h"

#include <optional>

#include "base/generation_error.h"
#include "base/text.h"
#include "mission_text/primitives.h"

namespace missiongen {

namespace {
constexpr std::string_view name_key = "Name = \"";
}  // namespace

Templates::Templates(std::string joined, std::string helpers, std::string lines, std::string transports)
    : joined_(std::move(joined)),
      helpers_(std::move(helpers)),
      lines_(std::move(lines)),
      transports_(std::move(transports)) {
  // Every "Name = "<name>"" with two blanks before it, the first of each name kept: what a
  // search for the first such line of one name finds.
  const std::string_view text = joined_;
  for (auto at = text.find(name_key); at != not_found; at = text.find(name_key, at + name_key.size())) {
    if (at < 2 || text[at - 1] != ' ' || text[at - 2] != ' ') continue;
    const auto name_start = at + name_key.size();
    const auto name_end = text.find('"', name_start);
    if (name_end == not_found) break;
    first_heads_.try_emplace(std::string(text.substr(name_start, name_end - name_start)), at - 2);
  }
}

std::string Templates::group(std::string_view name, std::string_view where) const {
  const std::string_view inside = group_inside(name, where);
  std::string group;
  group.reserve(group_opening.size() + inside.size() + group_closing.size());
  group += group_opening;
  group += inside;
  group += group_closing;
  return group;
}

std::string_view Templates::group_inside(std::string_view name, std::string_view where) const {
  std::optional<std::string_view> inside;
  if (name.find('"') != std::string_view::npos) {
    inside = find_group_inside(joined_, name);  // not a name the index can hold
  } else if (const auto head = first_heads_.find(name); head != first_heads_.end()) {
    const auto close = closing_brace(joined_, head->second);
    if (close != not_found) inside = std::string_view(joined_).substr(head->second, close - head->second);
  }
  if (!inside) throw GenerationError("group " + quoted(name) + " not found in " + std::string(where));
  return *inside;
}

}  // namespace missiongen

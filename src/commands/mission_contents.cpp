/*
 * Finds the top-level groups in mission text by plain string search, with their names and centres,
 * and the first plane id.
 */
#include "commands/mission_contents.h"

#include "mission_text/block.h"
#include "mission_text/primitives.h"

namespace missiongen {

std::vector<PlacedGroup> placed_groups(std::string_view text) {
  constexpr std::string_view head = "Group\n{\n";
  constexpr std::string_view head_on_its_line = "\nGroup\n{\n";
  std::vector<PlacedGroup> groups;
  // The newline before "Group" keeps indented groups from matching; only a group at the very start
  // of the text can lack it.
  for (std::size_t at = text.starts_with(head) ? 0 : text.find(head_on_its_line); at != not_found;) {
    if (text[at] == '\n') ++at;
    const std::size_t close = closing_brace(text, at + head.size());
    // An unclosed group runs to the end of the text and is the last one taken.
    const std::string_view group = text.substr(at, close == not_found ? not_found : close + 1 - at);
    // A group without objects has no place; the report says so with null.
    groups.push_back({group, find_substr(group, "Name = \"", "\""), group_centre(group)});
    if (close == not_found) break;
    at = text.find(head_on_its_line, close);
  }
  return groups;
}

std::string first_plane_id(std::string_view text) { return find_substr(text, "\\Planes\\", ".txt"); }

}  // namespace missiongen

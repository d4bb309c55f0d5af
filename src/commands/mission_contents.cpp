/*
 * Finds the groups in a piece of mission text by scanning for their heads and closing braces,
 * without building a tree.
 */
#include "commands/mission_contents.h"

#include "base/generation_error.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"

namespace missiongen {

std::vector<PlacedGroup> placed_groups(std::string_view text) {
  constexpr std::string_view head = "Group\n{\n";
  constexpr std::string_view head_on_its_line = "\nGroup\n{\n";
  std::vector<PlacedGroup> groups;
  // Later heads must follow a line break, so an indented group does not match.
  for (std::size_t at = text.starts_with(head) ? 0 : text.find(head_on_its_line); at != not_found;) {
    if (text[at] == '\n') ++at;
    const std::size_t close = closing_brace(text, at + head.size());
    // A group that never closes takes the rest of the text and ends the loop.
    const std::string_view group = text.substr(at, close == not_found ? not_found : close + 1 - at);
    PlacedGroup placed{group, find_substr(group, "Name = \"", "\""), std::nullopt};
    try {
      placed.centre = get_group_coords(group);
    } catch (const GenerationError&) {
      // A group without objects has no place; the report says so with null.
    }
    groups.push_back(std::move(placed));
    if (close == not_found) break;
    // Searching on from the closing brace skips whatever the group contains.
    at = text.find(head_on_its_line, close);
  }
  return groups;
}

// Stops at the first script path, so a mixed group is known by its first plane.
std::string first_plane_id(std::string_view text) { return find_substr(text, "\\Planes\\", ".txt"); }

}  // namespace missiongen

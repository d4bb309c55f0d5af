/*
 * Scans mission text for its object counts, its groups and its first plane id, working on the raw
 * characters without building a tree. Counting goes line by line and looks one line ahead, while
 * the group search jumps from a header to its closing brace and resumes there.
 */
#include "run/mission_contents.h"

#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "run/generation_error.h"

namespace missiongen {
namespace {

constexpr std::string_view blanks = " \t";

std::string_view trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace

MissionCounts count_mission_objects(std::string_view mission) {
  MissionCounts counts;
  for (std::size_t start = 0; start < mission.size();) {
    auto end = mission.find('\n', start);
    if (end == std::string_view::npos) end = mission.size();
    const std::string_view keyword = trimmed(mission.substr(start, end - start));
    // On a last line without a newline this lands one past the end of the text. The size test
    // below must therefore come before substr, which throws for such a start.
    start = end + 1;
    // A keyword line is followed by the line with the block's opening brace.
    const auto next_end = mission.find('\n', start);
    if (start >= mission.size() || trimmed(mission.substr(start, next_end - start)) != "{") continue;
    if (keyword == "Plane") {
      ++counts.planes;
    } else if (keyword == "Vehicle") {
      ++counts.vehicles;
    } else if (keyword == "Block" || keyword == "Bridge") {
      ++counts.static_blocks;
    } else if (keyword == "MCU_Icon") {
      // Tested before the MCU_ prefix, which would otherwise count icons as logic blocks.
      ++counts.icons;
    } else if (keyword.starts_with("MCU_")) {
      ++counts.logic_blocks;
    }
  }
  return counts;
}

std::vector<PlacedGroup> placed_groups(std::string_view text) {
  constexpr std::string_view head = "Group\n{\n";
  constexpr std::string_view head_on_its_line = "\nGroup\n{\n";
  std::vector<PlacedGroup> groups;
  // A header at the very start has no newline before it and is tested apart; later hits land on
  // that newline and step over it.
  for (std::size_t at = text.starts_with(head) ? 0 : text.find(head_on_its_line); at != not_found;) {
    if (text[at] == '\n') ++at;
    const std::size_t close = closing_brace(text, at + head.size());
    // Without a closing brace the group runs to the end of the text and the loop stops after it.
    const std::string_view group = text.substr(at, close == not_found ? not_found : close + 1 - at);
    PlacedGroup placed{group, find_substr(group, "Name = \"", "\""), std::nullopt};
    try {
      placed.centre = get_group_coords(group);
    } catch (const GenerationError&) {
      // A group without objects has no place; the report says so with null.
    }
    groups.push_back(std::move(placed));
    if (close == not_found) break;
    // Resuming at the closing brace keeps groups nested inside this one out of the list.
    at = text.find(head_on_its_line, close);
  }
  return groups;
}

std::string first_plane_id(std::string_view text) { return find_substr(text, "\\Planes\\", ".txt"); }

}  // namespace missiongen

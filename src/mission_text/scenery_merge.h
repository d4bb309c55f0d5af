#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace missiongen {

struct SceneryMerge {
  std::string text;              // the location template with the new blocks in its group
  std::size_t blocks = 0;        // blocks added (their children not counted)
  std::size_t references = 0;    // references between them kept, renumbered
  std::size_t dropped = 0;       // references to objects outside the group file, set to none
};

// The blocks of a group file saved by the game's editor, merged into the group `group_name`
// of the location template `location` (both texts with LF line ends): a file that holds a
// single Group gives that group's blocks, any other file its top-level blocks. The blocks
// go in front of the group's closing brace, indented as its children, each followed by an
// empty line; their Index values become fresh ones above the template's highest Index, in
// the order they come, and every reference among them (LinkTrId, MisObjID, TarId, CmdId,
// Targets, Objects) follows its object; a reference to an object the file does not hold
// becomes 0 or leaves its list. Nothing else of the template changes. A group the template
// lacks, a file without blocks, braces that do not balance, an Index or reference that does
// not read, and labelled objects (LCName, LCDesc, LCText: their labels are in another file)
// stop the run with a message naming `file_name`.
[[nodiscard]] SceneryMerge add_scenery(std::string_view location, std::string_view group_file,
                                       std::string_view group_name, std::string_view file_name);

}  // namespace missiongen

#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace missiongen {

// `missiongen template add-scenery TEMPLATE GROUP_FILE`: merges the blocks of a group file
// saved by the game's editor into the location template's group `group_name` (see
// add_scenery) and writes the result to `output_file` with the template's labels file
// beside it under the same name; by default TEMPLATE's name with "_scenery" added. The
// inputs are never written over. Returns 0, or 1 after reporting on `err` that memory ran
// out; a file that cannot be read or written and a text that does not merge stop with a
// GenerationError.
[[nodiscard]] int run_add_scenery(const std::filesystem::path& template_file, const std::filesystem::path& group_file,
                                  const std::string& group_name,
                                  const std::optional<std::filesystem::path>& output_file, std::ostream& out,
                                  std::ostream& err);

}  // namespace missiongen

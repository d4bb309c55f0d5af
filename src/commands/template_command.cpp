/*
 * Merges scenery from a group file into a copy of a location template and writes that copy
 * together with its labels. The output paths are settled and checked first, then the three inputs
 * are read and merged in memory, and the write comes last. An input that cannot be read or a merge
 * that fails therefore stops the run before anything is written.
 */
#include "commands/template_command.h"

#include <new>
#include <system_error>

#include "base/generation_error.h"
#include "base/text.h"
#include "files/output_files.h"
#include "files/text_files.h"
#include "files/written_files.h"
#include "mission_text/scenery_merge.h"
#include "mission_text/text_encoding.h"
#include "platform/platform.h"

namespace missiongen {
namespace {

std::filesystem::path labels_beside(std::filesystem::path mission_file) { return mission_file.replace_extension(".eng"); }

// `equivalent` sees through links and differing spellings, but reports an error when a file does
// not exist, as a new output may not. The error code keeps that from throwing, and the normalised
// absolute paths then decide.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) ||
         std::filesystem::absolute(a, error).lexically_normal() == std::filesystem::absolute(b, error).lexically_normal();
}

}  // namespace

int run_add_scenery(const std::filesystem::path& template_file, const std::filesystem::path& group_file,
                    const std::string& group_name, const std::optional<std::filesystem::path>& output_file,
                    std::ostream& out, std::ostream& err) {
  try {
    std::filesystem::path target = output_file.value_or(template_file);
    // Without -o, "maps/coast.Group" becomes "maps/coast_scenery.Group", in the template's own
    // folder.
    if (!output_file) target.replace_filename(template_file.stem().string() + "_scenery" + template_file.extension().string());
    const std::filesystem::path labels_file = labels_beside(template_file), target_labels = labels_beside(target);
    // Both outputs are held against each input. If -o gives the template's path with another
    // extension, the target is new but its labels path is still the template's own.
    for (const auto& input : {template_file, labels_file, group_file}) {
      if (same_file(target, input) || same_file(target_labels, input)) {
        throw GenerationError("the merged template would replace " + quoted(utf8_text(input)) +
                              ", which it is made from; name another file with -o");
      }
    }
    const std::string location = read_mission_text(template_file);
    const std::string group = read_mission_text(group_file);
    const std::string labels = read_file_bytes(labels_file);
    const SceneryMerge merged = add_scenery(location, group, group_name, utf8_text(group_file));
    const std::string encoded = encode_mission(merged.text);
    write_output_files({{target, encoded}, {target_labels, labels}});
    out << merged.blocks << " blocks added to group " << quoted(group_name) << ", " << merged.references
        << " links kept, " << merged.dropped << " links to objects outside the group file removed\n"
        << "Template written to " << full_path_text(target) << '\n';
    return 0;
  } catch (const std::bad_alloc&) {
    err << "Error: not enough memory to merge the scenery\n";
    return 1;
  }
}

}  // namespace missiongen

/*
 * Draws the map picture of a mission file and writes it as SVG. The mission is read first, then
 * the labels beside it if there are any, and the drawing goes through the same locked replacement
 * as other output. A GenerationError from any of these steps becomes a message and status 1.
 */
#include "run/picture_command.h"

#include <system_error>

#include "base/generation_error.h"
#include "mission_model/mission_tree.h"
#include "run/output_files.h"
#include "run/platform.h"
#include "run/text_files.h"
#include "run/written_files.h"

namespace missiongen {

// For a.mission this looks for a.eng. No such file, or one whose state cannot be read, means a
// picture without labels and not a fault.
std::optional<LabelTable> read_labels_beside(const std::filesystem::path& mission_file) {
  std::filesystem::path labels_file = mission_file;
  labels_file.replace_extension(".eng");
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(labels_file, ignored)) return std::nullopt;
  return read_label_table(read_labels_text(labels_file), utf8_text(labels_file));
}

int run_picture(const std::filesystem::path& mission_file, const std::optional<std::filesystem::path>& output_file,
                const PictureOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const MissionTree mission = read_mission(read_file_bytes(mission_file), utf8_text(mission_file));
    const std::optional<LabelTable> labels = read_labels_beside(mission_file);
    // A copy, because the caller's options are const and an empty name is filled in from the
    // file's stem.
    PictureOptions named = options;
    if (named.mission_name.empty()) named.mission_name = utf8_text(mission_file.stem());
    std::filesystem::path target = output_file.value_or(std::filesystem::path(mission_file).replace_extension(".svg"));
    write_output_files({{target, draw_map_picture(mission, labels ? &*labels : nullptr, named).svg}});
    out << "Picture written to " << full_path_text(target) << '\n';
    return 0;
  } catch (const GenerationError& error) {
    err << "Error: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace missiongen

#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "mission_model/label_table.h"
#include "review/map_picture.h"

namespace missiongen {

// `missiongen picture FILE`: reads the mission and the labels file of the same name with
// the extension ".eng" beside it (when there is one) and writes the picture to
// `output_file`, by default the mission's name with the extension ".svg". The side's
// coalition follows the mission's theatre (see draw_map_picture); a picture with nothing
// to draw says why in a note on `err`. An `output_file` of "-" sends the picture to `out`;
// a device, a named pipe or a link named instead is refused. Returns 0; wrong_call_status (2)
// for a file that cannot be read or is no mission text at all, said as the check says it; or
// 1 after reporting on `err` a mission that does not read. A picture that cannot be written
// stops with a GenerationError.
[[nodiscard]] int run_picture(const std::filesystem::path& mission_file,
                              const std::optional<std::filesystem::path>& output_file, const PictureOptions& options,
                              std::ostream& out, std::ostream& err);

// Reads the labels file beside a mission (same name, extension ".eng"), or nothing when
// there is none. A file that does not read stops with a GenerationError.
[[nodiscard]] std::optional<LabelTable> read_labels_beside(const std::filesystem::path& mission_file);

}  // namespace missiongen

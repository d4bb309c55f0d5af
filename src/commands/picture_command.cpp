/*
 * Draws a map picture of a mission file already on disk. run_picture reads and checks the mission,
 * adds the labels beside it if there are any, settles the target, draws, and only then writes, so
 * a failure before that leaves the target file as it was. Faults in the mission become a message
 * and a status, while a GenerationError passes through to the caller.
 */
#include "commands/picture_command.h"

#include <fstream>
#include <new>
#include <system_error>

#include "base/generation_error.h"
#include "base/read_result.h"
#include "base/text.h"
#include "commands/command_line.h"
#include "files/output_files.h"
#include "files/text_files.h"
#include "files/written_files.h"
#include "mission_model/mission_tree.h"
#include "platform/platform.h"
#include "review/mission_likeness.h"

namespace missiongen {
namespace {

// Whether `file` is a mission: its first line says so.
bool holds_a_mission(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;  // a pipe would make the read wait
  std::ifstream in(file, std::ios::binary);
  // 32 bytes cover the three of a byte order mark and the 22 of the marker text. gcount limits the
  // view to what was read, so a shorter file simply fails the test.
  char start[32] = {};
  in.read(start, sizeof start);
  std::string_view text(start, static_cast<std::size_t>(in.gcount()));
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text.starts_with("# Mission File Version");
}

void refuse_to_overwrite_a_mission(const std::filesystem::path& target, const std::filesystem::path& mission_file) {
  namespace fs = std::filesystem;
  fs::path labels_file = mission_file;
  labels_file.replace_extension(".eng");
  std::error_code error;
  // equivalent can only match files that exist, so the comparison of absolute paths is what
  // catches a labels file that is not there yet.
  for (const fs::path& input : {mission_file, labels_file}) {
    // The same file by another name, or by a link, is the same file.
    const bool same = fs::equivalent(target, input, error) ||
                      fs::absolute(target, error).lexically_normal() == fs::absolute(input, error).lexically_normal();
    if (same) {
      throw GenerationError("the picture would replace " + quoted(utf8_text(input)) +
                            ", which it is drawn from; name another file with -o");
    }
  }
  // Another mission is kept from being replaced too, known by its content and not by its
  // extension.
  if (holds_a_mission(target)) {
    throw GenerationError("the picture would replace " + quoted(utf8_text(target)) +
                          ", which is a mission; name another file with -o");
  }
}

}  // namespace

std::optional<LabelTable> read_labels_beside(const std::filesystem::path& mission_file) {
  std::filesystem::path labels_file = mission_file;
  labels_file.replace_extension(".eng");
  std::error_code ignored;
  // Absent labels are no error: the picture is then drawn without them.
  if (!std::filesystem::is_regular_file(labels_file, ignored)) return std::nullopt;
  return read_label_table(read_labels_text(labels_file, labels_limit), utf8_text(labels_file));
}

int run_picture(const std::filesystem::path& mission_file, const std::optional<std::filesystem::path>& output_file,
                const PictureOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const ReadResult<std::string> read = read_file_bytes_or_fault(mission_file, pictured_mission_limit);
    if (!read) {
      err << "Error: " << read.fault << '\n';
      return wrong_call_status;
    }
    const std::string& bytes = *read.value;
    if (const auto why = not_a_mission(bytes, utf8_text(mission_file))) {
      err << "Error: " << *why << '\n';
      return wrong_call_status;
    }
    const ReadResult<MissionTree> mission = read_mission_in_place_or_fault(bytes, utf8_text(mission_file));
    if (!mission) {
      err << "Error: " << mission.fault << '\n';
      return 1;
    }
    const std::optional<LabelTable> labels = read_labels_beside(mission_file);
    // A copy, so that the file's stem can stand in for an empty mission name: sortie.mission gives
    // "sortie".
    PictureOptions named = options;
    if (named.mission_name.empty()) named.mission_name = utf8_text(mission_file.stem());
    // "-o -": the picture is the standard output, and what is said of it goes to `err`.
    const bool to_output = output_file && *output_file == "-";
    // replace_extension works on a temporary copy, so mission_file keeps its name: sortie.mission
    // is drawn to sortie.svg.
    std::filesystem::path target = output_file.value_or(std::filesystem::path(mission_file).replace_extension(".svg"));
    // Has to come before the write; it is skipped for "-", which names no file here.
    if (!to_output) refuse_to_overwrite_a_mission(target, mission_file);
    const MapPicture picture = draw_map_picture(*mission.value, labels ? &*labels : nullptr, named);
    if (to_output) {
      out << picture.svg << std::flush;
    } else {
      write_output_files({{target, picture.svg}});
      out << "Picture written to " << full_path_text(target) << '\n';
    }
    if (!picture.empty_reason.empty()) {
      // Flushed first so that the note comes after the output on out when both go to one console.
      out.flush();
      err << "Note: the " << name_of(named.side) << " picture shows nothing: " << picture.empty_reason << '\n';
    }
    return 0;
  } catch (const std::bad_alloc&) {
    err << "Error: not enough memory to draw " << quoted(utf8_text(mission_file)) << '\n';
    return 1;
  }
}

}  // namespace missiongen

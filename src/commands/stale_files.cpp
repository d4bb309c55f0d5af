/*
 * Deletes the pictures, page and report that an earlier mission of the same name left beside a
 * mission. remove_stale_companions builds the names such files would have and removes one only if
 * it is not in written_now, is a plain file of limited size and bears the marks of its kind. A
 * file that fails one of these tests, or cannot be removed, stays where it is and raises no error.
 */
#include "commands/stale_files.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/platform.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;

// Far more than any picture, page or report the program writes; a larger file is not one.
constexpr std::uintmax_t largest_companion = std::uintmax_t{64} << 20;
// The marks are all near the start of each file.
constexpr std::size_t head_read = 256 << 10;

enum class Kind { picture, page, report };

struct Companion {
  fs::path file;
  Kind kind;
};

std::string head_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(head_read, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to what was read; a file that did not open gives an empty text, which bears no marks.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// Whether the text starts as the program writes a file of this kind.
bool bears_the_marks(std::string_view head, Kind kind) {
  // Both the opening and a mark further in must match. They repeat text that the writers of these
  // files put out, so a change there, such as a new first key in mission_report, needs one here.
  switch (kind) {
    case Kind::picture:
      return head.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") &&
             head.find("<clipPath id=\"map-area-") != std::string_view::npos;
    case Kind::page:
      return head.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n") &&
             head.find("<div class=\"picture\" id=\"map-") != std::string_view::npos;
    case Kind::report:
      return head.starts_with("{\n  \"code\": \"") && head.find("\n  \"inputs\": {") != std::string_view::npos;
  }
  return false;
}

bool is_plain_file(const fs::path& file) {
  std::error_code error;
  // symlink_status looks at the link itself, so a link does not pass as a plain file, whatever it
  // points to.
  const fs::file_status status = fs::symlink_status(file, error);
  if (error || !fs::is_regular_file(status)) return false;
  const std::uintmax_t size = fs::file_size(file, error);
  return !error && size <= largest_companion;
}

}  // namespace

std::vector<fs::path> remove_stale_companions(const fs::path& mission_file, const std::vector<fs::path>& written_now) {
  const fs::path folder = mission_file.parent_path();
  const fs::path stem = mission_file.stem();
  const auto named = [&](std::string_view ending) {
    fs::path name = stem;
    // Appended as text, since replace_extension would cut a stem such as raid.2 down to raid.
    name += native_path(ending);
    return folder / name;
  };
  std::vector<Companion> companions{{named(".svg"), Kind::picture}, {named(".html"), Kind::page},
                                    {named(".report.json"), Kind::report}};
  for (const std::string_view side : {"_allied", "_axis"}) {
    std::error_code ignored;
    // "<name>_allied.svg" is also the picture of a mission "<name>_allied" played by one side.
    if (fs::exists(named(std::string(side) + ".mission"), ignored)) continue;
    companions.push_back({named(std::string(side) + ".svg"), Kind::picture});
  }
  std::vector<fs::path> removed;
  for (const Companion& companion : companions) {
    const bool written = std::any_of(written_now.begin(), written_now.end(), [&](const fs::path& file) {
      std::error_code ignored;
      // The second test catches the same file under another spelling or through a link.
      return file == companion.file || fs::equivalent(file, companion.file, ignored);
    });
    if (written || !is_plain_file(companion.file)) continue;
    if (!bears_the_marks(head_of(companion.file), companion.kind)) continue;
    std::error_code error;
    // remove returns false when the file is already gone, so the result lists only files deleted
    // here.
    if (fs::remove(companion.file, error) && !error) removed.push_back(companion.file);
  }
  return removed;
}

}  // namespace missiongen

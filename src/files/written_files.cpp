/*
 * Keeps the list of files a run has written and prints it. Paths are brought to one full form by
 * full_path before they are stored, compared or shown, so two spellings of the same path count as
 * one entry.
 */
#include "files/written_files.h"

#include <algorithm>
#include <system_error>

#include "platform/platform.h"

namespace missiongen {
namespace {

std::filesystem::path full_path(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) full = path;
  // Works on the text of the path alone: "a/../b.txt" becomes "b.txt" without a look at the disk,
  // so symbolic links are not resolved.
  full = full.lexically_normal().make_preferred();
  // A folder named with "." at its end normalises to a trailing separator, which goes.
  if (full.has_relative_path() && full.filename().empty()) full = full.parent_path();
  return full;
}

}  // namespace

void WrittenFiles::add(const std::filesystem::path& file) {
  std::filesystem::path full = full_path(file);
  if (std::find(files_.begin(), files_.end(), full) == files_.end()) files_.push_back(std::move(full));
}

// A path that was never added leaves the list as it is.
void WrittenFiles::remove(const std::filesystem::path& file) { std::erase(files_, full_path(file)); }

void print_written_files(const WrittenFiles& written, std::ostream& console) {
  if (written.files().empty()) return;
  console << "Files written:\n";
  for (const std::filesystem::path& file : written.files()) console << "  " << utf8_text(file) << '\n';
}

std::string full_path_text(const std::filesystem::path& path) { return utf8_text(full_path(path)); }

}  // namespace missiongen

#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace missiongen {

// The files a command has written, in the order written: every writer adds what it
// wrote, and the command ends by naming them, so that a player finds the mission.
class WrittenFiles {
 public:
  // Kept as the full path; a file written again keeps its first place.
  void add(const std::filesystem::path& file);
  // A file the run removed again after writing it.
  void remove(const std::filesystem::path& file);
  [[nodiscard]] const std::vector<std::filesystem::path>& files() const { return files_; }

 private:
  std::vector<std::filesystem::path> files_;
};

// "Files written:" and then each file's full path on a line of its own, indented by two
// blanks; nothing when no file was written.
void print_written_files(const WrittenFiles& written, std::ostream& console);

// A path as the system shows it to its user: absolute, without "." and "..", with the
// system's own separators, as UTF-8 text.
[[nodiscard]] std::string full_path_text(const std::filesystem::path& path);

}  // namespace missiongen

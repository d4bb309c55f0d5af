#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/platform_files.h"

namespace missiongen {

// How long a run waits for another run that is writing the same output files.
inline constexpr std::chrono::milliseconds output_lock_wait{10'000};

// A file to write: its name and its bytes. The bytes are viewed: the caller keeps them, and
// a mission of tens of megabytes is not copied on its way to the disk.
using FileToWrite = std::pair<std::filesystem::path, std::string_view>;

// The leftovers of ended runs in one output folder, looked for once for all the outputs of
// a batch instead of once per output (a folder of thousands of missions is listed once):
// the folder is listed with the first output's lock held, and each output takes its own
// leftovers from the list with its own lock held. A name listed while another run was still
// writing it is gone by then (that run has ended, renaming or removing its names), and
// cleaning up a name that is gone does nothing; a run killed while the batch goes on leaves
// names for the next run that writes that output.
class EndedRunLeftovers {
 public:
  // Whether the folder was listed (into this list).
  [[nodiscard]] bool lists(const std::filesystem::path& folder) const;
  // Lists the folder unless it is the one listed, forgetting what was listed before. A
  // folder that cannot be listed lists nothing: the write itself says what is wrong with it.
  void list(const std::filesystem::path& folder);
  // The names "<stem>.<run><suffix>" listed, each with its run's part, taken off the list.
  [[nodiscard]] std::vector<std::pair<std::string, std::filesystem::path>> take(const std::string& stem,
                                                                               std::string_view suffix);

  // The lock of the output written last, moved to `lock` for the next output, or nothing
  // (the kept lock then goes, its file removed).
  [[nodiscard]] std::optional<FileLock> passed_lock(const std::filesystem::path& lock);
  // Keeps the lock of an output written in full for the next one, still held, under a name
  // of its own beside it (`parked`): the output's lock name is free at once, as when a lock
  // is released. The list's end releases it and removes its file; where the lock cannot be
  // moved it is released now.
  void keep_lock(FileLock lock, const std::filesystem::path& parked);

 private:
  using Names = std::unordered_map<std::string, std::vector<std::pair<std::string, std::filesystem::path>>>;
  mutable std::mutex mutex_;  // the outputs of a batch are written from two threads
  bool listed_ = false;
  std::filesystem::path folder_;
  Names temporary_, set_aside_;  // by the stem of the name
  std::optional<FileLock> lock_;
};

// Writes the files of one output (a mission and its labels) so that they are replaced
// together or not at all:
// - Runs writing the same files take turns on a lock named after the first file; one that
//   waits longer than `lock_wait` stops, naming the run that holds it. A link planted at
//   the lock's name is refused, never written through.
// - Each file is written whole under a new temporary name of this run first (created, never
//   opened through an existing name; its random part cannot be guessed); then the old
//   files are set aside, the new ones renamed into place and the old ones removed. When
//   any step fails, the old files are put back and the new ones removed.
// - With the lock held no other run writes these names, so every temporary or set-aside
//   file of the output found then is a leftover of a run that ended part-way (killed),
//   whatever process now has its id. A run that set its old files aside had written all
//   its new ones: its output is completed as a pair. One that had not is undone.
//   Given a list of a batch's leftovers, the leftovers are taken from it (listed there first
//   when it lists another folder) instead of listing the folder.
// Each file replaced keeps its permissions (POSIX). What is at a file's name must be nothing
// or a regular file: a symbolic link, a named pipe, a device or a folder there stops the run
// with a message naming the file, and nothing is written.
// A failure stops the run with a message naming the file and the system's reason. Returns
// a line for each set-aside file the clean-up at the end could not remove.
std::vector<std::string> write_output_files(const std::vector<FileToWrite>& files,
                                            std::chrono::milliseconds lock_wait = output_lock_wait,
                                            EndedRunLeftovers* leftovers = nullptr);

// Writes a settings file the user keeps and edits (config.ini, saved from the settings page)
// as write_output_files writes one file, but where the user keeps it: through a symbolic
// link at its name the file the link names is replaced, and the link stays. A read-only file
// is refused with a message naming it: its owner made it so.
void write_settings_file(const std::filesystem::path& file, std::string_view bytes,
                         std::chrono::milliseconds lock_wait = output_lock_wait);

// The temporary and set-aside names of `file` for the run `run` (its random number): in
// the same folder, never longer than the file's own name where that is long.
[[nodiscard]] std::filesystem::path temporary_name(const std::filesystem::path& file, std::uint64_t run);
[[nodiscard]] std::filesystem::path set_aside_name(const std::filesystem::path& file, std::uint64_t run);
// The lock of the output whose first file is `file`.
[[nodiscard]] std::filesystem::path lock_name(const std::filesystem::path& file);

}  // namespace missiongen

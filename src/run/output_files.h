#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace missiongen {

// How long a run waits for another run that is writing the same output files.
inline constexpr std::chrono::milliseconds output_lock_wait{10'000};

// Writes the files of one output (a mission and its labels) so that they are replaced
// together or not at all:
// - Runs writing the same files take turns on a lock named after the first file; one that
//   waits longer than `lock_wait` stops, naming the run that holds it.
// - Each file is written whole under a temporary name of this run first; then the old
//   files are set aside, the new ones renamed into place and the old ones removed. When
//   any step fails, the old files are put back and the new ones removed.
// - Temporary and set-aside files that runs no longer running left behind (killed
//   part-way) are cleaned up first; a set-aside file whose original is missing is put back.
// A failure stops the run with a message naming the file and the system's reason.
void write_output_files(const std::vector<std::pair<std::filesystem::path, std::string>>& files,
                        std::chrono::milliseconds lock_wait = output_lock_wait);

// The temporary and set-aside names of `file` for the process `process_id`.
[[nodiscard]] std::filesystem::path temporary_name(const std::filesystem::path& file, std::uint64_t process_id);
[[nodiscard]] std::filesystem::path set_aside_name(const std::filesystem::path& file, std::uint64_t process_id);
// The lock of the output whose first file is `file`.
[[nodiscard]] std::filesystem::path lock_name(const std::filesystem::path& file);

}  // namespace missiongen

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

// File and process calls that differ between Windows and POSIX systems; one file each.
// Failures come back as the system's own error code, so messages can give its reason.
namespace missiongen {

// The whole file. A folder, a file that cannot be opened and a read that fails part-way
// set `error`; the result is then empty.
[[nodiscard]] std::string read_file_bytes(const std::filesystem::path& file, std::error_code& error);

// Creates or truncates `file` and writes `bytes` to the disk (flushed, not only handed to
// the system). A failure sets `error`; what was written may remain.
void write_file_bytes(const std::filesystem::path& file, std::string_view bytes, std::error_code& error);

// This process and whether another one still runs. A process that cannot be asked about
// counts as running.
[[nodiscard]] std::uint64_t current_process_id();
[[nodiscard]] bool process_running(std::uint64_t process_id);

// A write beyond the file-size limit fails with an error the writer reports instead of
// ending the process without a word. Called once at program start.
void report_file_size_limit_as_error();

// An exclusive lock among processes on `file`, which holds the owner's process id while
// the lock lasts and is removed with it. A process that ends releases its locks.
class FileLock {
 public:
  // The lock, or nothing while another process holds it. A failure other than that sets
  // `error`.
  [[nodiscard]] static std::optional<FileLock> try_acquire(const std::filesystem::path& file,
                                                           std::error_code& error);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  FileLock(std::filesystem::path file, std::intptr_t handle) : file_(std::move(file)), handle_(handle) {}
  std::filesystem::path file_;
  std::intptr_t handle_;  // -1 once moved from
};

}  // namespace missiongen

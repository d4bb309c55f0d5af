#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

// File and process calls that differ between Windows and POSIX systems; one file each.
// Failures come back as the system's own error code, so messages can give its reason.
namespace missiongen {

// What kind of thing a name stands for, when it is not a regular file.
enum class FileKind { regular, folder, pipe, device, other };

// A file read whole, or why it was not.
struct FileBytes {
  std::string bytes;
  std::error_code error;              // the system's reason an open or a read failed
  FileKind kind = FileKind::regular;  // anything but a regular file is refused unread
  std::uint64_t size = 0;             // the size the file had when it was opened
  bool too_large = false;             // a file of more than the limit is refused unread
  [[nodiscard]] bool read() const { return !error && kind == FileKind::regular && !too_large; }
};

// The whole of a regular file of at most `max_bytes` bytes. A folder, a named pipe, a
// device (/dev/zero) and a socket are refused without reading (and without waiting for a
// pipe's writer); so is a file larger than `max_bytes`, or one that grows past it while
// read. `bytes` is empty unless read() holds.
[[nodiscard]] FileBytes read_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes);
// The same file handed to `take` piece by piece, in order, instead of held whole: for a
// reader that keeps less than the file. The pieces are valid during the call only; after
// a read fault or a growth past the limit, no more come and the result says why (the
// pieces given so far are not the whole file). `bytes` stays empty.
[[nodiscard]] FileBytes read_regular_file_in_pieces(const std::filesystem::path& file, std::uint64_t max_bytes,
                                                    const std::function<void(std::string_view)>& take);

// Creates `file`, which must not exist yet (a link at the name is not followed: that too
// fails, with "File exists"), and writes `bytes` to the disk (flushed, not only handed to
// the system). With `permissions` (POSIX permission bits, NameStatus::permissions) the file
// has those instead of the usual ones; Windows has none such, and a new file there takes its
// folder's access rights. A failure sets `error`; what was written may remain.
void write_new_file(const std::filesystem::path& file, std::string_view bytes, std::error_code& error,
                    std::optional<std::uint32_t> permissions = std::nullopt);

// What stands at a name: the name itself, not what a link there points to.
struct NameStatus {
  bool exists = false;
  bool link = false;                  // a symbolic link (on Windows any reparse point: a junction too)
  FileKind kind = FileKind::regular;  // what the name is, when it is no link
  bool read_only = false;             // a regular file its owner may not write (POSIX: no owner write
                                      // permission; Windows: the read-only attribute)
  std::uint32_t permissions = 0;      // POSIX: the permission bits (0777) of a regular file; 0 on Windows
};
// A name that does not exist (nor its folder) is no error: `exists` is false. Any other
// failure to look sets `error`. Windows device names (NUL, CON, COM1) are devices.
[[nodiscard]] NameStatus name_status(const std::filesystem::path& file, std::error_code& error);

// The file a symbolic link at `file` names in the end, every link on the way followed (a
// relative one from its own folder); `file` itself when it is no link. A loop of links
// sets `error` (too_many_symbolic_link_levels).
[[nodiscard]] std::filesystem::path link_target(const std::filesystem::path& file, std::error_code& error);

// What lies behind a failed file call where the system's own words hide it from a user.
enum class FileFaultCause {
  other,           // the system's words say it
  held_open,       // another program holds the file open and keeps others from replacing it (Windows)
  name_too_long,   // one name on the path is longer than the file system takes
  path_too_long,   // the whole path is longer than the system takes
};
[[nodiscard]] FileFaultCause file_fault_cause(const std::filesystem::path& file, const std::error_code& error);
// The most a file name may hold, and a whole path, in the system's units: UTF-16 characters
// on Windows, bytes elsewhere (name_length_unit); name_length measures a name so.
inline constexpr std::size_t longest_file_name = 255;
[[nodiscard]] std::size_t longest_path();
[[nodiscard]] std::size_t name_length(const std::filesystem::path& name);
extern const std::string_view name_length_unit;

// Removes a file; a read-only one too (on Windows the attribute is cleared first).
void remove_file(const std::filesystem::path& file, std::error_code& error);

// This process and whether another one still runs. A process that cannot be asked about
// counts as running.
[[nodiscard]] std::uint64_t current_process_id();
[[nodiscard]] bool process_running(std::uint64_t process_id);

// A write beyond the file-size limit fails with an error the writer reports instead of
// ending the process without a word. Called once at program start.
void report_file_size_limit_as_error();

// An exclusive lock among processes on `file`, which holds the owner's process id while
// the lock lasts and is removed with it. A process that ends releases its locks. A link
// at the name (symbolic or hard) or anything but a regular file is never opened through
// or written: that fails with std::errc::too_many_symbolic_link_levels.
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

  // Moves the held lock's file to `file`, where nothing may be, and holds the lock there:
  // one file serves the outputs of a batch in turn, instead of a file made and removed for
  // each (on some file systems that costs more than writing the output). False, with the
  // lock as it was, when something is at `file` or the system cannot move it so.
  [[nodiscard]] bool move_to(const std::filesystem::path& file);

 private:
  FileLock(std::filesystem::path file, std::intptr_t handle) : file_(std::move(file)), handle_(handle) {}
  std::filesystem::path file_;
  std::intptr_t handle_;  // -1 once moved from
};

}  // namespace missiongen

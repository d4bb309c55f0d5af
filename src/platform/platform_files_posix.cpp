#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

#include "platform/platform_files.h"
#include "platform/platform_memory.h"

namespace missiongen {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// Retries a call interrupted by a signal.
template <class Call>
auto retry(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

}  // namespace

namespace {

// Opens a regular file of at most `max_bytes` for reading, or says in `result` why not
// (-1): not blocking, since opening a named pipe would otherwise wait for a writer.
int open_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes, FileBytes& result) {
  const int fd = retry([&] { return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
  if (fd < 0) {
    result.error = last_error();
    return -1;
  }
  struct stat status{};
  if (::fstat(fd, &status) != 0) {
    result.error = last_error();
    ::close(fd);
    return -1;
  }
  result.kind = S_ISREG(status.st_mode)                           ? FileKind::regular
                : S_ISDIR(status.st_mode)                         ? FileKind::folder
                : S_ISFIFO(status.st_mode)                        ? FileKind::pipe
                : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? FileKind::device
                                                                  : FileKind::other;
  result.size = static_cast<std::uint64_t>(status.st_size);
  result.too_large = result.kind == FileKind::regular && result.size > max_bytes;
  if (!result.read()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Hands the file's bytes to `take` through a small buffer, and closes it. A file that grew
// past the limit while read ends as too large.
template <class Take>
void read_pieces(int fd, std::uint64_t max_bytes, FileBytes& result, Take&& take) {
  char buffer[1 << 16];
  std::uint64_t read = 0;
  for (;;) {
    const ssize_t got = retry([&] { return ::read(fd, buffer, sizeof buffer); });
    if (got < 0) {
      result.error = last_error();
      break;
    }
    if (got == 0) break;
    if (read + static_cast<std::uint64_t>(got) > max_bytes) {
      result.too_large = true;
      result.size = read + static_cast<std::uint64_t>(got);
      break;
    }
    read += static_cast<std::uint64_t>(got);
    take(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  ::close(fd);
}

}  // namespace

FileBytes read_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes) {
  FileBytes result;
  const int fd = open_regular_file(file, max_bytes, result);
  if (fd < 0) return result;
  // The text is reserved at the file's size and filled through a small buffer: it is not
  // cleared before the read (a resize would write every byte once more), and a file that
  // grew while it was read comes the same way, up to the limit.
  std::string& bytes = result.bytes;
  reserve_text(bytes, static_cast<std::size_t>(result.size));
  read_pieces(fd, max_bytes, result, [&](std::string_view piece) { bytes.append(piece); });
  if (!result.read()) bytes.clear();
  return result;
}

FileBytes read_regular_file_in_pieces(const std::filesystem::path& file, std::uint64_t max_bytes,
                                      const std::function<void(std::string_view)>& take) {
  FileBytes result;
  const int fd = open_regular_file(file, max_bytes, result);
  if (fd >= 0) read_pieces(fd, max_bytes, result, take);
  return result;
}

void write_new_file(const std::filesystem::path& file, std::string_view bytes, std::error_code& error,
                    std::optional<std::uint32_t> permissions) {
  error.clear();
  // Created for its owner alone when it is to have permissions of its own: nobody else may
  // open it before they are set.
  const mode_t created = permissions ? 0600 : 0666;
  const int fd =
      retry([&] { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created); });
  if (fd < 0) {
    error = last_error();
    return;
  }
  if (permissions && ::fchmod(fd, static_cast<mode_t>(*permissions & 0777)) != 0) error = last_error();
  while (!error && !bytes.empty()) {
    const ssize_t written = retry([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (written < 0) {
      error = last_error();
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!error && retry([&] { return ::fsync(fd); }) != 0) error = last_error();
  if (::close(fd) != 0 && !error) error = last_error();
}

NameStatus name_status(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  NameStatus result;
  struct stat status{};
  if (::lstat(file.c_str(), &status) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) error = last_error();
    return result;
  }
  result.exists = true;
  result.link = S_ISLNK(status.st_mode);
  result.kind = S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)   ? FileKind::regular
                : S_ISDIR(status.st_mode)                            ? FileKind::folder
                : S_ISFIFO(status.st_mode)                           ? FileKind::pipe
                : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? FileKind::device
                                                                     : FileKind::other;
  if (S_ISREG(status.st_mode)) {
    result.permissions = static_cast<std::uint32_t>(status.st_mode & 0777);
    result.read_only = (status.st_mode & S_IWUSR) == 0;
  }
  return result;
}

std::filesystem::path link_target(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  std::filesystem::path at = file;
  // As many links as the system itself follows in one name.
  for (int followed = 0; followed < 40; ++followed) {
    struct stat status{};
    if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return at;
    std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) return file;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return file;
}

// The folder's entry goes whatever the file's own permissions say.
std::size_t longest_path() { return PATH_MAX - 1; }
std::size_t name_length(const std::filesystem::path& name) { return name.native().size(); }
const std::string_view name_length_unit = "bytes";

FileFaultCause file_fault_cause(const std::filesystem::path& file, const std::error_code& error) {
  if (error != std::errc::filename_too_long) return FileFaultCause::other;
  for (const std::filesystem::path& part : file) {
    if (name_length(part) > longest_file_name) return FileFaultCause::name_too_long;
  }
  return FileFaultCause::path_too_long;
}

void remove_file(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  if (::unlink(file.c_str()) != 0) error = last_error();
}

std::uint64_t current_process_id() { return static_cast<std::uint64_t>(::getpid()); }

bool process_running(std::uint64_t process_id) {
  if (process_id == 0 || process_id > static_cast<std::uint64_t>(INT32_MAX)) return false;
  // Signal 0 only asks; a process of another user answers with EPERM and still runs.
  return ::kill(static_cast<pid_t>(process_id), 0) == 0 || errno == EPERM;
}

void report_file_size_limit_as_error() { std::signal(SIGXFSZ, SIG_IGN); }

std::optional<FileLock> FileLock::try_acquire(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  for (;;) {
    const int fd = retry([&] { return ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666); });
    if (fd < 0) {
      error = last_error();
      return std::nullopt;
    }
    // A hard link planted at the name, or a pipe or device, is no lock this program made:
    // writing the owner's id into it would change another file.
    struct stat opened{};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
      ::close(fd);
      error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
      return std::nullopt;
    }
    if (retry([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
      const int reason = errno;
      ::close(fd);
      if (reason == EWOULDBLOCK) return std::nullopt;
      error = {reason, std::generic_category()};
      return std::nullopt;
    }
    // The holder before us removes the file as it lets go; a lock on the removed file
    // guards nothing, so take the one now at the name.
    struct stat held{}, named{};
    if (::fstat(fd, &held) != 0 || ::stat(file.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev) {
      ::close(fd);
      continue;
    }
    const std::string owner = std::to_string(current_process_id()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, owner.data(), owner.size(), 0) < 0) {
      // The lock holds without the note; a waiting run then cannot name its holder.
    }
    return FileLock(file, fd);
  }
}

FileLock::FileLock(FileLock&& other) noexcept : file_(std::move(other.file_)), handle_(other.handle_) {
  other.handle_ = -1;
}

bool FileLock::move_to(const std::filesystem::path& file) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  // Never over a file at the new name: that may be another run's lock, held or about to be.
  // Runs that opened the old name meanwhile find, once they hold the lock, that it is no
  // longer at the name they locked, and take the one there then.
  if (handle_ < 0 || ::renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) != 0) {
    return false;
  }
  file_ = file;
  return true;
#else
  (void)file;
  return false;
#endif
}

FileLock::~FileLock() {
  if (handle_ < 0) return;
  ::unlink(file_.c_str());  // while still held, so no other process locks the removed file for good
  ::close(static_cast<int>(handle_));
}

}  // namespace missiongen

#include <windows.h>

#include "platform/platform_files.h"

namespace missiongen {
namespace {

std::error_code last_error() { return {static_cast<int>(GetLastError()), std::system_category()}; }

// The lock covers one byte far past the end, so the owner's process id at the start of
// the file stays readable to others while it is held.
constexpr DWORD lock_offset_high = 1;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  [[nodiscard]] HANDLE get() const { return handle_; }
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace

namespace {

// Opens a regular file of at most `max_bytes` for reading, or says in `result` why not
// (an invalid handle).
HANDLE open_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes, FileBytes& result) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    result.kind = FileKind::folder;
    return INVALID_HANDLE_VALUE;
  }
  Handle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!handle.valid()) {
    result.error = last_error();
    return INVALID_HANDLE_VALUE;
  }
  const DWORD type = GetFileType(handle.get());
  result.kind = type == FILE_TYPE_DISK ? FileKind::regular
                : type == FILE_TYPE_PIPE ? FileKind::pipe
                : type == FILE_TYPE_CHAR ? FileKind::device
                                         : FileKind::other;
  if (result.kind != FileKind::regular) return INVALID_HANDLE_VALUE;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle.get(), &size)) {
    result.error = last_error();
    return INVALID_HANDLE_VALUE;
  }
  result.size = static_cast<std::uint64_t>(size.QuadPart);
  result.too_large = result.size > max_bytes;
  if (result.too_large) return INVALID_HANDLE_VALUE;
  return handle.release();
}

// Hands the file's bytes to `take` through a small buffer. A file that grew past the
// limit while read ends as too large.
template <class Take>
void read_pieces(const Handle& handle, std::uint64_t max_bytes, FileBytes& result, Take&& take) {
  char buffer[1 << 16];
  std::uint64_t read = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle.get(), buffer, sizeof buffer, &got, nullptr)) {
      result.error = last_error();
      break;
    }
    if (got == 0) break;
    if (read + got > max_bytes) {  // it grew past the limit while read
      result.too_large = true;
      result.size = read + got;
      break;
    }
    read += got;
    take(std::string_view(buffer, got));
  }
}

}  // namespace

FileBytes read_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes) {
  FileBytes result;
  const Handle handle(open_regular_file(file, max_bytes, result));
  if (!handle.valid()) return result;
  std::string& bytes = result.bytes;
  bytes.reserve(static_cast<std::size_t>(result.size));
  read_pieces(handle, max_bytes, result, [&](std::string_view piece) { bytes.append(piece); });
  if (!result.read()) bytes.clear();
  return result;
}

FileBytes read_regular_file_in_pieces(const std::filesystem::path& file, std::uint64_t max_bytes,
                                      const std::function<void(std::string_view)>& take) {
  FileBytes result;
  const Handle handle(open_regular_file(file, max_bytes, result));
  if (handle.valid()) read_pieces(handle, max_bytes, result, take);
  return result;
}

void write_new_file(const std::filesystem::path& file, std::string_view bytes, std::error_code& error,
                    std::optional<std::uint32_t>) {
  error.clear();
  // CREATE_NEW fails on any name that exists, a link included, so nothing is written through one.
  Handle handle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle.valid()) {
    error = last_error();
    return;
  }
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle.get(), bytes.data(), chunk, &written, nullptr)) {
      error = last_error();
      return;
    }
    bytes.remove_prefix(written);
  }
  if (!FlushFileBuffers(handle.get())) error = last_error();
}

NameStatus name_status(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  NameStatus result;
  // Opened for no access at all, the link itself rather than what it names: that answers
  // for device names (NUL, CON) and pipes too, which have no attributes of their own.
  Handle handle(CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle.valid()) {
    const DWORD reason = GetLastError();
    if (reason != ERROR_FILE_NOT_FOUND && reason != ERROR_PATH_NOT_FOUND && reason != ERROR_INVALID_NAME) {
      error = {static_cast<int>(reason), std::system_category()};
    }
    return result;
  }
  result.exists = true;
  const DWORD type = GetFileType(handle.get());
  if (type != FILE_TYPE_DISK) {
    result.kind = type == FILE_TYPE_PIPE ? FileKind::pipe : type == FILE_TYPE_CHAR ? FileKind::device : FileKind::other;
    return result;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle.get(), &information)) {
    error = last_error();
    return result;
  }
  const DWORD attributes = information.dwFileAttributes;
  result.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !result.link) result.kind = FileKind::folder;
  result.read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0 && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  return result;
}

std::filesystem::path link_target(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return file;
  // Opened through every link, the file knows its own final name.
  Handle handle(CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle.valid()) {
    error = last_error();
    return file;
  }
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle.get(), name.data(), static_cast<DWORD>(name.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) {
      error = last_error();
      return file;
    }
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    name.resize(length);
  }
}

namespace {

// Whether Windows takes paths longer than MAX_PATH: the manifest asks for it, a registry
// setting allows it. Systems without the call (before Windows 10 1607, Wine) do not.
bool long_paths_enabled() {
  using Call = BOOLEAN(WINAPI*)();
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto call = ntdll == nullptr ? nullptr
                                     : reinterpret_cast<Call>(reinterpret_cast<void*>(
                                           GetProcAddress(ntdll, "RtlAreLongPathsEnabled")));
  return call != nullptr && call() != 0;
}

}  // namespace

// MAX_PATH counts the closing null; with long paths, the most a path may hold at all.
std::size_t longest_path() { return long_paths_enabled() ? 32766 : MAX_PATH - 1; }
std::size_t name_length(const std::filesystem::path& name) { return name.native().size(); }
const std::string_view name_length_unit = "characters";

FileFaultCause file_fault_cause(const std::filesystem::path& file, const std::error_code& error) {
  const bool windows_error = error.category() == std::system_category();
  if (windows_error && (error.value() == ERROR_SHARING_VIOLATION || error.value() == ERROR_LOCK_VIOLATION ||
                        error.value() == ERROR_USER_MAPPED_FILE)) {
    return FileFaultCause::held_open;
  }
  // A name or path beyond the limits reads as one that is not there, or as an invalid one.
  const bool length_fault =
      error == std::errc::filename_too_long ||
      (windows_error && (error.value() == ERROR_FILENAME_EXCED_RANGE || error.value() == ERROR_FILE_NOT_FOUND ||
                         error.value() == ERROR_PATH_NOT_FOUND || error.value() == ERROR_INVALID_NAME ||
                         error.value() == ERROR_DIRECTORY));
  if (!length_fault) return FileFaultCause::other;
  for (const std::filesystem::path& part : file) {
    if (name_length(part) > longest_file_name) return FileFaultCause::name_too_long;
  }
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(file, ignored);
  if (name_length(full.empty() ? file : full) > longest_path()) return FileFaultCause::path_too_long;
  return error.value() == ERROR_FILENAME_EXCED_RANGE ? FileFaultCause::path_too_long : FileFaultCause::other;
}

void remove_file(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  // A read-only file (an old mission a player protected) cannot be deleted as it is.
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetFileAttributesW(file.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
  if (!DeleteFileW(file.c_str())) error = last_error();
}

std::uint64_t current_process_id() { return GetCurrentProcessId(); }

bool process_running(std::uint64_t process_id) {
  if (process_id == 0 || process_id > MAXDWORD) return false;
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process_id));
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // exists, but not ours to open
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// Windows has no file-size signal: a write beyond a limit simply fails.
void report_file_size_limit_as_error() {}

std::optional<FileLock> FileLock::try_acquire(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  // A link planted at the name is refused before it could be opened for good (with
  // delete-on-close, the open would remove it).
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return std::nullopt;
  }
  // The file goes when the last handle to it closes; while it is going, opening it fails
  // with access denied, and the caller tries again later like for a held lock. A link
  // planted since is opened as itself, never followed.
  Handle handle(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                            nullptr));
  if (!handle.valid()) {
    if (GetLastError() == ERROR_ACCESS_DENIED) return std::nullopt;
    error = last_error();
    return std::nullopt;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle.get(), &information) || information.nNumberOfLinks != 1 ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return std::nullopt;
  }
  OVERLAPPED where{};
  where.OffsetHigh = lock_offset_high;
  if (!LockFileEx(handle.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
    if (GetLastError() == ERROR_LOCK_VIOLATION) return std::nullopt;
    error = last_error();
    return std::nullopt;
  }
  const std::string owner = std::to_string(current_process_id()) + "\r\n";
  DWORD written = 0;
  if (SetEndOfFile(handle.get())) {
    // The lock holds without the note; a waiting run then cannot name its holder.
    (void)WriteFile(handle.get(), owner.data(), static_cast<DWORD>(owner.size()), &written, nullptr);
  }
  return FileLock(file, reinterpret_cast<std::intptr_t>(handle.release()));
}

FileLock::FileLock(FileLock&& other) noexcept : file_(std::move(other.file_)), handle_(other.handle_) {
  other.handle_ = -1;
}

// The lock's file goes with its last handle, and another run may open it meanwhile: it is
// not moved.
bool FileLock::move_to(const std::filesystem::path&) { return false; }

FileLock::~FileLock() {
  if (handle_ == -1) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));  // releases the lock; the file goes with the last handle
}

}  // namespace missiongen

#include "files/output_files.h"

#include <charconv>
#include <map>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

#include "base/generation_error.h"
#include "base/text.h"
#include "files/file_faults.h"
#include "platform/platform.h"
#include "platform/platform_files.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view temporary_suffix = ".partial";
constexpr std::string_view set_aside_suffix = ".previous";
// The longest file name the common file systems take, in bytes (NTFS counts UTF-16 units,
// never more than UTF-8 bytes).
constexpr std::size_t longest_name = 255;
constexpr std::size_t run_digits = 16;  // the run's number, in hexadecimal

GenerationError write_fault(const fs::path& file, const std::error_code& error) {
  return GenerationError("cannot write file " + quoted(utf8_text(file)) + ": " + file_fault_reason(file, error));
}

// What stands at the name of a file to write may be replaced when it is nothing or a
// regular file, whose permissions the new file keeps. A link is never replaced (a file the
// user links to stays where it is) and never written through; a pipe or a device (as root,
// /dev/null itself) is never swapped for a file.
std::optional<std::uint32_t> permissions_kept(const fs::path& file) {
  std::error_code error;
  const NameStatus status = name_status(file, error);
  if (error) throw write_fault(file, error);
  if (!status.exists) return std::nullopt;
  const std::string name = "cannot write file " + quoted(utf8_text(file)) + ": ";
  if (status.link) {
    throw GenerationError(name + "it is a symbolic link, which the program does not replace; name the file it " +
                          "points to, or another name");
  }
  switch (status.kind) {
    case FileKind::regular: return status.permissions;
    case FileKind::folder: return std::nullopt;  // refused as the old file is set aside
    case FileKind::pipe:
      throw GenerationError(name + "it is a named pipe (FIFO), not a file; the program writes files only");
    case FileKind::device:
      throw GenerationError(name + "it is a device, not a file; the program writes files only");
    case FileKind::other: break;
  }
  throw GenerationError(name + "it is no regular file; the program writes files only");
}

std::string hex_text(std::uint64_t number, std::size_t digits) {
  std::string text(digits, '0');
  for (std::size_t i = digits; i-- > 0; number >>= 4) text[i] = "0123456789abcdef"[number & 15];
  return text;
}

// What a temporary or set-aside name of `file_name` starts with: the name itself, or, where
// that would make the name too long, its start (cut between characters) and a hash of it.
std::string name_stem(std::string_view file_name, std::string_view suffix) {
  const std::size_t added = 1 + run_digits + suffix.size();
  if (file_name.size() + added <= longest_name) return std::string(file_name);
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : file_name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  std::size_t keep = longest_name - added - 9;
  while (keep > 0 && (static_cast<unsigned char>(file_name[keep]) & 0xC0) == 0x80) --keep;
  return std::string(file_name.substr(0, keep)) + "~" + hex_text(hash, 8);
}

fs::path name_for_run(const fs::path& file, std::uint64_t run, std::string_view suffix) {
  const std::string stem = name_stem(utf8_text(file.filename()), suffix);
  const std::string name = stem + "." + hex_text(run, run_digits) + std::string(suffix);
  return file.parent_path() / fs::path(std::u8string(name.begin(), name.end()));
}

// The stem and the run's part of a name "<stem>.<run><suffix>", or nothing. Names of runs
// of earlier versions, which put a decimal process id there, are recognised too.
std::optional<std::pair<std::string_view, std::string_view>> stem_and_run(std::string_view name,
                                                                          std::string_view suffix) {
  if (!name.ends_with(suffix)) return std::nullopt;
  name.remove_suffix(suffix.size());
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
  const std::string_view run = name.substr(dot + 1);
  if (run.size() > run_digits || run.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
    return std::nullopt;
  }
  return std::pair{name.substr(0, dot), run};
}

// The name under which a batch keeps the lock of the output `file` until its next output:
// hidden, and a leftover of that output's ended runs when the batch is killed meanwhile.
// Built by appends: GCC 12 warns wrongly (-Wrestrict) of "." + text.
std::string hidden_lock_name(const fs::path& file) {
  std::string hidden(1, '.');
  hidden += utf8_text(lock_name(file).filename());
  return hidden;
}

fs::path parked_lock_name(const fs::path& file, std::uint64_t run) {
  const fs::path lock = lock_name(file);
  const std::string hidden = hidden_lock_name(file);
  return name_for_run(lock.parent_path() / fs::path(std::u8string(hidden.begin(), hidden.end())), run,
                      temporary_suffix);
}

// The leftovers of one ended run: per file of the output, its temporary and set-aside names.
struct Leftovers {
  std::map<std::size_t, fs::path> temporary, set_aside;
};

// Leftovers of runs that ended part-way, found with the lock held: no running generator
// is writing these names then. A run that had set old files aside had written all its new
// ones (that comes first), so its replacement is completed; one that had not is undone.
// Either way the folder is left with the two files of one run.
void clean_up_after_ended_runs(const std::vector<FileToWrite>& files, EndedRunLeftovers& listed) {
  const fs::path folder = files.front().first.parent_path();
  listed.list(folder);
  std::map<std::string, Leftovers> runs;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string file_name = utf8_text(files[i].first.filename());
    for (auto& [run, path] : listed.take(name_stem(file_name, temporary_suffix), temporary_suffix)) {
      runs[run].temporary[i] = std::move(path);
    }
    for (auto& [run, path] : listed.take(name_stem(file_name, set_aside_suffix), set_aside_suffix)) {
      runs[run].set_aside[i] = std::move(path);
    }
  }
  // The lock a killed batch kept after writing this output.
  const std::string parked = hidden_lock_name(files.front().first);
  for (const auto& [run, path] : listed.take(name_stem(parked, temporary_suffix), temporary_suffix)) {
    std::error_code ignored;
    remove_file(path, ignored);
  }
  for (const auto& [run, leftovers] : runs) {
    std::error_code ignored;
    if (leftovers.set_aside.empty()) {
      for (const auto& [i, temporary] : leftovers.temporary) remove_file(temporary, ignored);
      continue;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      const fs::path& file = files[i].first;
      if (const auto temporary = leftovers.temporary.find(i); temporary != leftovers.temporary.end()) {
        replace_file(temporary->second, file, ignored);
      }
      const auto old = leftovers.set_aside.find(i);
      if (old == leftovers.set_aside.end()) continue;
      // A set-aside file whose new one never came is the only copy of the old file.
      if (!fs::exists(fs::symlink_status(file, ignored))) {
        replace_file(old->second, file, ignored);
      } else {
        remove_file(old->second, ignored);
      }
    }
  }
}

// The process named in a lock file, for the message of a run that gave up waiting.
std::string lock_holder(const fs::path& lock) {
  const FileBytes record = read_regular_file(lock, 64);
  std::uint64_t id = 0;
  const std::string& text = record.bytes;
  const auto [end, parse_error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (!record.read() || parse_error != std::errc() || end == text.data()) return "another run";
  return "another run (process " + std::to_string(id) + ")";
}

FileLock lock_output(const fs::path& first_file, std::chrono::milliseconds wait) {
  const fs::path lock = lock_name(first_file);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    std::error_code error;
    if (auto held = FileLock::try_acquire(lock, error)) return std::move(*held);
    if (error == std::errc::too_many_symbolic_link_levels) {
      throw GenerationError("cannot write file " + quoted(utf8_text(first_file)) + ": its lock " +
                            quoted(utf8_text(lock)) +
                            " is a link or no plain file, which this program never makes; remove it");
    }
    if (error) throw write_fault(first_file, error);
    if (std::chrono::steady_clock::now() >= deadline) {
      throw GenerationError("cannot write file " + quoted(utf8_text(first_file)) + ": " + lock_holder(lock) +
                            " is writing it; try again when that run has ended");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::uint64_t random_run_number() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The files of one output on their way into place, undone unless committed.
class Replacement {
 public:
  explicit Replacement(const std::vector<FileToWrite>& files)
      : files_(files), run_(random_run_number()), steps_(files.size()) {}
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement() {
    if (!committed_) undo();
  }

  std::vector<std::string> run() {
    // Looked at again with the lock held: what the name held before may have changed.
    for (std::size_t i = 0; i < files_.size(); ++i) steps_[i].permissions = permissions_kept(files_[i].first);
    for (std::size_t i = 0; i < files_.size(); ++i) write_temporary(i);
    for (std::size_t i = 0; i < files_.size(); ++i) set_aside(i);
    for (std::size_t i = 0; i < files_.size(); ++i) put_in_place(i);
    committed_ = true;
    std::vector<std::string> left;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (!steps_[i].set_aside) continue;
      const fs::path old = set_aside_name(files_[i].first, run_);
      std::error_code error;
      remove_file(old, error);
      if (error) {
        left.push_back("the old file " + quoted(utf8_text(files_[i].first)) + " stays beside the new one as " +
                       quoted(utf8_text(old)) + ": " + file_fault_reason(old, error) + "; remove it by hand");
      }
    }
    return left;
  }

 private:
  struct Steps {
    bool temporary = false;
    bool set_aside = false;
    bool in_place = false;
    std::optional<std::uint32_t> permissions;  // those of the file replaced
  };

  void write_temporary(std::size_t i) {
    const fs::path temporary = temporary_name(files_[i].first, run_);
    std::error_code error;
    write_new_file(temporary, files_[i].second, error, steps_[i].permissions);
    // A failed write may leave part of the file, unless the name was taken already.
    if (error != std::errc::file_exists) steps_[i].temporary = true;
    if (error) throw write_fault(files_[i].first, error);
  }

  void set_aside(std::size_t i) {
    const fs::path& file = files_[i].first;
    std::error_code error;
    const auto status = fs::symlink_status(file, error);
    if (!fs::exists(status)) return;
    // A folder in the way is not moved aside: the new file cannot take its place.
    if (fs::is_directory(status)) throw write_fault(file, std::make_error_code(std::errc::is_a_directory));
    replace_file(file, set_aside_name(file, run_), error);
    if (error) throw write_fault(file, error);
    steps_[i].set_aside = true;
  }

  void put_in_place(std::size_t i) {
    const fs::path& file = files_[i].first;
    std::error_code error;
    replace_file(temporary_name(file, run_), file, error);
    if (error) throw write_fault(file, error);
    steps_[i].temporary = false;
    steps_[i].in_place = true;
  }

  void undo() noexcept {
    std::error_code ignored;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      const fs::path& file = files_[i].first;
      if (steps_[i].temporary) remove_file(temporary_name(file, run_), ignored);
      if (steps_[i].in_place) remove_file(file, ignored);
      if (steps_[i].set_aside) replace_file(set_aside_name(file, run_), file, ignored);
    }
  }

  const std::vector<FileToWrite>& files_;
  const std::uint64_t run_;
  std::vector<Steps> steps_;
  bool committed_ = false;
};

}  // namespace

bool EndedRunLeftovers::lists(const fs::path& folder) const {
  const std::lock_guard lock(mutex_);
  return listed_ && folder_ == folder;
}

void EndedRunLeftovers::list(const fs::path& folder) {
  const std::lock_guard lock(mutex_);
  if (listed_ && folder_ == folder) return;
  listed_ = true;
  folder_ = folder;
  temporary_.clear();
  set_aside_.clear();
  std::error_code error;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
  if (error) return;
  for (fs::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) return;
    const std::string name = utf8_text(entries->path().filename());
    for (const auto& [suffix, names] : {std::pair{temporary_suffix, &temporary_}, std::pair{set_aside_suffix, &set_aside_}}) {
      if (const auto parts = stem_and_run(name, suffix)) {
        (*names)[std::string(parts->first)].emplace_back(std::string(parts->second), entries->path());
      }
    }
  }
}

std::vector<std::pair<std::string, fs::path>> EndedRunLeftovers::take(const std::string& stem, std::string_view suffix) {
  const std::lock_guard lock(mutex_);
  Names& names = suffix == temporary_suffix ? temporary_ : set_aside_;
  const auto found = names.find(stem);
  if (found == names.end()) return {};
  auto taken = std::move(found->second);
  names.erase(found);
  return taken;
}

std::optional<FileLock> EndedRunLeftovers::passed_lock(const fs::path& lock) {
  const std::lock_guard guard(mutex_);
  std::optional<FileLock> passed;
  if (lock_ && lock_->move_to(lock)) passed.emplace(std::move(*lock_));
  lock_.reset();
  return passed;
}

void EndedRunLeftovers::keep_lock(FileLock lock, const fs::path& parked) {
  const std::lock_guard guard(mutex_);
  lock_.reset();
  if (lock.move_to(parked)) lock_.emplace(std::move(lock));
}

fs::path temporary_name(const fs::path& file, std::uint64_t run) { return name_for_run(file, run, temporary_suffix); }

fs::path set_aside_name(const fs::path& file, std::uint64_t run) { return name_for_run(file, run, set_aside_suffix); }

fs::path lock_name(const fs::path& file) {
  fs::path lock = file;
  return lock.replace_extension(".lock");
}

std::vector<std::string> write_output_files(const std::vector<FileToWrite>& files,
                                            std::chrono::milliseconds lock_wait, EndedRunLeftovers* leftovers) {
  if (files.empty()) return {};
  // Without the folder there is nothing to lock or clean; say so plainly.
  const fs::path folder = files.front().first.parent_path();
  std::error_code error;
  if (!folder.empty() && !fs::is_directory(folder, error)) {
    throw write_fault(files.front().first,
                      error ? error : std::make_error_code(fs::exists(folder) ? std::errc::not_a_directory
                                                                              : std::errc::no_such_file_or_directory));
  }
  // Before the lock, which would otherwise be made beside a device (/dev/null.lock).
  for (const FileToWrite& file : files) (void)permissions_kept(file.first);
  std::optional<FileLock> lock =
      leftovers != nullptr ? leftovers->passed_lock(lock_name(files.front().first)) : std::nullopt;
  if (!lock) lock.emplace(lock_output(files.front().first, lock_wait));
  EndedRunLeftovers listed_now;
  clean_up_after_ended_runs(files, leftovers != nullptr ? *leftovers : listed_now);
  std::vector<std::string> left = Replacement(files).run();
  if (leftovers != nullptr) leftovers->keep_lock(std::move(*lock), parked_lock_name(files.front().first, random_run_number()));
  return left;
}

void write_settings_file(const fs::path& file, std::string_view bytes, std::chrono::milliseconds lock_wait) {
  std::error_code error;
  const fs::path target = link_target(file, error);
  if (error) throw write_fault(file, error);
  const NameStatus status = name_status(target, error);
  if (error) throw write_fault(target, error);
  if (status.exists && !status.link && status.kind == FileKind::regular && status.read_only) {
    throw GenerationError("cannot write file " + quoted(utf8_text(target)) +
                          ": it is read-only; make it writable to save the settings");
  }
  (void)write_output_files({{target, bytes}}, lock_wait);
}

}  // namespace missiongen

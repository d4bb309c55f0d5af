/*
 * Puts a set of output files into place under one lock, with a way back at each step. Control runs
 * from the folder check to the lock, then to the cleanup of leftovers, then to a Replacement that
 * makes three passes over the files. The process id in the working names ties each leftover to its
 * run, which is how cleanup tells dead runs from live ones. The lock is released only after the
 * Replacement is gone, so an undo also happens under it.
 */
#include "run/output_files.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <thread>

#include "base/numbers.h"
#include "base/text.h"
#include "base/generation_error.h"
#include "run/platform.h"
#include "run/platform_files.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view temporary_suffix = ".partial";
constexpr std::string_view set_aside_suffix = ".previous";

// Takes the output file's own name, even when the step that failed worked on a temporary or
// set-aside name, so the message shows a name the user knows.
GenerationError write_fault(const fs::path& file, const std::error_code& error) {
  return GenerationError("cannot write file " + quoted(utf8_text(file)) + ": " + error.message());
}

// For a.txt, process 7 and .partial this gives a.txt.7.partial. Appending, where replacing the
// extension would be shorter, keeps files that differ only in extension apart, and the name stays
// in the same folder, so putting it in place is a plain rename.
fs::path with_suffix(const fs::path& file, std::uint64_t process_id, std::string_view suffix) {
  fs::path name = file;
  name += '.';
  name += std::to_string(process_id);
  name += suffix;
  return name;
}

// The process id in a name of the form <file name>.<id><suffix>, or nothing.
std::optional<std::uint64_t> owner_in_name(std::string_view name, std::string_view file_name,
                                           std::string_view suffix) {
  // The length test asks for at least one character between the dot and the suffix:
  // a.txt.7.partial has 15 characters, more than 5 + 1 + 8. It also keeps the index below within
  // the name.
  if (!name.starts_with(file_name) || !name.ends_with(suffix) || name.size() <= file_name.size() + 1 + suffix.size() ||
      name[file_name.size()] != '.') {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(file_name.size() + 1, name.size() - file_name.size() - 1 - suffix.size());
  std::uint64_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // The whole middle part must be a number that fits; 7x or an overflowing id means the file is
  // not one of ours and is left alone.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return id;
}

// Leftovers of runs that ended part-way. Called with the lock held, so no running
// generator is writing these names; the process check still spares any that runs.
void clean_up_after_ended_runs(const fs::path& file) {
  const std::string file_name = utf8_text(file.filename());
  std::error_code error;
  // A bare file name has an empty parent, which stands for the current folder.
  fs::directory_iterator entries(file.parent_path().empty() ? fs::path(".") : file.parent_path(), error);
  if (error) return;  // the write itself will say what is wrong with the folder
  for (const auto& entry : entries) {
    const std::string name = utf8_text(entry.path().filename());
    std::error_code ignored;
    if (const auto owner = owner_in_name(name, file_name, temporary_suffix)) {
      if (!process_running(*owner)) fs::remove(entry.path(), ignored);
    } else if (const auto owner = owner_in_name(name, file_name, set_aside_suffix)) {
      if (process_running(*owner)) continue;
      // Stopped between setting the old file aside and putting the new one in place.
      if (!fs::exists(fs::symlink_status(file, ignored))) {
        replace_file(entry.path(), file, ignored);
      } else {
        // A file already stands under the original name, so the old copy is not needed to restore
        // it.
        fs::remove(entry.path(), ignored);
      }
    }
  }
}

// The process named in a lock file, for the message of a run that gave up waiting.
std::string lock_holder(const fs::path& lock) {
  std::error_code error;
  const std::string text = read_file_bytes(lock, error);
  std::uint64_t id = 0;
  const auto [end, parse_error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // An unreadable lock file, or one that does not begin with a number, still gives a usable
  // message. Text after the number is accepted.
  if (error || parse_error != std::errc() || end == text.data()) return "another run";
  return "another run (process " + std::to_string(id) + ")";
}

// Tries at least once, even with a wait of zero, then about every 50 ms until the deadline. The
// steady clock keeps the wait right when the system time is changed.
FileLock lock_output(const fs::path& first_file, std::chrono::milliseconds wait) {
  const fs::path lock = lock_name(first_file);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    std::error_code error;
    if (auto held = FileLock::try_acquire(lock, error)) return std::move(*held);
    // An empty result without an error means that another process holds the lock; a real error
    // will not pass by waiting, so it stops at once.
    if (error) throw write_fault(first_file, error);
    if (std::chrono::steady_clock::now() >= deadline) {
      throw GenerationError("cannot write file " + quoted(utf8_text(first_file)) + ": " + lock_holder(lock) +
                            " is writing it; try again when that run has ended");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The files of one output on their way into place, undone unless committed.
class Replacement {
 public:
  // Keeps a reference to the list, which must outlive this object.
  explicit Replacement(const std::vector<std::pair<fs::path, std::string>>& files)
      : files_(files), process_(current_process_id()), steps_(files.size()) {}
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  // Runs also when an exception leaves run(), which is how a failed step gets rolled back.
  ~Replacement() {
    if (!committed_) undo();
  }

  void run() {
    // Each pass finishes for all files before the next begins. No old file is touched until every
    // new one is completely written, so a full disk leaves the output as it was.
    for (std::size_t i = 0; i < files_.size(); ++i) write_temporary(i);
    for (std::size_t i = 0; i < files_.size(); ++i) set_aside(i);
    for (std::size_t i = 0; i < files_.size(); ++i) put_in_place(i);
    // Set before the old copies are removed: from here the new files stay, and a copy that cannot
    // be removed is left for a later run's cleanup.
    committed_ = true;
    std::error_code ignored;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (steps_[i].set_aside) fs::remove(set_aside_name(files_[i].first, process_), ignored);
    }
  }

 private:
  // What has been done for one file, and so what undo() has to reverse.
  struct Steps {
    bool temporary = false;
    bool set_aside = false;
    bool in_place = false;
  };

  void write_temporary(std::size_t i) {
    const fs::path temporary = temporary_name(files_[i].first, process_);
    steps_[i].temporary = true;  // a failed write may leave part of it
    std::error_code error;
    write_file_bytes(temporary, files_[i].second, error);
    if (error) throw write_fault(files_[i].first, error);
  }

  void set_aside(std::size_t i) {
    const fs::path& file = files_[i].first;
    std::error_code error;
    // Looks at a link itself and not at its target, so a link is set aside like a file.
    const auto status = fs::symlink_status(file, error);
    // With no old file the flag stays false, and undo() will have nothing to put back.
    if (!fs::exists(status)) return;
    // A folder in the way is not moved aside: the new file cannot take its place.
    if (fs::is_directory(status)) throw write_fault(file, std::make_error_code(std::errc::is_a_directory));
    replace_file(file, set_aside_name(file, process_), error);
    if (error) throw write_fault(file, error);
    steps_[i].set_aside = true;
  }

  void put_in_place(std::size_t i) {
    const fs::path& file = files_[i].first;
    std::error_code error;
    replace_file(temporary_name(file, process_), file, error);
    if (error) throw write_fault(file, error);
    // The rename used up the temporary file, so undo() must now remove the file in place instead.
    steps_[i].temporary = false;
    steps_[i].in_place = true;
  }

  // The new file goes before the old one returns to its name. If the second of two renames fails,
  // the first file is removed and its old copy put back, while the second loses its temporary file
  // and gets its old copy back. Errors are ignored so that the remaining files are still tried.
  void undo() noexcept {
    std::error_code ignored;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      const fs::path& file = files_[i].first;
      if (steps_[i].temporary) fs::remove(temporary_name(file, process_), ignored);
      if (steps_[i].in_place) fs::remove(file, ignored);
      if (steps_[i].set_aside) replace_file(set_aside_name(file, process_), file, ignored);
    }
  }

  const std::vector<std::pair<fs::path, std::string>>& files_;
  const std::uint64_t process_;
  std::vector<Steps> steps_;
  bool committed_ = false;
};

}  // namespace

fs::path temporary_name(const fs::path& file, std::uint64_t process_id) {
  return with_suffix(file, process_id, temporary_suffix);
}

fs::path set_aside_name(const fs::path& file, std::uint64_t process_id) {
  return with_suffix(file, process_id, set_aside_suffix);
}

// Replaces the extension, so a.txt and a.svg in one folder share a.lock and their writers take
// turns.
fs::path lock_name(const fs::path& file) {
  fs::path lock = file;
  return lock.replace_extension(".lock");
}

void write_output_files(const std::vector<std::pair<fs::path, std::string>>& files,
                        std::chrono::milliseconds lock_wait) {
  if (files.empty()) return;
  // Without the folder there is nothing to lock or clean; say so plainly.
  const fs::path folder = files.front().first.parent_path();
  std::error_code error;
  if (!folder.empty() && !fs::is_directory(folder, error)) {
    throw write_fault(files.front().first,
                      error ? error : std::make_error_code(fs::exists(folder) ? std::errc::not_a_directory
                                                                              : std::errc::no_such_file_or_directory));
  }
  // Must come before the cleanup, which could otherwise meet files that another run is handling.
  const FileLock lock = lock_output(files.front().first, lock_wait);
  for (const auto& file : files) clean_up_after_ended_runs(file.first);
  Replacement(files).run();
}

}  // namespace missiongen

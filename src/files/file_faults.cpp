/*
 * Turns a failed file call into a message by sorting the error into a cause, measuring the name or
 * path where length is to blame, and otherwise falling back on the system's text.
 */
#include "files/file_faults.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/platform_files.h"

namespace missiongen {

std::string file_fault_reason(const std::filesystem::path& file, const std::error_code& error) {
  const std::string unit(name_length_unit);
  switch (file_fault_cause(file, error)) {
    case FileFaultCause::held_open:
      return "another program holds it open, probably the game: close the mission in the game (or in its "
             "editor) and try again";
    case FileFaultCause::name_too_long: {
      // The cause doesn't say which part was too long, so the longest is reported: for a/bbbb/cc
      // that is 4.
      std::size_t longest = 0;
      for (const std::filesystem::path& part : file) longest = std::max(longest, name_length(part));
      return "a name on its path is " + std::to_string(longest) + " " + unit + " long, more than the " +
             std::to_string(longest_file_name) + " a file name may have: choose a shorter name";
    }
    case FileFaultCause::path_too_long: {
      // A relative name is measured with its current folder added. If that fails, `full` is empty
      // and `file` is measured as given, so `error` stays the fault explained.
      std::error_code ignored;
      const std::filesystem::path full = std::filesystem::absolute(file, ignored);
      return "its path is " + std::to_string(name_length(full.empty() ? file : full)) + " " + unit +
             " long, more than the " + std::to_string(longest_path()) +
             " the system takes: choose a shorter name or a folder nearer the top of the drive";
    }
    case FileFaultCause::other: break;
  }
  return system_message(error);
}

}  // namespace missiongen

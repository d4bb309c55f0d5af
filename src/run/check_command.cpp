/*
 * Loads a mission file and the labels file beside it, has check_mission examine them and prints
 * the report. A file that cannot be read or a lack of memory gives an error line and status 1.
 */
#include "run/check_command.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/generation_error.h"
#include "base/text.h"
#include "run/platform.h"
#include "run/text_files.h"

namespace missiongen {

int run_check(const std::filesystem::path& mission_file, std::ostream& out, std::ostream& err,
              const CheckThresholds& thresholds) {
  std::string mission_bytes;
  try {
    mission_bytes = read_file_bytes(mission_file, checked_mission_limit);
  } catch (const GenerationError& error) {
    err << "Error: " << error.what() << '\n';
    return 1;
  }
  std::filesystem::path labels_file = mission_file;
  labels_file.replace_extension(".eng");
  // Stays empty when there is no labels file, which the check can then tell from a file with no
  // content.
  std::optional<std::string> labels_bytes;
  std::error_code ignored;
  // With an error_code this call does not throw: a failed lookup counts as no labels file, while a
  // file that is found but cannot be read ends the command.
  if (std::filesystem::is_regular_file(labels_file, ignored)) {
    try {
      labels_bytes = read_file_bytes(labels_file, labels_limit);
    } catch (const GenerationError& error) {
      err << "Error: " << error.what() << '\n';
      return 1;
    }
  }
  const std::string mission_name = utf8_text(mission_file);
  try {
    const CheckReport report =
        check_mission(mission_bytes, mission_name,
                      labels_bytes ? std::optional<std::string_view>(*labels_bytes) : std::nullopt,
                      utf8_text(labels_file), thresholds);
    print_check_report(report, mission_name, out);
    // Warnings alone leave the status at 0.
    return report.problems.empty() ? 0 : 1;
  } catch (const std::bad_alloc&) {
    err << "Error: not enough memory to check " << quoted(mission_name) << '\n';
    return 1;
  }
}

}  // namespace missiongen

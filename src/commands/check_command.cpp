/*
 * Streams the mission text through a MissionSurvey, turns away a file that cannot be read or is no
 * mission, and hands the survey, the labels text and the same piece reader to
 * check_surveyed_mission. Each call of that reader starts the file anew, so later passes need no
 * stored copy. Faults found before the check and a lack of memory end in wrong_call_status; after
 * it, the report alone decides between 0 and 1.
 */
#include "commands/check_command.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include <functional>

#include "base/generation_error.h"
#include "base/read_result.h"
#include "base/text.h"
#include "commands/command_line.h"
#include "files/text_files.h"
#include "platform/platform.h"
#include "review/mission_survey.h"

namespace missiongen {

int run_check(const std::filesystem::path& mission_file, std::ostream& out, std::ostream& err,
              const CheckThresholds& thresholds, bool strict_map) {
  const std::string mission_name = utf8_text(mission_file);
  // The mission is read piece by piece, twice, and never held whole: the check of a large
  // one holds far less than the file.
  const MissionTextPieces pieces = [&](const std::function<void(std::string_view)>& take) {
    return read_file_in_pieces(mission_file, checked_mission_limit, take);
  };
  try {
    MissionSurvey survey(mission_name);
    const std::string read_fault = pieces([&](std::string_view piece) { survey.take(piece); });
    if (!read_fault.empty()) {
      err << "Error: " << read_fault << '\n';
      return wrong_call_status;
    }
    survey.finish();
    if (const auto why = survey.likeness().not_a_mission(mission_name)) {
      err << "Error: " << *why << '\n';
      return wrong_call_status;
    }
    std::filesystem::path labels_file = mission_file;
    labels_file.replace_extension(".eng");
    std::optional<std::string> labels_bytes;
    // With an error code the query does not throw: absent labels leave labels_bytes empty and the
    // check goes on, while labels that exist but cannot be read end it.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(labels_file, ignored)) {
      ReadResult<std::string> labels_read = read_file_bytes_or_fault(labels_file, labels_limit);
      if (!labels_read) {
        err << "Error: " << labels_read.fault << '\n';
        return wrong_call_status;
      }
      labels_bytes = std::move(labels_read.value);
    }
    CheckReport report = check_surveyed_mission(
        survey, pieces, mission_name, labels_bytes ? std::optional<std::string_view>(*labels_bytes) : std::nullopt,
        utf8_text(labels_file), thresholds);
    if (!survey.ends_with_line_end()) {  // perhaps cut inside a block: a third read tells
      CutLine cut(mission_name);
      if (!pieces([&](std::string_view piece) { cut.take(piece); }).empty()) {
        // Not caught here, since the handler below takes only bad_alloc; it reaches the caller.
        throw GenerationError("cannot read file " + quoted(mission_name) + " again");
      }
      if (const auto problem = cut.finish()) report.problems.insert(report.problems.begin(), *problem);
    }
    print_check_report(report, mission_name, out);
    // Two map warnings and no problem give 0, but 1 with strict_map.
    return report.problems.empty() && (!strict_map || report.map_warnings == 0) ? 0 : 1;
  } catch (const std::bad_alloc&) {
    err << "Error: not enough memory to check " << quoted(mission_name) << '\n';
    return wrong_call_status;
  }
}

}  // namespace missiongen

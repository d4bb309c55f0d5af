/*
 * Gathers what a command tells of one run into a WrittenMission, taking the code from the CodedRun
 * and the rest from its RunResult.
 */
#include "commands/made_missions.h"

namespace missiongen {

WrittenMission written_mission(const CodedRun& run) {
  const RunResult& result = run.result;
  return {.code = run.code_text,
          .name = result.choices.frame.settings.mission_name,
          .mission_file = result.mission_file,
          .labels_file = result.labels_file,
          .check_line = result.check_line,
          .briefing_files = result.picture_files,
          .played = result.choices.played};
}

}  // namespace missiongen

/*
 * Turns an embedding program's small request into one full generate_mission run and hands back
 * just the two file paths and the check line.
 */
#include "pipeline/embedded_generator.h"

#include "base/clock.h"
#include "base/random_source.h"
#include "pipeline/generate_mission.h"

namespace missiongen {

EmbeddedMission generate_embedded_mission(const EmbeddedRequest& request, std::ostream& console) {
  // The optional is tested, not its number, so seed 0 counts as given.
  RandomSource random = request.seed ? RandomSource(*request.seed) : RandomSource::from_platform();
  RunContext context;
  context.working_folder = request.folder;
  context.output_folder = request.output_folder;
  RunResult result = generate_mission({console, console, random, system_clock()}, context, request.date);
  return {std::move(result.mission_file), std::move(result.labels_file), std::move(result.check_line)};
}

}  // namespace missiongen

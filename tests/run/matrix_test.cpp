#include <gtest/gtest.h>

#include "run/mission_checks.h"
#include "run/run_fixture.h"
#include "run/text_files.h"

namespace missiongen {
namespace {

using testing::RunFixture;

std::string joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const auto& fault : faults) text += fault + "; ";
  return text;
}

TEST(MissionProperties, CooperativeRunsAcrossScenariosAndStarts) {
  for (const char* scenario : {"0", "1", "2", "3", "5"}) {
    for (const char* start : {"on the runway", "on the ramp", "in the air"}) {
      RunFixture fixture;
      fixture.set("scenario_allied", scenario);
      fixture.set("plane_start_allied", start);
      fixture.set("plane_start_axis", start);
      const std::string console = fixture.run({}, 7);
      const std::string mission = normalize_line_ends(testing::read_file(fixture.output(".mission")));
      const std::string labels = read_labels_text(fixture.output(".eng"));
      const auto faults = testing::mission_faults(mission, labels);
      EXPECT_TRUE(faults.empty()) << scenario << " / " << start << ": " << joined(faults);
    }
  }
}

}  // namespace
}  // namespace missiongen

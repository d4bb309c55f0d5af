#include "commands/check_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "mission_model/real_missions.h"
#include "mission_text/text_encoding.h"
#include "support/check_fixture.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

TEST(CheckCommand, ChecksTheFileAndTheLabelsBesideIt) {
  testing::RunFixture fixture;  // for its fresh folder
  const auto mission = fixture.folder() / "Sortie.Mission";
  testing::write_file(mission, encode_mission(testing::sound_mission));
  std::ostringstream out, err;
  EXPECT_EQ(run_check(mission, out, err), 1);
  EXPECT_EQ(out.str(), (fixture.folder() / "Sortie.eng").string() + ": there is no labels file beside the mission\n" +
                           mission.string() + ": 1 planes, 0 vehicles, 0 ships, 0 static blocks, 3 logic blocks, 2 icons; 1 problem\n");

  testing::write_file(fixture.folder() / "Sortie.eng", encode_labels(testing::sound_labels));
  out.str("");
  EXPECT_EQ(run_check(mission, out, err), 0);
  EXPECT_EQ(out.str(), mission.string() + ": 1 planes, 0 vehicles, 0 ships, 0 static blocks, 3 logic blocks, 2 icons; no problems\n");
  EXPECT_EQ(err.str(), "");

  EXPECT_EQ(run_check(fixture.folder() / "absent.mission", out, err), 2);
  EXPECT_NE(err.str().find("cannot read file"), std::string::npos) << err.str();
}

TEST(CheckCommand, RealEditorMissionsPass) {
  const auto files = testing::real_missions();
  if (files.empty()) GTEST_SKIP() << "no real missions beside the repository";
  for (const auto& file : files) {
    std::ostringstream out, err;
    EXPECT_EQ(run_check(file, out, err), 0) << out.str() << err.str();
  }
}

}  // namespace
}  // namespace missiongen

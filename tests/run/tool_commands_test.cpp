/*
 * Starts the built program with the check and picture subcommands on a mission and labels written
 * to the fixture's folder, then looks at the exit status, both output streams and the picture
 * files. Each call's result replaces the one before, so it is examined before the next call.
 */
#include <gtest/gtest.h>

#include "mission_text/text_encoding.h"
#include "run/program_runner.h"
#include "run/run_fixture.h"
#include "tools/check_fixture.h"

namespace missiongen {
namespace {

// The mission tools as a user calls them: subcommands of the built program.
TEST(ToolCommands, CheckAndPictureRunThroughTheProgramAndRefuseWrongCalls) {
  testing::RunFixture fixture;
  const auto mission = (fixture.folder() / "m.mission").string();
  testing::write_file(mission, encode_mission(testing::sound_mission));
  testing::write_file(fixture.folder() / "m.eng", encode_labels(testing::sound_labels));

  auto result = testing::run_missiongen(fixture.folder(), {"check", mission});
  EXPECT_EQ(result.status, 0) << result.err;
  // The verdict is expected on standard output; err only serves to explain a failure.
  EXPECT_NE(result.out.find("; no problems\n"), std::string::npos) << result.out;

  const auto svg = (fixture.folder() / "axis.svg").string();
  result = testing::run_missiongen(fixture.folder(), {"picture", mission, "--side", "axis", "--objects", "-o", svg});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(testing::read_file(svg).find(">Axis point</text>"), std::string::npos);
  // No -o here, so the picture takes the mission's stem and folder.
  result = testing::run_missiongen(fixture.folder(), {"picture", mission});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(fixture.folder() / "m.svg"));

  // These are a missing file, one argument too many, an unsuitable side, -o without a path, and an
  // option and a subcommand that are not accepted.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"check"}, {"check", mission, "more"}, {"picture"}, {"picture", mission, "--side", "red"},
        {"picture", mission, "-o"}, {"--unknown"}, {"generate"}}) {
    result = testing::run_missiongen(fixture.folder(), wrong);
    EXPECT_EQ(result.status, 1) << wrong.back();
    EXPECT_FALSE(result.err.empty()) << wrong.back();
  }
}

}  // namespace
}  // namespace missiongen

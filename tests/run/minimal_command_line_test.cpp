/*
 * Runs the check and picture subcommands in-process through run_command_line, with string streams
 * in place of the console, and looks at the returned status, the printed text and the files
 * written. The mission and its labels are written first because the later calls work on those
 * files.
 */
#include "run/minimal_command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "run/run_fixture.h"
#include "run/text_files.h"
#include "tools/check_fixture.h"

namespace missiongen {
namespace {

TEST(MinimalCommandLine, DispatchesCheckAndPictureAndRefusesWrongCalls) {
  testing::RunFixture fixture;
  const auto mission = (fixture.folder() / "m.mission").string();
  testing::write_file(mission, encode_mission(testing::sound_mission));
  testing::write_file(fixture.folder() / "m.eng", encode_labels(testing::sound_labels));
  // Both streams are joined, out before err, so a test need not know which one got the text.
  const auto call = [](std::vector<std::string> arguments, std::string* printed = nullptr) {
    std::ostringstream out, err;
    const int status = run_command_line(arguments, out, err);
    if (printed) *printed = out.str() + err.str();
    return status;
  };
  std::string printed;
  EXPECT_EQ(call({"check", mission}, &printed), 0);
  EXPECT_NE(printed.find("; no problems\n"), std::string::npos) << printed;
  const auto svg = (fixture.folder() / "axis.svg").string();
  EXPECT_EQ(call({"picture", mission, "--side", "axis", "--objects", "-o", svg}), 0);
  EXPECT_NE(testing::read_file(svg).find(">Axis point</text>"), std::string::npos);
  // Without -o the picture lands beside the mission under the same stem: m.mission gives m.svg.
  EXPECT_EQ(call({"picture", mission}), 0);
  EXPECT_TRUE(std::filesystem::exists(fixture.folder() / "m.svg"));

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"check"}, {"check", mission, "more"}, {"picture"}, {"picture", mission, "--side", "red"},
        {"picture", mission, "-o"}, {"--unknown"}, {"generate"}}) {
    EXPECT_EQ(call(wrong, &printed), 2) << wrong.back();
    // As out comes first in printed, this also shows that nothing went there ahead of the usage
    // text.
    EXPECT_TRUE(printed.starts_with("usage: missiongen")) << printed;
  }
}

}  // namespace
}  // namespace missiongen

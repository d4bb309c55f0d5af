/*
 * Runs the built program with its check, picture and template add-scenery subcommands and compares
 * exit status, both output streams and the files left behind. Each test fills a fixture's folder
 * with the mission, labels or group files it needs and then passes their full paths as arguments.
 * The statuses follow one scheme: 0 for success, 1 when a check finds a problem or a merge fails,
 * and 2 for a wrong call or a file that check cannot take. Some steps build on earlier ones, such
 * as the failing merge that reads the template merged just before.
 */
#include <gtest/gtest.h>

#include "mission_text/text_encoding.h"
#include "support/check_fixture.h"
#include "support/program_runner.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

// The mission tools as a user calls them: subcommands of the built program.
TEST(ToolCommands, CheckAndPictureRunThroughTheProgramAndRefuseWrongCalls) {
  testing::RunFixture fixture;
  const auto mission = (fixture.folder() / "m.mission").string();
  testing::write_file(mission, encode_mission(testing::sound_mission));
  // The labels share the mission's stem, m, and its folder, which is how the two belong together.
  testing::write_file(fixture.folder() / "m.eng", encode_labels(testing::sound_labels));

  auto result = testing::run_missiongen(fixture.folder(), {"check", mission});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("; no problems\n"), std::string::npos) << result.out;

  const auto svg = (fixture.folder() / "axis.svg").string();
  // The side and the output name are given here, so the picture must carry the axis label and land
  // under exactly this name.
  result = testing::run_missiongen(fixture.folder(), {"picture", mission, "--side", "axis", "--objects", "-o", svg});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(testing::read_file(svg).find(">Axis point</text>"), std::string::npos);
  // Without -o the picture goes beside the mission with the ending replaced, so m.mission gives
  // m.svg.
  result = testing::run_missiongen(fixture.folder(), {"picture", mission});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(fixture.folder() / "m.svg"));

  // In order: no file, one file too many, no file again, a side that does not exist, an option
  // without its value, an unknown option and an unknown command. Each must end with 2 and a usage
  // text.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"check"}, {"check", mission, "more"}, {"picture"}, {"picture", mission, "--side", "red"},
        {"picture", mission, "-o"}, {"--unknown"}, {"generate"}}) {
    result = testing::run_missiongen(fixture.folder(), wrong);
    EXPECT_EQ(result.status, 2) << wrong.back();
    EXPECT_NE(result.err.find("Usage: missiongen"), std::string::npos) << result.err;
  }
}

// template add-scenery as a user calls it: the merged template under the name given, a
// failure named with exit 1, a wrong call with its usage and 2.
TEST(ToolCommands, AddSceneryRunsThroughTheProgram) {
  testing::RunFixture fixture;
  const auto templates = fixture.templates();
  const auto group = (fixture.folder() / "hut.Group").string();
  // A single block outside any group, linked to no entity, so the program must count one block.
  testing::write_file(group, "Block\r\n{\r\n  Name = \"Hut\";\r\n  Index = 1;\r\n  LinkTrId = 0;\r\n}\r\n");
  const auto merged = (templates / "Merged.mission").string();
  // No --group is given, so the message checked below shows the default group, "Static".
  auto result = testing::run_missiongen(
      fixture.folder(), {"template", "add-scenery", (templates / "Kuban_template.mission").string(), group, "-o", merged});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("1 blocks added to group \"Static\""), std::string::npos) << result.out;
  EXPECT_TRUE(std::filesystem::exists(templates / "Merged.eng"));
  // The hut's file starts its block at the left margin, while the expected text is indented by two
  // spaces: the block has been fitted into the layout of the group around it.
  EXPECT_NE(testing::read_file(merged).find("  Block\r\n  {\r\n    Name = \"Hut\";"), std::string::npos);

  // Uses the template the first call wrote. The call itself is well formed and fails on the
  // template's content, hence 1 and not 2.
  result = testing::run_missiongen(fixture.folder(), {"template", "add-scenery", merged, group, "--group", "Nowhere"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("the template has no group \"Nowhere\""), std::string::npos) << result.err;

  // The first lacks the subcommand, the second the group file.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"template"}, {"template", "add-scenery", merged}}) {
    result = testing::run_missiongen(fixture.folder(), wrong);
    EXPECT_EQ(result.status, 2) << wrong.back();
    EXPECT_NE(result.err.find("Usage: missiongen template"), std::string::npos) << result.err;
  }
}

// check: 0 with no problem, 1 with one, 2 for a file it cannot take.
TEST(ToolCommands, CheckSaysWhatItWasGivenAndExitsAsDocumented) {
  testing::RunFixture fixture;
  const auto folder = fixture.folder();
  const std::string mission = encode_mission(testing::sound_mission);
  testing::write_file(folder / "m.mission", mission);
  testing::write_file(folder / "m.eng", encode_labels(testing::sound_labels));
  // Cut in the middle of a line inside a block.
  const auto cut_at = mission.find("\n", mission.find("MCU_Icon")) + 8;
  // The cut is counted from the line break after the first "MCU_Icon", so that block stays open at
  // the end of the file; the last check of this test looks for its name.
  testing::write_file(folder / "cut.mission", mission.substr(0, cut_at));
  testing::write_file(folder / "cut.eng", encode_labels(testing::sound_labels));
  testing::write_file(folder / "notes.txt", "Some notes\nabout nothing\n");

  struct Case {
    std::string file;
    int status;
    std::string out_part, err_part;
  };
  const Case cases[] = {
      {"m.mission", 0, "; no problems\n", ""},
      {"cut.mission", 1, ": the file ends in the middle of line ", ""},
      {"m.eng", 2, "", "m.eng is a labels file, not a mission: give check the .mission file beside it\n"},
      {"notes.txt", 2, "", "notes.txt is not a mission text file: it neither starts with \"# Mission File Version\""},
      {"absent.mission", 2, "", "absent.mission"},
  };
  for (const Case& c : cases) {
    const auto result = testing::run_missiongen(folder, {"check", (folder / c.file).string()});
    EXPECT_EQ(result.status, c.status) << c.file << result.out << result.err;
    EXPECT_NE(result.out.find(c.out_part), std::string::npos) << c.file << result.out;
    EXPECT_NE(result.err.find(c.err_part), std::string::npos) << c.file << result.err;
    // A refused file gets no findings; the reason goes to the error stream alone.
    if (c.status == 2) {
      EXPECT_EQ(result.out, "") << c.file;
    }
  }
  // The table holds one expected part per file, so the second half of the message is looked for in
  // a run of its own.
  const auto cut = testing::run_missiongen(folder, {"check", (folder / "cut.mission").string()});
  EXPECT_NE(cut.out.find(", inside the block \"MCU_Icon\" opened on line "), std::string::npos) << cut.out;
}

}  // namespace
}  // namespace missiongen

/*
 * Calls the add-scenery command directly on a template in a fixture's folder, with a small group
 * file written there first because the command reads its inputs from disk. One test goes the whole
 * way: it merges, points the configuration at the merged template, runs the generator and looks
 * for the added objects in the mission. The other names each input file as the target and expects
 * a GenerationError, with the template unchanged afterwards.
 */
#include "commands/template_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/generation_error.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

using testing::read_file;
using testing::RunFixture;

// A station with its entity, in the editor's layout, inside Stalingrad's area of period A.
const std::string town =
    "Group\r\n{\r\n  Name = \"Town\";\r\n  Index = 1;\r\n  Desc = \"\";\r\n"
    "  Block\r\n  {\r\n    Name = \"Block\";\r\n    Index = 2;\r\n    LinkTrId = 3;\r\n    XPos = 143610.385;\r\n"
    "    YPos = 43.569;\r\n    ZPos = 268265.034;\r\n    XOri = 0.00;\r\n    YOri = 211.55;\r\n    ZOri = 0.00;\r\n"
    "    Model = \"graphics\\blocks\\rwstation_s2.mgm\";\r\n"
    "    Script = \"LuaScripts\\WorldObjects\\Blocks\\rwstation_s2.txt\";\r\n    Country = 0;\r\n    Desc = \"\";\r\n"
    "    Durability = 10000;\r\n  }\r\n\r\n"
    "  MCU_TR_Entity\r\n  {\r\n    Index = 3;\r\n    Name = \"Block entity\";\r\n    Desc = \"\";\r\n    Targets = [];\r\n"
    "    Objects = [];\r\n    XPos = 143610.385;\r\n    YPos = 43.569;\r\n    ZPos = 268265.034;\r\n    XOri = 0.00;\r\n"
    "    YOri = 0.00;\r\n    ZOri = 0.00;\r\n    Enabled = 1;\r\n    MisObjID = 2;\r\n  }\r\n\r\n}\r\n";

// The merged template is one the generator runs on like any other: its mission holds the
// new station and entity, linked, and the check finds nothing.
TEST(AddSceneryCommand, WritesATemplateTheGeneratorUses) {
  RunFixture fixture;
  const auto group_file = fixture.folder() / "town.Group";
  testing::write_file(group_file, town);
  std::ostringstream out, err;
  // Without a target the result goes beside the template with `_scenery` added to its name, which
  // is the name the lines below read and configure.
  ASSERT_EQ(run_add_scenery(fixture.templates() / "Stalingrad_template.mission", group_file, "Static", std::nullopt,
                            out, err),
            0)
      << err.str();
  // The two blocks are the station and its entity. The two links are LinkTrId = 3 and MisObjID =
  // 2, by which they name each other.
  EXPECT_NE(out.str().find("2 blocks added to group \"Static\", 2 links kept, 0 links"), std::string::npos) << out.str();
  // The labels file goes along byte for byte under the new name.
  EXPECT_EQ(read_file(fixture.templates() / "Stalingrad_template_scenery.eng"),
            read_file(fixture.templates() / "Stalingrad_template.eng"));
  // This has to come before the run; otherwise the mission would be made from the template without
  // the station.
  fixture.set("template", "Stalingrad_template_scenery", "Stalingrad");
  const std::string console = fixture.run();
  EXPECT_NE(console.find(" icons; no problems\n"), std::string::npos) << console;
  const std::string mission = read_file(fixture.output(".mission"));
  // The text spans three lines on purpose: the entity has the same ZPos but a YOri of 0.00, so
  // this matches the station with its own heading.
  EXPECT_NE(mission.find("ZPos = 268265.034;\r\n    XOri = 0.00;\r\n    YOri = 211.55;"), std::string::npos);
  EXPECT_NE(mission.find("Name = \"Block entity\";"), std::string::npos);
}

TEST(AddSceneryCommand, NeverWritesOverItsInputs) {
  RunFixture fixture;
  const auto template_file = fixture.templates() / "Stalingrad_template.mission";
  const auto group_file = fixture.folder() / "town.Group";
  testing::write_file(group_file, town);
  const std::string before = read_file(template_file);
  // The labels file beside the template counts as an input too, although the call does not name it
  // as one.
  for (const auto& target : {template_file, fixture.templates() / "Stalingrad_template.eng", group_file}) {
    std::ostringstream out, err;
    try {
      (void)run_add_scenery(template_file, group_file, "Static", target, out, err);
      // Reached just when nothing was thrown. It records the failure without ending the test, so
      // the remaining targets are still tried.
      ADD_FAILURE() << "an input is written over: " << target;
    } catch (const GenerationError& error) {
      EXPECT_NE(std::string(error.what()).find("which it is made from; name another file with -o"), std::string::npos)
          << error.what();
    }
  }
  // Throwing is not enough: the template must also hold the same text as before the three
  // attempts.
  EXPECT_EQ(read_file(template_file), before);
}

}  // namespace
}  // namespace missiongen

/*
 * Runs the check of a mission file from disk and compares its exit status and its printed report.
 * The tests write a mission and its labels file side by side in a fresh folder, since the check
 * looks for the labels under the mission's name with the extension .eng. Status 0 means no
 * problems, 1 problems found and 2 a file that could not be read, which is told on the error
 * stream instead of in the report.
 */
#include "commands/check_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "mission_model/real_missions.h"
#include "mission_text/text_encoding.h"
#include "review/mission_check.h"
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
  // The missing labels file is itself the 1 problem of the summary; its line stands before the
  // summary.
  EXPECT_EQ(out.str(), (fixture.folder() / "Sortie.eng").string() + ": there is no labels file beside the mission\n" +
                           mission.string() + ": 1 planes, 0 vehicles, 0 ships, 0 static blocks, 3 logic blocks, 2 icons; 1 problem\n");

  testing::write_file(fixture.folder() / "Sortie.eng", encode_labels(testing::sound_labels));
  // The stream still holds the first report, so it is emptied before the second one is compared.
  out.str("");
  EXPECT_EQ(run_check(mission, out, err), 0);
  EXPECT_EQ(out.str(), mission.string() + ": 1 planes, 0 vehicles, 0 ships, 0 static blocks, 3 logic blocks, 2 icons; no problems\n");
  EXPECT_EQ(err.str(), "");

  EXPECT_EQ(run_check(fixture.folder() / "absent.mission", out, err), 2);
  EXPECT_NE(err.str().find("cannot read file"), std::string::npos) << err.str();
}

// A file of many read pieces, with a group larger than the check reads whole: the same
// report as the check of its bytes in memory.
TEST(CheckCommand, AFileReadInPiecesIsCheckedAsAWhole) {
  testing::RunFixture fixture;
  std::string scenery = "Group\n{\n  Name = \"Static\";\n  Index = 500;\n";
  for (int i = 0; i < 15000; ++i) {
    // Block 14000 repeats 500, the Index of the group around it. Where i leaves 7 after division
    // by 1000, the link names 99999, which nothing holds: the first such block has i = 7 and so
    // Index 1007, the one looked for below.
    const std::string index = std::to_string(i == 14000 ? 500 : 1000 + i);
    scenery += "  Block\n  {\n    Name = \"Block\";\n    Index = " + index + ";\n    LinkTrId = " +
               (i % 1000 == 7 ? "99999" : "0") + ";\n    XPos = " + std::to_string(10000 + i) +
               ".000;\n    YPos = 0.000;\n    ZPos = 20000.000;\n    Country = 101;\n  }\n";
  }
  // The group's own link comes after its blocks, so it is found only if the group is read to its
  // end.
  scenery += "  Desc = \"after the blocks\";\n  Targets = [77777];\n}\n\n";
  std::string mission = testing::sound_mission;
  mission.insert(mission.find("Plane\n{"), scenery);
  const std::string bytes = encode_mission(mission);
  // Guards the test itself: a smaller file might not need many read pieces.
  ASSERT_GT(bytes.size(), std::size_t{2} << 20);
  const auto file = fixture.folder() / "m.mission";
  testing::write_file(file, bytes);
  testing::write_file(fixture.folder() / "m.eng", encode_labels(testing::sound_labels));

  std::ostringstream out, err, expected;
  EXPECT_EQ(run_check(file, out, err), 1);
  print_check_report(check_mission(bytes, file.string(), encode_labels(testing::sound_labels),
                                   (fixture.folder() / "m.eng").string()),
                     file.string(), expected);
  EXPECT_EQ(out.str(), expected.str());
  EXPECT_NE(out.str().find("LinkTrId of Block 1007 names 99999, which is no Index"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Targets of Group 500 names 77777, which is no Index"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Index 500 is used again"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "");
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

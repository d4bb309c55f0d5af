/*
 * Checks how add_scenery() copies the blocks of a group file into a named group of a mission
 * template. Both texts are built here as strings, and the result is compared with the template
 * after the expected blocks are spliced in before the group's closing brace. The counts of blocks,
 * kept references and dropped references are checked too, and input that cannot be merged must end
 * in a GenerationError.
 */
#include "mission_text/scenery_merge.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

// A location template in the editor's layout: a scenery group "Static" nested in a group,
// with an object on either side, the highest Index (12) outside the group.
const std::string location =
    "# Mission File Version = 1.0;\n\n"
    "Group\n{\n  Name = \"World\";\n  Index = 1;\n  Desc = \"\";\n"
    "  Group\n  {\n    Name = \"Static\";\n    Index = 2;\n    Desc = \"\";\n"
    "    Block\n    {\n      Name = \"Hangar\";\n      Index = 3;\n      LinkTrId = 0;\n    }\n\n"
    "  }\n\n"
    "}\n\n"
    "MCU_Timer\n{\n  Index = 12;\n  Name = \"Later\";\n  Targets = [];\n}\n\n"
    "# end of file";

// An editor-saved group: a station and its entity linked both ways, a bridge whose entity
// list also names an object of another mission, CR LF line ends and the editor's blank
// lines with spaces.
const std::string group_file =
    "Group\r\n{\r\n  Name = \"Town\";\r\n  Index = 40;\r\n  Desc = \"\";\r\n"
    "  Block\r\n  {\r\n    Name = \"Block\";\r\n    Index = 41;\r\n    LinkTrId = 42;\r\n    XPos = 1.000;\r\n  }\r\n  \r\n\r\n"
    "  MCU_TR_Entity\r\n  {\r\n    Index = 42;\r\n    Name = \"Block entity\";\r\n    Targets = [41, 7];\r\n"
    "    Objects = [];\r\n    MisObjID = 41;\r\n  }\r\n\r\n"
    "  Bridge\r\n  {\r\n    Name = \"Bridge\";\r\n    Index = 45;\r\n    LinkTrId = 0;\r\n    TarId = 9;\r\n  }\r\n\r\n"
    "}\r\n";

// The expected text has bare line feeds, while group_file has CR LF, so the carriage returns are
// taken out before the merge.
std::string lf(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(AddScenery, MergesTheBlocksWithFreshIndexesAndTheirLinks) {
  // The highest Index in the template is 12, so the new blocks are numbered from 13 in file order:
  // 41 becomes 13, 42 becomes 14 and 45 becomes 15. The group "Town" around them is not copied,
  // and the blocks move from two to four spaces of indent to suit their new depth.
  const SceneryMerge merged = add_scenery(location, lf(group_file), "Static", "town.Group");
  const std::string added =
      "    Block\n    {\n      Name = \"Block\";\n      Index = 13;\n      LinkTrId = 14;\n      XPos = 1.000;\n    }\n\n"
      "    MCU_TR_Entity\n    {\n      Index = 14;\n      Name = \"Block entity\";\n      Targets = [13];\n"
      "      Objects = [];\n      MisObjID = 13;\n    }\n\n"
      "    Bridge\n    {\n      Name = \"Bridge\";\n      Index = 15;\n      LinkTrId = 0;\n      TarId = 0;\n    }\n\n";
  const auto at = location.find("  }\n\n}\n\n");  // the closing brace of "Static"
  EXPECT_EQ(merged.text, location.substr(0, at) + added + location.substr(at)) << merged.text;
  EXPECT_EQ(merged.blocks, 3U);
  // The bridge's LinkTrId = 0 names no block, so it counts neither here nor among the dropped
  // ones.
  EXPECT_EQ(merged.references, 3U) << "LinkTrId, Targets and MisObjID of the station";
  // The 7 disappears from the Targets list, while the single-valued TarId stays in place and
  // becomes 0.
  EXPECT_EQ(merged.dropped, 2U) << "the entity's 7 and the bridge's TarId 9";
}

TEST(AddScenery, TakesTheTopLevelBlocksOfAFileWithoutAGroup) {
  const std::string file = "Block\n{\n  Index = 5;\n  LinkTrId = 0;\n}\n\nBlock\n{\n  Index = 6;\n}\n";
  const SceneryMerge merged = add_scenery(location, file, "World", "loose.Group");
  EXPECT_EQ(merged.blocks, 2U);
  const std::string added = "  Block\n  {\n    Index = 13;\n    LinkTrId = 0;\n  }\n\n  Block\n  {\n    Index = 14;\n  }\n\n";
  // "World" closes right before the timer, so this finds its brace and not that of the nested
  // "Static". The blocks are indented by two spaces here, one level less than inside "Static".
  const auto at = location.find("}\n\nMCU_Timer");
  EXPECT_EQ(merged.text, location.substr(0, at) + added + location.substr(at));
}

TEST(AddScenery, StopsOnWhatItCannotMerge) {
  const struct {
    const char* name;
    std::string file, group, message;
  } cases[] = {
      {"a group the template lacks", lf(group_file), "Scenery", "the template has no group \"Scenery\""},
      {"a file without blocks", "# nothing\n", "Static", "\"f.Group\" holds no blocks"},
      {"a labelled object", "Block\n{\n  Index = 5;\n  LCName = 3;\n}\n", "Static",
       "\"f.Group\" holds a labelled object (LCName)"},
      {"braces that do not balance", "Block\n{\n  Index = 5;\n", "Static",
       "the braces of the block \"Block\" in \"f.Group\" do not balance"},
      {"an Index that does not read", "Block\n{\n  Index = five;\n}\n", "Static", "\"f.Group\""},
  };
  for (const auto& c : cases) {
    try {
      (void)add_scenery(location, c.file, c.group, "f.Group");
      // Reached only when add_scenery() returns normally; without it a case that raises no error
      // would pass unnoticed.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const GenerationError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace missiongen

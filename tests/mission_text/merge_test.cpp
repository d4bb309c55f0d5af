/*
 * Checks how a location's mission text is joined with a generic template: scenery outside the
 * front-line area is cropped, the highest Index and label number left are read, and the template's
 * numbers are raised by them so that the two do not collide. Each step has tests of its own on
 * small strings, and the MergeTemplates test runs them in sequence. Malformed blocks, unreadable
 * numbers and sums that overflow must raise GenerationError.
 */
#include "mission_text/merge.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/generation_error.h"

namespace missiongen {
namespace {

std::string scenery(const std::string& keyword_line, const std::string& x, const std::string& z) {
  return keyword_line + "\n{\n  Name = \"b\";\n  Index = 1;\n  XPos = " + x + ";\n  YPos = 0.000;\n  ZPos = " + z +
         ";\n}\n";
}

TEST(CropScenery, BoundsBelongToTheArea) {
  struct Case {
    const char* x;
    const char* z;
    int deleted;
  };
  // The area is x 0..100 by z 300..800: no bound equals another, so a bound compared with the
  // wrong axis or the wrong end keeps or deletes a block here that it should not.
  const Case cases[] = {
      {"100.000", "500", 0}, {"100.001", "500", 1}, {"0.000", "500", 0}, {"-0.001", "500", 1},
      {"50", "800.000", 0},  {"50", "800.001", 1},  {"50", "300.000", 0}, {"50", "299.999", 1},
      {"50", "200", 1},      {"50", "50", 1},       {"400", "500", 1},    {"700", "500", 1},
      {"-50", "500", 1},     {"50", "-50", 1},      {"50", "900", 1},     {"99", "799", 0},
  };
  for (const auto& c : cases) {
    const std::string text = "# Mission File Version = 1.0;\n\n" + scenery("Block", c.x, c.z) + "\n";
    const auto result = crop_scenery(text, 0, 100, 300, 800);
    EXPECT_EQ(result.deleted, c.deleted) << c.x << ", " << c.z;
    // The deleted block takes its own lines, from keyword to closing brace; the empty lines before
    // and after it remain.
    EXPECT_EQ(result.text, c.deleted ? "# Mission File Version = 1.0;\n\n\n" : text) << c.x << ", " << c.z;
  }
}

TEST(CropScenery, KeywordCountsOnlyWhereALineEndFollowsIt) {
  struct Case {
    const char* keyword_line;
    int deleted;
  };
  const Case cases[] = {
      {"Block", 1},     {"Bridge", 1}, {"Ground", 1}, {"Airfield", 1}, {"MCU_TR_Entity", 1},
      {"  MyBlock", 1}, {"Block ", 0}, {"Plane", 0},  {"Vehicle", 0},
  };
  for (const auto& c : cases) {
    // x = 500 lies outside the area, so a block is deleted exactly when its keyword is recognised.
    // The keyword need not start the line: MyBlock counts because it ends in Block, while "Block "
    // fails on the trailing space.
    const std::string text = "Options\n{\n}\n\n" + scenery(c.keyword_line, "500", "0") + "\n";
    EXPECT_EQ(crop_scenery(text, 0, 100, 0, 100).deleted, c.deleted) << '"' << c.keyword_line << '"';
  }
  // A name field is no keyword, and a keyword inside a block passed over is not visited.
  const std::string named = "Vehicle\n{\n  Name = \"Block\";\n  XPos = 500;\n  ZPos = 0;\n}\n\n";
  EXPECT_EQ(crop_scenery(named, 0, 100, 0, 100).text, named);
  const std::string nested =
      "Block\n{\n  XPos = 50;\n  ZPos = 50;\n  MyBlock\n  {\n    XPos = 500;\n"
      "    ZPos = 0;\n  }\n}\n\n";
  EXPECT_EQ(crop_scenery(nested, 0, 100, 0, 100).deleted, 0);
}

TEST(CropScenery, DeletedBlockLeavesTheLineEndInFrontOfIt) {
  const std::string in_a = scenery("Block", "1", "1");
  const std::string out_b = scenery("Block", "500", "1");
  const std::string in_c = scenery("  Bridge", "2", "2");
  // An empty line before the deleted block stays and nothing else does.
  auto result = crop_scenery(in_a + "\n" + out_b + "\n" + in_c + "\n", 0, 100, 0, 100);
  EXPECT_EQ(result.text, in_a + "\n" + "\n" + in_c + "\n");
  // Right after a block visited in the same pass, the deleted block leaves one empty line.
  result = crop_scenery(in_a + out_b + in_c, 0, 100, 0, 100);
  EXPECT_EQ(result.text, in_a + "\n" + in_c);
  // An indented keyword line goes with its indentation; later passes see earlier results.
  const std::string head = "Group\n{\n  Name = \"g\";\n  Index = 9;\n  Desc = \"\";\n";
  result = crop_scenery(head + scenery("  Bridge", "500", "0") + scenery("Block", "-1", "0") + "}\n", 0, 100, 0, 100);
  EXPECT_EQ(result.deleted, 2);
  // With both blocks gone the closing brace follows the head directly, without the empty line seen
  // in the case above.
  EXPECT_EQ(result.text, head + "}\n");
}

// One faulty block stops the whole crop, since without both coordinates or a known end it can be
// neither kept nor deleted. In the last text two braces open and one closes.
TEST(CropScenery, StopsOnMalformedBlocks) {
  const char* texts[] = {
      "Block\n{\n  ZPos = 1;\n}\n",                           // no XPos
      "Block\n{\n  XPos = 1;\n}\n",                           // no ZPos
      "Block\n{\n  XPos = east;\n  ZPos = 1;\n}\n",           // XPos not a number
      "Block\n  XPos = 1;\n  ZPos = 1;\n",                    // no "{"
      "Block\n{\n  XPos = 1;\n  ZPos = 1;\n  Sub\n  {\n}\n",  // braces never balance
  };
  for (const char* text : texts) {
    EXPECT_THROW((void)crop_scenery(text, 0, 100, 0, 100), GenerationError) << text;
  }
}

TEST(MaxIndexAndLabel, ReadTheHighestNumbers) {
  // "Index = " is matched as plain text, so SetIndex = 9 counts and the result is 9, not 3. A
  // maximum that is too high still leaves room for new numbers.
  EXPECT_EQ(max_index("  Index = 3;\n  SetIndex = 9;\n  Index = -2;\n"), 9);
  // The Options block's labels are not an icon's.
  const std::string text =
      "Options\n{\n  LCName = 90;\n  LCDesc = 91;\n}\n\n"
      "MCU_Icon\n{\n  Index = 1;\n  LCName = 4;\n  LCDesc = 5;\n}\n\n"
      "MCU_Icon\n{\n  Index = 2;\n  LCName = 7;\n  LCDesc = 6;\n}\n\n";
  EXPECT_EQ(max_lcname(text), 7);
  // The highest number may stand in any icon's LCDesc, not only the first one's.
  EXPECT_EQ(max_lcname("MCU_Icon\n{\n  LCName = 4;\n  LCDesc = 5;\n}\n\n"
                       "MCU_Icon\n{\n  LCName = 3;\n  LCDesc = 6;\n}\n\n"),
            6);
}

// None of these texts yields a default of zero, because new numbers are counted up from the
// maximum and a wrong one could produce duplicates. A single unreadable value stops the search
// even beside a good one, and icons without any LCName or without any LCDesc are refused.
TEST(MaxIndexAndLabel, StopWithoutAReadableMaximum) {
  EXPECT_THROW((void)max_index("  Name = \"x\";\n"), GenerationError);
  EXPECT_THROW((void)max_index("  Index = 3;\n  Index = x3;\n"), GenerationError);
  EXPECT_THROW((void)max_lcname("Options\n{\n  LCName = 1;\n  LCDesc = 2;\n}\n"), GenerationError);
  EXPECT_THROW((void)max_lcname("MCU_Icon\n{\n  LCName = 1;\n}\n"), GenerationError);
  EXPECT_THROW((void)max_lcname("MCU_Icon\n{\n  LCDesc = 1;\n}\n"), GenerationError);
  EXPECT_THROW((void)max_lcname("MCU_Icon\n{\n  LCName = one;\n  LCDesc = 1;\n}\n"), GenerationError);
}

TEST(ReindexGroup, ShiftsReferencesAndLabelNumbers) {
  struct Case {
    const char* field;
    const char* expected;
  };
  // Object numbers rise by 1000 and label numbers by 40. SetIndex keeps its value although
  // max_index reads it. Zero depends on the field: LinkTrId = 0 and MisObjID = 0 stay, whereas
  // LCName = 0 becomes 40 and Objects = [0] becomes [1000]. Lists are written back without spaces,
  // so [3, 7] turns into [1003,1007].
  const Case cases[] = {
      {"  Index = 5;", "  Index = 1005;"},         {"  SetIndex = 5;", "  SetIndex = 5;"},
      {"  MisObjID = 0;", "  MisObjID = 0;"},      {"  TarId = 12;", "  TarId = 1012;"},
      {"  CmdId = 3;", "  CmdId = 1003;"},         {"  LinkTrId = 0;", "  LinkTrId = 0;"},
      {"  Targets = [];", "  Targets = [];"},      {"  Targets = [3, 7];", "  Targets = [1003,1007];"},
      {"  Objects = [0];", "  Objects = [1000];"}, {"  LCName = 0;", "  LCName = 40;"},
      {"  LCDesc = 2;", "  LCDesc = 42;"},         {"  LCText = 7;", "  LCText = 47;"},
  };
  std::string all;
  std::string all_expected;
  for (const auto& c : cases) {
    EXPECT_EQ(reindex_group(c.field, 1000, 40), c.expected);
    all = all + c.field + "\n";
    all_expected = all_expected + c.expected + "\n";
  }
  EXPECT_EQ(reindex_group(all, 1000, 40), all_expected);  // no value is shifted twice
}

TEST(ReindexGroup, StopsOnAValueThatIsNoInteger) {
  // "[ ]" is not the empty list "[]" accepted above: the blank counts as an element that is no
  // integer.
  for (const char* text : {"  TarId = x;", "  Targets = [1,a];", "  Objects = [ ];", "  LCName = ;"}) {
    EXPECT_THROW((void)reindex_group(text, 1000, 40), GenerationError) << text;
  }
}

TEST(ReindexDesc, ShiftsTheNumberBeforeEachLinesFirstColon) {
  struct Case {
    const char* labels;
    const char* expected;
  };
  const Case cases[] = {
      {"1:Alpha\n2:Bravo: more\n", "41:Alpha\n42:Bravo: more\n"},
      {"1:Alpha\n2:Bravo: more", "41:Alpha\n42:Bravo: more"},
      {"1:Alpha\n\n2:Bravo\n", "41:Alpha\n42:Bravo\n"},  // the empty line is absorbed
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reindex_desc(c.labels, 40), c.expected) << c.labels;
  }
  // A line with text but no colon has no number to shift, so it stops the run, unlike an empty
  // line.
  EXPECT_THROW((void)reindex_desc("1:Alpha\nBravo\n2:Charlie\n", 40), GenerationError);
}

TEST(MergeTemplates, CropsRenumbersAndJoins) {
  const std::string head =
      "# Mission File Version = 1.0;\n\n"
      "Options\n{\n  LCName = 0;\n  LCDesc = 1;\n}\n\n"
      "Block\n{\n  Name = \"House\";\n  Index = 999;\n  XPos = 50.000;\n  ZPos = 1500.000;\n}\n";
  // This block carries Index 2000, above every other. Cropping runs before the maximum is read, so
  // that number is gone and the template is raised by 1000, the icon's Index, not by 2000.
  const std::string far = "Block\n{\n  Name = \"Far\";\n  Index = 2000;\n  XPos = 1000.000;\n  ZPos = 50.000;\n}\n";
  const std::string icon = "MCU_Icon\n{\n  Index = 1000;\n  Targets = [];\n  LCName = 39;\n  LCDesc = 40;\n}\n\n";
  // Index 1 and 2 become 1001 and 1002, the target follows as [1001], and LCName 1 becomes 41 to
  // match its label line, which turns from 1:Timer into 41:Timer.
  const std::string generic =
      "Group\n{\n  Name = \"Generic\";\n  Index = 1;\n  Desc = \"\";\n"
      "  MCU_Timer\n  {\n    Index = 2;\n    Targets = [1];\n    LCName = 1;\n  }\n\n}\n\n";
  const std::string front_lines =
      "Group\n{\n  Name = \"Lines_A\";\n  Index = 1;\n  Desc = \"\";\n"
      "  MCU_Icon\n  {\n    Index = 2;\n    XPos = 0;\n    YPos = 0;\n    ZPos = 0;\n    XOri = 0;\n    YOri = 0;\n"
      "    ZOri = 0;\n  }\n\n"
      "  MCU_Icon\n  {\n    Index = 3;\n    XPos = 100;\n    YPos = 0;\n    ZPos = 2000;\n    XOri = 0;\n    YOri = 0;\n"
      "    ZOri = 0;\n  }\n\n}\n\n";
  // The front line spans x 0..100 by z 0..2000: the house (z 1500) stays, the far block
  // (x 1000) goes, and neither would with the axes mixed up.
  std::ostringstream console;
  const auto merged = merge_templates(head + "\n" + far + "\n" + icon, "0:Mission\n1:Brief\n", generic, "1:Timer\n",
                                      front_lines, console);
  EXPECT_EQ(console.str(),
            "Deleting scenery outside mission area...\n"
            "1 blocks deleted\n"
            "Joining generic and location specific templates...\n"
            "  highest Index is 1000   highest Label index is 40\n"
            "Reindexing mission done...\n"
            "Reindexing labels done...\n");
  // The location's part is not renumbered, so the house and the icon keep their numbers. The end
  // marker closes the text without a line end.
  EXPECT_EQ(merged.mission, head + "\n" + "\n" + icon +
                                "Group\n{\n  Name = \"Generic\";\n  Index = 1001;\n  Desc = \"\";\n"
                                "  MCU_Timer\n  {\n    Index = 1002;\n    Targets = [1001];\n    LCName = 41;\n"
                                "  }\n\n}\n\n\n# end of file");
  EXPECT_EQ(merged.labels, "0:Mission\n1:Brief\n41:Timer\n");
}


TEST(MissionArea, SpansTheFrontLineBlocks) {
  // The extremes come from different blocks: the second gives x_min and z_max, the first x_max and
  // z_min. YPos = 900 plays no part.
  const std::string lines =
      "Group\n{\n  Name = \"Lines_A\";\n  Index = 1;\n  Desc = \"\";\n"
      "  MCU_Icon\n  {\n    Index = 2;\n    XPos = 10.0;\n    YPos = 0;\n    ZPos = -5.0;\n"
      "    XOri = 0;\n    YOri = 0;\n    ZOri = 0;\n  }\n\n"
      "  MCU_Icon\n  {\n    Index = 3;\n    XPos = -20.5;\n    YPos = 900;\n    ZPos = 40.0;\n"
      "    XOri = 0;\n    YOri = 0;\n    ZOri = 0;\n  }\n\n}\n\n";
  const MissionArea area = mission_area(lines);
  EXPECT_DOUBLE_EQ(area.x_min, -20.5);
  EXPECT_DOUBLE_EQ(area.x_max, 10.0);
  EXPECT_DOUBLE_EQ(area.z_min, -5.0);
  EXPECT_DOUBLE_EQ(area.z_max, 40.0);
  EXPECT_THROW((void)mission_area("Group\n{\n  Name = \"Lines_A\";\n  Index = 1;\n  Desc = \"\";\n}\n\n"),
               GenerationError);
}


// 9223372036854775807 is the largest signed 64-bit integer, so adding 1 would overflow. A single
// field, a list entry and a label line must each raise an error instead of wrapping to a negative
// number.
TEST(Reindex, NumbersThatNoLongerFitStop) {
  EXPECT_THROW((void)reindex_group("  Index = 9223372036854775807;\n", 1, 0), GenerationError);
  EXPECT_THROW((void)reindex_group("  Targets = [9223372036854775807];\n", 1, 0), GenerationError);
  EXPECT_THROW((void)reindex_desc("9223372036854775807:x\n", 1), GenerationError);
}

}  // namespace
}  // namespace missiongen

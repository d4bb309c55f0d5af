/*
 * Checks edits to a label list, where each line is a number, a colon and a caption, and the path
 * from a caption to an icon: the number before the caption is matched against LCName in the group
 * text, and that block's Index field is returned.
 */
#include "mission_text/labels.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

TEST(RewriteLabel, ChangesOnlyTheWholeNumberAtALineStart) {
  struct Case {
    const char* labels;
    const char* number;
    const char* text;
    const char* expected;
  };
  // A number matches as a whole, so 12 passes over the 120 line. Everything after the first colon
  // is replaced, including a second colon, and an unknown number leaves the list unchanged.
  const Case cases[] = {
      {"11:a\n120:x\n12:b\n", "12", "New", "11:a\n120:x\n12:New\n"},  // 120 comes first
      {"12:b\n13:c\n", "12", "New", "12:b\n13:c\n"},                  // first line never found
      {"1:a\n2:b\n3:c\n", "2", "", "1:a\n2:\n3:c\n"},
      {"1:a\n2:b\n", "7", "New", "1:a\n2:b\n"},
      {"1:a\n2:b: c\n", "2", "Leg 1", "1:a\n2:Leg 1\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rewrite_label(c.labels, c.number, c.text), c.expected) << c.labels << " / " << c.number;
  }
}

TEST(FillPlaceholder, ReplacesEveryOccurrenceWithoutRescanning) {
  EXPECT_EQ(fill_placeholder("0:<name>\n1:<name> by <author>\n", "<name>", "Op <name>"),
            "0:Op <name>\n1:Op <name> by <author>\n");
}

constexpr const char* logic_group =
    "Group\n{\n  Name = \"Logic\";\n  Index = 5;\n  Desc = \"\";\n"
    "  MCU_Icon\n  {\n    Index = 20;\n    Targets = [];\n    LCName = 3;\n    LCDesc = 4;\n  }\n\n"
    "  MCU_Icon\n  {\n    Index = 21;\n    Targets = [];\n    LCName = 7;\n    LCDesc = 8;\n  }\n\n"
    "  MCU_Icon\n  {\n    Index = 22;\n    Targets = [];\n    LCName = 12;\n    LCDesc = 13;\n  }\n\n"
    "}\n\n";

TEST(FindIconIndex, TakesTheIndexOfTheBlockCarryingTheCaptionsLabel) {
  const char* labels = "7:Objective_allied\n8:\n12:Objective_axis\n";
  // The number before the caption is 7, the icon with LCName = 7 has Index 21, and the result is
  // the field text without its semicolon.
  EXPECT_EQ(find_icon_index(labels, logic_group, "Objective_allied"), "Index = 21");  // first line
  EXPECT_EQ(find_icon_index(labels, logic_group, "Objective_axis"), "Index = 22");
  // No number before the caption: the empty number finds the first "LCName = ".
  EXPECT_EQ(find_icon_index("Objective_axis\n", logic_group, "Objective_axis"), "Index = 20");
}

TEST(FindIconIndex, StopsNamingTheCaptionItCannotPlace) {
  struct Case {
    const char* labels;
    const char* caption;
  };
  const Case cases[] = {
      {"7:Objective_allied\n", "Objective_axis"},  // caption absent
      {"7:Objective_allied\n99:Lost\n", "Lost"},   // no block carries label 99
  };
  for (const auto& c : cases) {
    try {
      (void)find_icon_index(c.labels, logic_group, c.caption);
      // Reached only when nothing was thrown; the failure is recorded and the loop goes on to the
      // next case.
      ADD_FAILURE() << c.caption << " was placed";
    } catch (const GenerationError& error) {
      EXPECT_NE(std::string(error.what()).find(c.caption), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace missiongen

/*
 * Checks the plain text searches that find, replace, extract and delete parts of mission text by
 * their markers and braces. Results are compared character for character, because the extracting
 * functions lay out the head of a block anew and keep the lines below it. A failed search shows in
 * different ways: an empty text, an unchanged text, an empty optional, or a GenerationError from
 * require_group.
 */
#include "mission_text/primitives.h"

#include <gtest/gtest.h>

#include "base/generation_error.h"

namespace missiongen {
namespace {

TEST(FindSubstr, TakesTheValueBetweenMarkers) {
  EXPECT_EQ(find_substr("", "a", "b"), "");
  EXPECT_EQ(find_substr("XPos = 12.5;\nYPos = 3;", "YPos = ", ";"), "3");
  EXPECT_EQ(find_substr("Speed = 300", "Speed = ", ";"), "300");  // no end marker: rest of the text
  // Offset 3 lies inside the first Speed, so the search meets the second one.
  EXPECT_EQ(find_substr("Speed = 1; Speed = 2;", "Speed = ", ";", 3), "2");
  EXPECT_EQ(find_substr("Speed = 1;", "Fuel = ", ";"), "");
  // The offset of a failed search passed on finds nothing.
  EXPECT_EQ(find_substr("Speed = 1;", "Speed = ", ";", not_found), "");
}

TEST(ReplaceSubstr, ReplacesFirstOrEveryValueFromTheOffset) {
  const std::string text = "Fuel = 1;\nFuel = 2;\nFuel = 3;\n";
  EXPECT_EQ(replace_substr(text, "Fuel = ", ";", "0.60"), "Fuel = 0.60;\nFuel = 2;\nFuel = 3;\n");
  EXPECT_EQ(replace_substr(text, "Fuel = ", ";", "0.60", 0, false), "Fuel = 0.60;\nFuel = 0.60;\nFuel = 0.60;\n");
  // The last argument, false, asks for every occurrence. Offset 3 falls inside the first Fuel key,
  // which therefore stays at 1, while the others get the empty value.
  EXPECT_EQ(replace_substr(text, "Fuel = ", ";", "", 3, false), "Fuel = 1;\nFuel = ;\nFuel = ;\n");
  EXPECT_EQ(replace_substr(text, "Fuel = ", ";", "x", not_found, false), text);
  EXPECT_EQ(replace_substr(text, "Speed = ", ";", "x"), text);
  EXPECT_EQ(replace_substr("A = 1", "A = ", ";", "22"), "A = 22");  // missing end marker takes the rest
  // A replacement holding the start marker is not searched again.
  EXPECT_EQ(replace_substr("k=1;k=2;", "k=", ";", "k=9", 0, false), "k=k=9;k=k=9;");
}

// Flak_10 stands before Flak_1, so a search that took the shorter name as a mere prefix would
// return the wrong group.
constexpr const char* nested_text =
    "Group\n"
    "{\n"
    "  Name = \"Outer\";\n"
    "  Index = 1;\n"
    "  Desc = \"\";\n"
    "  Group\n"
    "  {\n"
    "    Name = \"Flak_10\";\n"
    "    Index = 2;\n"
    "    Desc = \"\";\n"
    "  }\n"
    "\n"
    "  Group\n"
    "  {\n"
    "    Name = \"Flak_1\";\n"
    "    Index = 3;\n"
    "    Desc = \"\";\n"
    "    Vehicle\n"
    "    {\n"
    "      Name = \"gun\";\n"
    "      Index = 4;\n"
    "    }\n"
    "\n"
    "  }\n"
    "\n"
    "}\n"
    "\n"
    "Trailer\n";

TEST(FindGroup, TopLevelGroupComesBackAsInTheSource) {
  const std::string text = nested_text;
  const auto group = find_group(text, "Outer");
  ASSERT_TRUE(group);
  // The empty line after the closing brace is part of the result.
  EXPECT_EQ(*group, text.substr(0, text.find("Trailer")));
}

TEST(FindGroup, NestedGroupKeepsItsIndentationAndMatchesTheWholeName) {
  const auto group = find_group(nested_text, "Flak_1");
  ASSERT_TRUE(group);
  // The keyword, opening brace and Name line are laid out from column zero. From Index on, the
  // lines are the source's, so the closing brace still has two spaces.
  EXPECT_EQ(*group,
            "Group\n{\n"
            "  Name = \"Flak_1\";\n"
            "    Index = 3;\n"
            "    Desc = \"\";\n"
            "    Vehicle\n"
            "    {\n"
            "      Name = \"gun\";\n"
            "      Index = 4;\n"
            "    }\n"
            "\n"
            "  }\n\n");
  EXPECT_FALSE(find_group(nested_text, "Flak"));
  // Unbalanced braces count as not found and raise no error here; require_group below turns a
  // missing group into one.
  EXPECT_FALSE(find_group("Group\n{\n  Name = \"A\";\n  Index = 1;\n", "A"));  // braces never close
  EXPECT_THROW((void)require_group(nested_text, "Missing", "the template"), GenerationError);
}

TEST(FindBlock, MovesKeywordAndBraceToColumnZero) {
  const auto block = find_block(nested_text, "Vehicle");
  ASSERT_TRUE(block);
  EXPECT_EQ(*block, "Vehicle\n{\n      Name = \"gun\";\n      Index = 4;\n    }\n\n");
  EXPECT_FALSE(find_block(nested_text, "Vehicle", not_found));
  EXPECT_FALSE(find_block(nested_text, "Plane"));
  // The keyword must end its line: "Name = \"Options\";" is no Options block.
  EXPECT_FALSE(find_block("Name = \"Options\";\n{\n}\n", "Options"));
  EXPECT_FALSE(find_block("Options\n{\n  A = 1;\n", "Options"));
}

TEST(DeleteBlock, RemovesTheChildAndTheEmptyLineAfterIt) {
  const std::string group =
      "Group\n{\n  Name = \"G\";\n  Index = 1;\n  Desc = \"\";\n"
      "  Plane\n  {\n    Name = \"Blue 1\";\n    Index = 11;\n  }\n\n"
      "  Plane\n  {\n    Name = \"Blue 2\";\n    Index = 12;\n  }\n\n"
      "  Plane\n  {\n    Name = \"Blue 3\";\n    Index = 13;\n  }\n\n"
      "}\n\n";
  // The empty line goes with the deleted child, so Blue 1 and Blue 3 end up one empty line apart.
  EXPECT_EQ(delete_block(group, "12"),
            "Group\n{\n  Name = \"G\";\n  Index = 1;\n  Desc = \"\";\n"
            "  Plane\n  {\n    Name = \"Blue 1\";\n    Index = 11;\n  }\n\n"
            "  Plane\n  {\n    Name = \"Blue 3\";\n    Index = 13;\n  }\n\n"
            "}\n\n");
  EXPECT_EQ(delete_block(group, "11"),
            "Group\n{\n  Name = \"G\";\n  Index = 1;\n  Desc = \"\";\n"
            "  Plane\n  {\n    Name = \"Blue 2\";\n    Index = 12;\n  }\n\n"
            "  Plane\n  {\n    Name = \"Blue 3\";\n    Index = 13;\n  }\n\n"
            "}\n\n");
  EXPECT_EQ(delete_block(group, "99"), group);
  EXPECT_EQ(delete_block(group, "1"), group) << "the group's own Index has no indented brace before it";
}

TEST(DeleteBlock, OnlyChildLeavesTheHeadFollowedByTheClosingBrace) {
  const std::string group =
      "Group\n{\n  Name = \"G\";\n  Index = 1;\n  Desc = \"\";\n"
      "  Plane\n  {\n    Name = \"Blue 1\";\n    Index = 11;\n  }\n\n}\n\n";
  EXPECT_EQ(delete_block(group, "11"), "Group\n{\n  Name = \"G\";\n  Index = 1;\n  Desc = \"\";\n}\n\n");
}

TEST(DeleteBlock, MalformedTextComesBackUnchanged) {
  // These texts lack a brace, have one without indentation, or never close the block. Deletion
  // needs both ends of a child, so it gives up without an error.
  for (const std::string text : {"Index = 5;", "{Index = 5;", "  \n  {\n    Index = 5;\n", "\n\n  {\n Index = 5;"}) {
    EXPECT_EQ(delete_block(text, "5"), text);
  }
}

}  // namespace
}  // namespace missiongen

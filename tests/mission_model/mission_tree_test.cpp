/*
 * Checks how mission text becomes a tree of blocks and how fields are read from it. read_mission
 * settles the structure and reports broken nesting at once; field values stay text until a typed
 * call such as number or index_list reads them, so a bad value shows only then. Line numbers count
 * from 1 and must be the same with either line end. The last test runs the reader over real
 * missions where they are present.
 */
#include "mission_model/mission_tree.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "base/text.h"
#include "mission_model/real_missions.h"
#include "support/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

// The line numbers expected below count the lines of this text, so a line added here shifts them.
// The line of two blanks inside the group and the missing line end after the last comment are
// cases of their own.
constexpr std::string_view sample =
    "# Mission File Version = 1.0;\n"
    "\n"
    "Options\n"
    "{\n"
    "  LCName = 0;\n"
    "  Time = 12:30:2;\n"
    "  WindLayers\n"
    "  {\n"
    "    0 :     10 :     3;\n"
    "  }\n"
    "}\n"
    "\n"
    "Group\n"
    "{\n"
    "  Name = \"Lines_A\";\n"
    "  Index = 7;\n"
    "  MCU_Icon\n"
    "  {\n"
    "    Index = 8;\n"
    "    Targets = [9, 10];\n"
    "    Objects = [];\n"
    "    XPos = 1234.500;\n"
    "    Desc = \"a = b; c\";\n"
    "  }\n"
    "  \n"
    "  Train\n"
    "  {\n"
    "    Carriages\n"
    "    {\n"
    "      \"LuaScripts\\WorldObjects\\Trains\\e.txt\";\n"
    "    }\n"
    "  }\n"
    "}\n"
    "\n"
    "# end of file";

TEST(MissionTree, ReadsBlocksFieldsRowsAndLinesWithEitherLineEnd) {
  for (const bool crlf : {false, true}) {
    const std::string text = crlf ? replace_all(sample, "\n", "\r\n") : std::string(sample);
    const MissionTree tree = read_mission(text, "sample.mission");
    const auto& top = tree.root().children;
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].type, "Options");
    EXPECT_EQ(top[0].line, 3u);
    // A block's line is that of its type word, and its end line that of the closing brace.
    EXPECT_EQ(top[0].end_line, 11u);
    EXPECT_EQ(top[0].text("Time"), "12:30:2");
    ASSERT_EQ(top[0].children.size(), 1u);
    const std::vector<MissionField> rows(top[0].children[0].fields().begin(), top[0].children[0].fields().end());
    ASSERT_EQ(rows.size(), 1u);
    // A row without " = " is a field with an empty key, and its value is the whole row without
    // indentation and final semicolon. Blanks inside the row stay.
    EXPECT_EQ(rows[0].key, "");
    EXPECT_EQ(rows[0].value, "0 :     10 :     3");

    const MissionBlock& group = top[1];
    // Quotes are part of the value; text() does not strip them.
    EXPECT_EQ(group.text("Name"), "\"Lines_A\"");
    ASSERT_EQ(group.children.size(), 2u);
    const MissionBlock& icon = group.children[0];
    EXPECT_EQ(icon.type, "MCU_Icon");
    EXPECT_EQ(icon.line, 17u);
    EXPECT_EQ(icon.integer("Index", tree.source()), 8);
    EXPECT_EQ(icon.index_list("Targets", tree.source()), (std::vector<long long>{9, 10}));
    EXPECT_TRUE(icon.index_list("Objects", tree.source()).empty());
    EXPECT_DOUBLE_EQ(icon.number("XPos", tree.source()), 1234.5);
    EXPECT_EQ(icon.text("Desc"), "\"a = b; c\"") << "the value runs to the last \";\"";
    EXPECT_EQ(icon.field("XPos")->line, 22u);
    EXPECT_EQ(group.children[1].children[0].fields().begin()->value, "\"LuaScripts\\WorldObjects\\Trains\\e.txt\"");

    ASSERT_EQ(tree.comments().size(), 2u);
    EXPECT_EQ(tree.comments()[1].value, "# end of file");
    EXPECT_EQ(tree.comments()[1].line, 35u);
    EXPECT_EQ(tree.line_count(), 35u);
  }
}

// A block's fields are read from its text when asked: they must skip the nested blocks'
// lines, keep their line numbers across them, and a lookup must find what a walk finds.
TEST(MissionTree, FieldsAreTheBlocksOwnAroundNestedBlocks) {
  // The lines around "Index = 2" are near misses for a lookup of "Index": a longer key, a key with
  // a trailing blank and a key that begins with a quote. The blank line between "Block" and its
  // brace is allowed.
  const std::string_view nested =
      "Group\n"
      "{\n"
      "  Name = \"outer\";\n"
      "  Block\n"
      "\n"
      "  {\n"
      "    Index = 1;\n"
      "    Inner\n"
      "    {\n"
      "      Index = 7;\n"
      "    }\n"
      "    Index = 3;\n"
      "  }\n"
      "  # a note\n"
      "  IndexOf = 4;\n"
      "  Index  = 5;\n"
      "\t Index = 2 ;\n"
      "  \"Index = 6\";\n"
      "  Index = 9;\n"
      "}\n";
  for (const bool crlf : {false, true}) {
    const std::string text = crlf ? replace_all(nested, "\n", "\r\n") : std::string(nested);
    const MissionTree tree = read_mission(text, "nested");
    const MissionBlock& group = tree.root().children.at(0);
    std::vector<std::string> walked;
    for (const MissionField& field : group.fields()) {
      walked.push_back(std::string(field.key) + "|" + std::string(field.value) + "|" + std::to_string(field.line));
    }
    // A line splits at its first " = ", and blanks beyond that belong to the key or the value.
    // "Index  = 5" thus has the key "Index " and "Index = 2 ;" the value "2 ".
    EXPECT_EQ(walked, (std::vector<std::string>{"Name|\"outer\"|3", "IndexOf|4|15", "Index |5|16", "Index|2 |17",
                                                "\"Index|6\"|18", "Index|9|19"}));
    ASSERT_TRUE(group.field("Index"));
    EXPECT_EQ(group.field("Index")->value, "2 ");
    EXPECT_EQ(group.field("Index")->line, 17u);
    EXPECT_EQ(group.field("Name")->line, 3u);
    // "Inner" is the type word of a block, and one nested a level deeper, so it is no field of the
    // group.
    EXPECT_FALSE(group.field("Inner"));
    EXPECT_FALSE(group.field("Missing"));
    const MissionBlock& block = group.children.at(0);
    EXPECT_EQ(block.field("Index")->line, 7u);
    EXPECT_EQ(block.children.at(0).field("Index")->value, "7");
    // Every lookup agrees with a walk over the block's own fields.
    for_each_block(tree.root(), [](const MissionBlock& each, int) {
      for (const MissionField& field : each.fields()) {
        const MissionField* first = nullptr;
        // The copy keeps the fields in place, so the pointer to the first match stays valid after
        // the search. That match is found in every case, because the field being looked up is
        // itself in the list.
        std::vector<MissionField> all(each.fields().begin(), each.fields().end());
        for (const MissionField& candidate : all) {
          if (candidate.key == field.key) {
            first = &candidate;
            break;
          }
        }
        const std::optional<MissionField> found = each.field(field.key);
        // A failed ASSERT leaves only this lambda, so the walk goes on with the next block.
        ASSERT_TRUE(found) << field.key;
        EXPECT_EQ(found->value, first->value) << field.key;
        EXPECT_EQ(found->line, first->line) << field.key;
      }
    });
  }
}

TEST(MissionTree, ViewsStayValidWhenTheTreeMoves) {
  // The text has 15 characters. A string that short may keep them inside the string object, and
  // moving it then puts them at a new address, where views into the old place would dangle. The
  // tree must hold its text so that a move leaves the characters where they are.
  MissionTree tree = read_mission("A\n{\n  B = 1;\n}\n", "short");  // short enough to live inside a string
  const MissionTree moved = std::move(tree);
  EXPECT_EQ(moved.root().children[0].type, "A");
  EXPECT_EQ(moved.root().children[0].text("B"), "1");
}

TEST(MissionTree, FaultsNameTheFileAndLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"A\n{\n  X = 1;\n}\n}\n", "m:5: \"}\" closes no open block"},
      {"A\n{\n  B\n  {\n    X = 1;\n  }\n", "m:1: \"A\" opened here is never closed"},
      {"A\n{\n  B\n  {\n    X = 1;\n}\n", "m:1: \"A\" opened here is never closed"},
      {"A\n  X = 1;\n{\n}\n", "m:1: \"A\" is not followed by \"{\" on the next line"},
      {"A\n{\n  X = 1\n}\n", "m:3: cannot read \"X = 1\": neither a field ending in \";\", a type word, nor a brace"},
      {"X = 1;\n", "m:1: \"X = 1;\" stands outside any block"},
      {"\n{\n}\n", "m:2: \"{\" without a type word on the line before it"},
      {"A\n", "m:1: \"A\" is not followed by \"{\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_of([&] { (void)read_mission(c.text, "m"); }), c.message) << c.text;
  }
}

TEST(MissionTree, TypedAccessNamesTheLineOfAnUnreadableValue) {
  // Reading accepts all three values, and each fault comes from the typed call. "[1,,2]" splits at
  // its commas into an empty middle item, unlike "[]", which is an empty list. A missing field has
  // no line of its own, so the message gives the block's line.
  const MissionTree tree = read_mission("A\n{\n  X = 1x;\n  T = [1,,2];\n  L = 3;\n}\n", "m");
  const MissionBlock& block = tree.root().children[0];
  EXPECT_EQ(error_of([&] { (void)block.number("X", "m"); }), "m:3: X: \"1x\" is not a number");
  EXPECT_EQ(error_of([&] { (void)block.index_list("T", "m"); }), "m:4: T: \"\" is not an integer");
  EXPECT_EQ(error_of([&] { (void)block.index_list("L", "m"); }), "m:5: L: \"3\" is not a list of numbers");
  EXPECT_EQ(error_of([&] { (void)block.integer("Missing", "m"); }), "m:1: A has no field \"Missing\"");
}

// The measured facts of the real editor missions: every Index field and every block is read.
TEST(MissionTree, ReadsEveryRealEditorMission) {
  const auto files = testing::real_missions();
  if (files.empty()) GTEST_SKIP() << "no real missions beside the repository";
  for (const auto& file : files) {
    const MissionTree tree = read_mission(testing::read_file(file), file.filename().string());
    std::size_t indices = 0, groups = 0;
    for_each_block(tree.root(), [&](const MissionBlock& block, int) {
      // This adds one for each block that has an Index field, however many it holds.
      indices += block.field("Index").has_value();
      groups += block.type == "Group";
    });
    // The counts are tied to two files by exact name; the others are checked only for reading
    // without a fault and for their first and last comments.
    if (file.filename() == "pontAerienRus.Mission") {
      EXPECT_EQ(indices, 8872u);
      EXPECT_EQ(groups, 969u);
      EXPECT_EQ(tree.line_count(), 183088u);
    }
    if (file.filename() == "dogVelikie.Mission") {
      EXPECT_EQ(indices, 7257u) << "SetIndex and ParamIndex are other fields";
      EXPECT_EQ(tree.root().children.size(), 19u);
    }
    EXPECT_EQ(tree.comments().front().value, "# Mission File Version = 1.0;") << file;
    EXPECT_EQ(tree.comments().back().value, "# end of file") << file;
  }
}

}  // namespace
}  // namespace missiongen

#include "mission_text/brace_balance.h"

#include <gtest/gtest.h>

namespace missiongen {
namespace {

TEST(BraceFault, NamesTheLineOfTheDroppedOrAddedBrace) {
  const std::string group =
      "Group\n"          // 1
      "{\n"              // 2
      "  Name = \"G\";\n"  // 3
      "  Block\n"        // 4
      "  {\n"            // 5
      "    XPos = 1;\n"  // 6
      "  }\n"            // 7
      "\n"               // 8
      "  Block\n"        // 9
      "  {\n"            // 10
      "    XPos = 2;\n"  // 11
      "  }\n"            // 12
      "\n"               // 13
      "}\n";             // 14
  const struct {
    const char* name;
    std::string text;
    const char* fault;
  } cases[] = {
      {"balanced", group + group, ""},
      {"empty", "", ""},
      {"first child not closed", group.substr(0, group.find("  }\n")) + group.substr(group.find("  }\n") + 4) + group,
       "the \"{\" on line 5 is never closed"},
      {"group not closed, children fine", group.substr(0, group.size() - 2) + "\n",
       "the \"{\" on line 2 is never closed"},
      {"one closing brace too many", group + "}\n", "the \"}\" on line 15 closes no \"{\""},
      {"a child closed twice", group.substr(0, group.find("  }\n") + 4) + "  }\n" + group.substr(group.find("  }\n") + 4),
       "the \"}\" on line 8 closes no \"{\""},
  };
  for (const auto& c : cases) EXPECT_EQ(brace_fault(c.text), c.fault) << c.name;
}

// A brace inside a quoted value breaks the count as much as a dropped one, and is the cause
// to name: before, Desc = "a { b" gave "the "{" on line 2 is never closed", the group's own
// brace, which is fine.
TEST(BraceFault, NamesABraceInsideAQuotedValue) {
  const std::string head = "Group\n{\n  Name = \"G\";\n";  // lines 1 to 3
  const struct {
    const char* name;
    std::string text;
    const char* fault;
  } cases[] = {
      {"opening brace in a value", head + "  Desc = \"a { b\";\n}\n",
       "the \"{\" on line 4 stands inside a quoted value, where it still counts as a brace; take it out of the value"},
      {"closing brace in a value", head + "  Desc = \"}\";\n}\n",
       "the \"}\" on line 4 stands inside a quoted value, where it still counts as a brace; take it out of the value"},
      // Quoted braces that balance each other break nothing; nor does a quote left open on
      // its line make the braces after it quoted.
      {"a pair in values", head + "  Desc = \"{\";\n  Text = \"}\";\n}\n", ""},
      {"a quote never closed", head + "  Desc = \"a;\n  B\n  {\n  }\n", "the \"{\" on line 2 is never closed"},
  };
  for (const auto& c : cases) EXPECT_EQ(brace_fault(c.text), c.fault) << c.name;
}

}  // namespace
}  // namespace missiongen

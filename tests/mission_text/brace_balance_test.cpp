/*
 * Checks that brace_fault returns an empty text for balanced braces and otherwise names the line
 * of the brace at fault, counted from 1.
 */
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

}  // namespace
}  // namespace missiongen

/*
 * Checks how "number:text" lines become a table and how an unreadable line is reported by file and
 * line.
 */
#include "mission_model/label_table.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace missiongen {
namespace {

TEST(LabelTable, ReadsNumberedLinesKeepingTheFirstOfANumber) {
  // A label's text starts after the first colon, so later colons stay in it. Blank lines are
  // skipped, and a number without text gives an empty label, not a missing one.
  const LabelTable table = read_label_table("0:Name\r\n2:a: b <br>\n\n2:again\n10:\n", "x.eng");
  ASSERT_EQ(table.lines.size(), 3u);
  EXPECT_EQ(*table.find(0), "Name");
  EXPECT_EQ(*table.find(2), "a: b <br>");
  EXPECT_EQ(table.lines.at(2).line, 2u);
  EXPECT_EQ(*table.find(10), "");
  EXPECT_EQ(table.find(1), nullptr);
}

TEST(LabelTable, ALineWithoutNumberAndColonNamesItsLine) {
  for (const char* bad : {"x:text", "-1:text", "12 text", "12"}) {
    EXPECT_EQ(error_of([&] { (void)read_label_table(std::string("0:a\n") + bad + "\n", "x.eng"); }),
              std::string("x.eng:2: \"") + bad + "\" is not a label line \"number:text\"");
  }
}

}  // namespace
}  // namespace missiongen

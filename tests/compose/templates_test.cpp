#include "compose/templates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/generation_error.h"
#include "base/text.h"
#include "mission_text/primitives.h"
#include "support/template_writer.h"

namespace missiongen {
namespace {

using testing::group;

std::optional<std::string> from_index(const Templates& templates, std::string_view name) {
  try {
    return templates.group(name);
  } catch (const GenerationError&) {
    return std::nullopt;
  }
}

// The index must answer as the search of the text does, for every name: repeated names,
// names that begin other names, lines indented by one blank, nested groups, a name inside
// another's quotes, a group whose braces never close, and names that are absent.
TEST(Templates, GroupLookupsAnswerAsTheFirstOccurrenceSearch) {
  // The odd groups are written out: one indented by one blank, one with a name inside
  // another's quotes, and one left open.
  const std::string joined = group("Blue", "", 1) + group("Blue_flight", group("Blue", "", 2), 3) +
                             "Group\n{\n Name = \"Red\";\n  Index = 4;\n}\n" + group("Red", "", 5) +
                             "Group\n{\n  Name = \"x Name = \"Green\";\n  Index = 6;\n}\n" + group("Green", "", 7) +
                             group("Blue_flight", "", 8) + "Group\n{\n  Name = \"Open\";\n  Index = 9;\n";
  const Templates templates(joined, "", "", "");
  // Twice, and from a copy: the second answers come from the group ends found by the first.
  const Templates copy = templates;
  for (const Templates* asked : {&templates, &templates, &copy}) {
    for (const std::string_view name :
         {"Blue", "Blue_flight", "Blue_fl", "Red", "Green", "x Name = ", "Open", "Absent", "", "Na\"me"}) {
      EXPECT_EQ(from_index(*asked, name), find_group(joined, name)) << name;
    }
  }
  EXPECT_NE(templates.group("Red").find("Index = 5;"), std::string::npos);
  EXPECT_EQ(templates.group_inside("Green"), "  Name = \"Green\";\n  Index = 7;\n  Desc = \"\";\n");
}

// Remembered helper searches answer as the searches themselves, the first time and after.
TEST(Templates, HelperSearchesAnswerAsTheSearchOfTheHelpers) {
  const std::string helpers =
      "  Name = \"AAA_allied_10\";\n  Name = \"AAA_allied_1\";\n  Name = \"AAA_axis_2\";\n  aaaa aa\n";
  const Templates templates("", helpers, "", "");
  const Templates copy = templates;
  for (const Templates* asked : {&templates, &templates, &copy}) {
    for (const std::string_view needle : {"AAA_allied_1", "AAA_allied_", "AAA_axis_2", "aa", "Absent", ""}) {
      EXPECT_EQ(asked->find_in_helpers(needle), TextSearch(needle).find(helpers)) << needle;
      EXPECT_EQ(asked->count_in_helpers(needle), count_occurrences(helpers, needle)) << needle;
    }
  }
  EXPECT_EQ(templates.find_in_helpers("AAA_allied_1"), helpers.find("AAA_allied_10"));
  EXPECT_EQ(templates.count_in_helpers("aa"), 3U);
}

TEST(Templates, AnAbsentGroupStopsTheRunNamingWhereItWasLookedFor) {
  const Templates templates(group("Static", ""), "", "", "");
  try {
    (void)templates.group("Logic", "the joined template");
    FAIL() << "no error";
  } catch (const GenerationError& error) {
    EXPECT_STREQ(error.what(), "group \"Logic\" not found in the joined template");
  }
}

}  // namespace
}  // namespace missiongen
